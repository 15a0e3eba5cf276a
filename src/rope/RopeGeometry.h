#pragma once
// The plane geometry of a taut rope that bends at points. Sides and turns are +1 (left, counter-clockwise),
// -1 (right, clockwise) or 0 (straight, within a small angle).
//
// The wrap rule the hand manager builds on: a pin that the straight rope sweeps across from side s (the
// pin lay on side s of the rope before) becomes a bend at which the rope turns toward s. The pin holds the
// rope for as long as the turn there stays s; when the turn changes sign the rope has straightened
// through the pin and lets go of it.

#include "platform/Math.h"

#include <optional>

namespace RopeGeometry {

// Which side of the line from `from` through `to` `point` lies on.
int SideOf(Vec2 from, Vec2 to, Vec2 point);

// Which way the rope turns at `bend` on its way from `previous` to `next`.
int TurnAt(Vec2 previous, Vec2 bend, Vec2 next);

// The rope runs straight from `pivot` to its free end, which moves from `from` to `to`. Where along that
// move (0..1) the rope first lies across `point`, or nothing when the swept triangle does not contain it.
// A point only reached at the end of the move is not crossed yet; it is at the start of the next move.
std::optional<float> SweepCrossing(Vec2 pivot, Vec2 from, Vec2 to, Vec2 point);

// The same for many points swept by one move: what does not depend on the point is worked out once.
class Sweep {
public:
    Sweep(Vec2 pivot, Vec2 from, Vec2 to);
    // Whether the move sweeps anything at all (a free end that moves along the rope sweeps nothing).
    bool SweepsAny() const { return _side != 0; }
    std::optional<float> Crossing(Vec2 point) const;

private:
    // A line that points are told sides of, with its length worked out once for all of them.
    struct Line {
        explicit Line(Vec2 along) : along(along), length(along.Length()) {}
        Vec2 along;
        float length;
    };
    Vec2 _pivot, _from;
    Line _firstLine;  // the rope at the start of the move, pivot to `from`
    Line _lastLine;   // and at its end, pivot to `to`
    Line _path;       // the free end's path, `from` to `to`
    int _side;        // which way the rope turns about the pivot over the move
    int _pivotSide;   // the pivot's side of the free end's path
};

}  // namespace RopeGeometry
