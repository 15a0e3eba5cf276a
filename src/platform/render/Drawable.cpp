/*
 * Converts world positions and lengths to drawable pixels, and keeps a drawable listed with its
 * engine's Renderer from JoinSystems until LeaveSystems.
 */
#include "platform/render/Drawable.h"

#include "platform/Engine.h"
#include "platform/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"

namespace {
// Only an order: which of two drawables was created first, across every engine.
uint64_t g_nextCreationIndex = 0;
}  // namespace

Vec2 WorldView::ToDrawable(Vec2 world) const {
    Vec3 screen = camera->WorldToScreenPoint({world, 0});
    return letterbox.ReferenceToDrawable(screen.xy());
}

float WorldView::PixelsPerUnit() const {
    // Two scales multiply: 100 reference pixels per unit at a letterbox scale of 1.5 give 150
    // drawable pixels per unit.
    return camera->PixelsPerUnit() * letterbox.Scale();
}

Drawable::Drawable() : _creationIndex(g_nextCreationIndex++) {}

void Drawable::JoinSystems(Engine& engine) {
    _renderer = engine.GetSystem<Renderer>();
    if (_renderer) _renderer->AddDrawable(*this);
}

void Drawable::LeaveSystems(Engine&) {
    if (_renderer) _renderer->RemoveDrawable(*this);
    // Forgotten so that a second leave does not remove it again.
    _renderer = nullptr;
}
