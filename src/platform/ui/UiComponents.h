#pragma once
// Registers Canvas, Image, Text, Button and Slider for scene content.

void RegisterUiComponents();
