#pragma once
// Registers the sound components for scene content: SoundManager.

void RegisterSoundComponents();
