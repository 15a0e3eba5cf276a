#pragma once
// Registers Camera, SpriteRenderer, LineRenderer, TextMesh and ParticleBurst for scene content.

void RegisterRenderComponents();
