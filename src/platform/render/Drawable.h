#pragma once
// Base of every component the camera draws in the world (sprites, lines, world text, particles). Drawables
// are drawn by sorting order, then by creation order. A drawable is listed with its engine's Renderer
// while it is enabled in a live scene, so inactive ones and templates cost the renderer nothing.

#include "platform/Component.h"
#include "platform/Letterbox.h"
#include "platform/Math.h"

#include <cstdint>
#include <vector>

class Painter;
class Camera;
class Renderer;

// What a drawable needs to place itself on screen this frame.
struct WorldView {
    const Camera* camera = nullptr;
    Letterbox letterbox;  // of the renderer that draws
    // World point -> drawable pixels.
    Vec2 ToDrawable(Vec2 world) const;
    // Drawable pixels per world unit.
    float PixelsPerUnit() const;
};

class Drawable : public Component {
public:
    Drawable();

    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    uint64_t CreationIndex() const { return _creationIndex; }

    virtual void Draw(Painter& painter, const WorldView& view) = 0;

protected:
    int _sortingOrder = 0;

private:
    void JoinSystems(Engine& engine) override;
    void LeaveSystems(Engine& engine) override;

    uint64_t _creationIndex;
    Renderer* _renderer = nullptr;  // the one it is listed with
};
