#pragma once
// Gives the rope a body: one thin rectangular trigger collider per rope segment, made from the rope line's
// drawn positions and reshaped in the frame an end of its segment moves. Each collider sits on its own object cloned
// from _pinColliderPrefabs (a dynamic, zero-gravity body tagged "Line"), so hookables and hazards feel the rope.

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Task.h"

#include <array>
#include <cstdint>
#include <vector>

class GameObject;
class LineController;
class PolygonCollider2D;

class LineCollision : public Component {
public:
    // Half the rope's thickness for contacts (the drawn rope is 0.08 wide).
    static constexpr float HalfWidth = 0.05f;
    // Shorter segments have no usable direction; they get a square of 2 x HalfWidth around their start.
    static constexpr float MinSegmentLength = 0.01f;

    void Reflect(Fields& f) override;
    void Start() override;
    void Update() override;

    // Stops following the rope, then removes the colliders one per frame.
    Task<void> DeleteAllCollision();

    // The rectangle around segment a-b in world space: a + n, b + n, b - n, a - n, with n the normal of
    // length HalfWidth pointing up (for a vertical segment: to the right).
    static std::array<Vec2, 4> SegmentRectangle(Vec2 a, Vec2 b);

    int ColliderCount() const { return static_cast<int>(_collider2Ds.size()); }
    PolygonCollider2D* ColliderAt(int index) const;
    bool IsStopDrawLine() const { return _isStopDrawLine; }

private:
    void MatchColliderCount(int segments);
    // Keeps a new collider out of contacts until its path has been set.
    Task<void> InitializePolygonCollider2D(Ref<PolygonCollider2D> col2d);

    Ref<LineController> _lineController;
    Ref<GameObject> _pinColliderPrefabs;
    bool _isStopDrawLine = false;
    std::vector<Ref<PolygonCollider2D>> _collider2Ds;
    // What each segment's path was last made from; an unchanged placement skips the path's maths. What the
    // object's transform says (plainRoot, origin) holds while the collider and its transform version do.
    struct SegmentPlacement {
        const PolygonCollider2D* collider = nullptr;
        uint64_t transformVersion = 0;
        Vec2 a, b;
        bool plainRoot = false;  // a clone at the scene's root, neither turned nor scaled (IsPlainRoot)
        Vec2 origin;             // its local position, then
    };
    std::vector<SegmentPlacement> _placements;  // one per entry of _collider2Ds
    uint64_t _seenPositionChange = 0;           // LineController::LatestPositionChange() at the last look
    int _unplacedFrom = 0;                      // colliders from here on have not been shaped yet
    std::vector<Vec2> _path;                    // one segment's path, reused for every segment and frame
};
