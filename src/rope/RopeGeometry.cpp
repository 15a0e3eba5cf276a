#include "rope/RopeGeometry.h"

namespace {
// Sines of angles below this count as straight: float noise in a rope that runs exactly through a point
// must not decide a side.
constexpr float StraightSine = 1e-5f;

int Sign(Vec2 along, float alongLength, Vec2 toPoint, float toPointLength) {
    float lengths = alongLength * toPointLength;
    if (lengths <= 0) return 0;
    float sine = Vec2::Cross(along, toPoint) / lengths;
    if (sine > StraightSine) return 1;
    if (sine < -StraightSine) return -1;
    return 0;
}

int Sign(Vec2 along, Vec2 toPoint) {
    return Sign(along, along.Length(), toPoint, toPoint.Length());
}
}  // namespace

namespace RopeGeometry {

int SideOf(Vec2 from, Vec2 to, Vec2 point) {
    return Sign(to - from, point - from);
}

int TurnAt(Vec2 previous, Vec2 bend, Vec2 next) {
    return Sign(bend - previous, next - bend);
}

std::optional<float> SweepCrossing(Vec2 pivot, Vec2 from, Vec2 to, Vec2 point) {
    return Sweep(pivot, from, to).Crossing(point);
}

Sweep::Sweep(Vec2 pivot, Vec2 from, Vec2 to)
    : _pivot(pivot),
      _from(from),
      _firstLine(from - pivot),
      _lastLine(to - pivot),
      _path(to - from),
      _side(SideOf(pivot, from, to)),
      _pivotSide(SideOf(from, to, pivot)) {}

std::optional<float> Sweep::Crossing(Vec2 point) const {
    if (_side == 0) return std::nullopt;
    // Inside the triangle pivot-from-to: on the swept side of the rope's first line, behind its last line,
    // and on the pivot's side of the free end's path (each as SideOf tells it, the lengths worked out once).
    // A point the rope reached exactly at the end of the previous move counts as crossed in this one.
    const Vec2 fromPivot = point - _pivot;
    const float fromPivotLength = fromPivot.Length();
    int before = Sign(_firstLine.along, _firstLine.length, fromPivot, fromPivotLength);
    if ((before != _side && before != 0) ||
        Sign(_lastLine.along, _lastLine.length, fromPivot, fromPivotLength) != -_side)
        return std::nullopt;
    const Vec2 fromFrom = point - _from;
    if (Sign(_path.along, _path.length, fromFrom, fromFrom.Length()) != _pivotSide) return std::nullopt;
    float atFrom = Vec2::Cross(_firstLine.along, fromPivot);
    float atTo = Vec2::Cross(_lastLine.along, fromPivot);
    return atFrom / (atFrom - atTo);
}

}  // namespace RopeGeometry
