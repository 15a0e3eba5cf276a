#include "platform/render/Camera.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"

#include <algorithm>
#include <vector>

namespace {
// Cameras in creation order.
std::vector<Camera*>& Cameras() {
    static std::vector<Camera*> cameras;
    return cameras;
}
bool IsLive(const Camera* camera) {
    return !camera->IsDestroyed() && camera->IsActiveAndEnabled();
}
}  // namespace

Camera::Camera() {
    Cameras().push_back(this);
}

Camera::~Camera() {
    auto& all = Cameras();
    all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

void Camera::Reflect(Fields& f) {
    f("_orthographicSize", _orthographicSize);
    f("_backgroundColor", _backgroundColor);
    f("_depth", _depth);
}

float Camera::PixelsPerUnit() const {
    return Screen::ReferenceHeight / 2.f / std::max(_orthographicSize, 1e-4f);
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
    Vec3 eye = Object().Position();
    float ppu = PixelsPerUnit();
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
    Camera* firstActive = nullptr;
    for (Camera* camera : Cameras()) {
        if (!IsLive(camera)) continue;
        if (camera->Object().CompareTag("MainCamera")) return camera;
        if (!firstActive) firstActive = camera;
    }
    return firstActive;
}

Camera* Camera::Rendering() {
    Camera* best = nullptr;
    for (Camera* camera : Cameras())
        if (IsLive(camera) && (!best || camera->_depth > best->_depth)) best = camera;
    return best;
}
