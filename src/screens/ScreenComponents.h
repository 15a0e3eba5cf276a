#pragma once
// Registers every screen component type by its class name for scene content.

void RegisterScreenComponents();
