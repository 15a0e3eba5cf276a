#pragma once
// Orthographic 2D camera. The view is `_orthographicSize` world units from its centre to the top edge of
// the 720x1280 reference area, centred on the camera's position. Screen points are reference pixels with
// the origin at the top left (see Screen.h); their z is the distance in front of the camera.
//
// The renderer draws the world through the active camera with the highest `_depth` (the first created
// wins a tie), so a scene loaded on top (the room) brings its own camera with a higher depth. A camera is
// listed with its engine's Renderer while it is enabled in a live scene.

#include "platform/Component.h"
#include "platform/Math.h"

#include <cstdint>

class Renderer;

struct Ray3 {
    Vec3 origin;
    Vec3 direction;  // unit length
    Vec3 PointAt(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
public:
    Camera();
    void Reflect(Fields& f) override;

    float OrthographicSize() const { return _orthographicSize; }
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    Color BackgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(Color color) { _backgroundColor = color; }
    int Depth() const { return _depth; }
    uint64_t CreationIndex() const { return _creationIndex; }

    // Reference pixels per world unit.
    float PixelsPerUnit() const;
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    // From the screen point on the camera's plane, looking along +z (into the scene).
    Ray3 ScreenPointToRay(Vec2 screen) const;

    // The current engine's Renderer::MainCamera() and Renderer::RenderingCamera() (see Engine::Current()),
    // or nullptr without a renderer.
    static Camera* Main();
    static Camera* Rendering();

private:
    void JoinSystems(Engine& engine) override;
    void LeaveSystems(Engine& engine) override;

    uint64_t _creationIndex;
    Renderer* _renderer = nullptr;  // the one it is listed with
    float _orthographicSize = 6.4f;
    Color _backgroundColor{0.15f, 0.23f, 0.37f, 1};
    int _depth = 0;
};
