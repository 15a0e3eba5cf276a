#pragma once
// A stage's layout as the shortcut search and the difficulty measure see it, read straight from the stage
// file: the rope's anchor, the hand's start, the goal, the hint line, and the shapes a route has to get
// past. World units, y up.
//
// A shape is a circle or a (turned) box. A hazard that slides counts as the whole track it sweeps, and one
// that turns as the disc it sweeps, so a gap beside a moving hazard is a gap at every moment: a route
// through it needs no timing. Inactive objects (a switch's "opened" group) are left out.

#include "platform/Math.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

struct StageShape {
    enum class Kind { Hazard, Obstacle, Pin };

    Kind kind = Kind::Obstacle;
    std::string name;        // the object's path below the stage root
    Vec2 center;             // at the start of its track
    float radius = 0;        // a circle when > 0
    Vec2 halfSize;           // else a box of this half size ...
    float angleDegrees = 0;  // ... turned by this much
    Vec2 track;              // it slides from `center` to `center + track`
    bool moves = false;      // it slides, turns or blinks

    // Distance from `point` to the shape anywhere on its track; 0 inside.
    float DistanceTo(Vec2 point) const;
    // The point of the shape (anywhere on its track) nearest to `point`.
    Vec2 ClosestPoint(Vec2 point) const;
};

struct StageGeometry {
    Vec2 anchor;
    Vec2 hand;
    Vec2 goal;
    std::vector<Vec2> hint;
    std::vector<StageShape> shapes;

    // Nothing when the stage lacks a hand, a goal or a hint line of two points.
    static std::optional<StageGeometry> Read(const nlohmann::json& stage);

    // Distance between a polyline and a shape (0 where they touch), sampled every few hundredths.
    static float DistanceAlong(const std::vector<Vec2>& line, const StageShape& shape);
};

// A passage between two shapes (or a shape and a screen edge) the hand fits through.
struct StageGap {
    Vec2 middle;
    Vec2 entry;  // before the gap on the hand's side, and beyond it: a drag from one to the other goes
    Vec2 exit;   // straight through the middle, across the gap's width
    float width = 0;
    std::string between;  // "Hazard1 and Frame/Bottom"
};

// The gaps a player would try on the way from the hand to the goal, nearest detour first: the hand fits
// through, no third shape stands in them, and a drag through the middle is at most twice the straight
// way (plus a unit), and it lies in the play area. At most `limit`. The way through runs across the gap's
// width, from the side facing away from the goal.
std::vector<StageGap> FindGaps(const StageGeometry& geometry, size_t limit);
