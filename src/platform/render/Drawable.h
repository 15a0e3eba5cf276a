#pragma once
// Base of every component the camera draws in the world (sprites, lines, world text, particles). Drawables
// are drawn by sorting order, then by creation order; inactive or disabled ones are skipped.

#include "platform/Component.h"
#include "platform/Math.h"

#include <cstdint>
#include <vector>

class Painter;
class Camera;

// What a drawable needs to place itself on screen this frame.
struct WorldView {
    const Camera* camera = nullptr;
    // World point -> drawable pixels.
    Vec2 ToDrawable(Vec2 world) const;
    // Drawable pixels per world unit.
    float PixelsPerUnit() const;
};

class Drawable : public Component {
public:
    Drawable();
    ~Drawable() override;

    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    uint64_t CreationIndex() const { return _creationIndex; }

    virtual void Draw(Painter& painter, const WorldView& view) = 0;

    // Every live drawable, in creation order (the renderer filters and sorts).
    static const std::vector<Drawable*>& All();

protected:
    int _sortingOrder = 0;

private:
    uint64_t _creationIndex;
};
