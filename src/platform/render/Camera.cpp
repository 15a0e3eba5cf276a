/*
 * Converts between reference pixels and world units for an orthographic view, and keeps the camera
 * listed with its engine's renderer. Both conversions share PixelsPerUnit and the object's
 * position, so they undo each other.
 */
#include "platform/render/Camera.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"
#include "platform/render/Renderer.h"

#include <algorithm>

namespace {
// Only an order: which of two cameras was created first, across every engine.
uint64_t g_nextCreationIndex = 0;

Renderer* CurrentRenderer() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<Renderer>() : nullptr;
}
}  // namespace

Camera::Camera() : _creationIndex(g_nextCreationIndex++) {}

void Camera::JoinSystems(Engine& engine) {
    // Remembered so that LeaveSystems removes the camera from the same renderer it joined.
    _renderer = engine.GetSystem<Renderer>();
    if (_renderer) _renderer->AddCamera(*this);
}

void Camera::LeaveSystems(Engine&) {
    if (_renderer) _renderer->RemoveCamera(*this);
    _renderer = nullptr;
}

void Camera::Reflect(Fields& f) {
    f("_orthographicSize", _orthographicSize);
    f("_backgroundColor", _backgroundColor);
    f("_depth", _depth);
}

float Camera::PixelsPerUnit() const {
    // Half the height over the half-view: 1280 / 2 / 6.4 = 100 pixels per unit. The lower bound
    // prevents a division by zero.
    return Screen::ReferenceHeight / 2.f / std::max(_orthographicSize, 1e-4f);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Vec3 eye = Object().Position();
    float ppu = PixelsPerUnit();
    // Screen y grows downwards and world y upwards, hence the minus. At 100 pixels per unit with
    // the eye at the origin, (460, 540) becomes (1, 1).
    return {eye.x + (screen.x - Screen::ReferenceWidth / 2) / ppu,
            eye.y - (screen.y - Screen::ReferenceHeight / 2) / ppu, eye.z + screen.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
    Vec3 eye = Object().Position();
    float ppu = PixelsPerUnit();
    return {Screen::ReferenceWidth / 2 + (world.x - eye.x) * ppu, Screen::ReferenceHeight / 2 - (world.y - eye.y) * ppu,
            world.z - eye.z};
}

Ray3 Camera::ScreenPointToRay(Vec2 screen) const {
    return {ScreenToWorldPoint({screen, 0}), {0, 0, 1}};
}

Camera* Camera::Main() {
    Renderer* renderer = CurrentRenderer();
    return renderer ? renderer->MainCamera() : nullptr;
}

Camera* Camera::Rendering() {
    Renderer* renderer = CurrentRenderer();
    return renderer ? renderer->RenderingCamera() : nullptr;
}
