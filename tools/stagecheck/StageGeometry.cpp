/*
 * Turns a stage's JSON into plane geometry and searches it for gaps the hand could pass through.
 * StageGeometry::Read walks the object tree with a Reader, which gathers the start, the goal, the
 * hint line and a list of shapes. FindGaps then pairs those shapes, finds the nearest points of
 * each pair and keeps the passages that pass its tests. The distances to shapes rest on
 * StageShape::ClosestPoint, which handles a sliding shape by sampling positions along its track.
 */
#include "StageGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

using nlohmann::json;

namespace {

// Tracks and lines are walked in steps this long: fine beside a hand 0.6 across.
constexpr float kSampleStep = 0.05f;
// The hand's collider and hazard sensor are circles of this radius (tools/stagegen/parts.py).
constexpr float kHandRadius = 0.3f;
// A gap narrower than the hand plus a little air is no gap; a wider one than this is open ground.
constexpr float kNarrowestGap = 2 * kHandRadius + 0.1f;
constexpr float kWidestGap = 2.4f;
// How far before and beyond the gap's middle a drag through it runs.
constexpr float kThroughDistance = 0.8f;

// Where a finger plays: between the HUD and the banner (content/stages/README.md). A gap under the banner
// is no route a player takes.
bool InPlayArea(Vec2 point) {
    return point.x >= -3.2f && point.x <= 3.2f && point.y >= -5.0f && point.y <= 3.1f;
}

Vec2 Rotated(Vec2 v, float degrees) {
    float radians = degrees * std::numbers::pi_v<float> / 180.f;
    float c = std::cos(radians), s = std::sin(radians);
    return {c * v.x - s * v.y, s * v.x + c * v.y};
}

Vec2 ReadPoint(const json& value) {
    // A missing, short or non-numeric point becomes a default Vec2 rather than an error, so
    // callers can pass an empty array for an absent field.
    if (!value.is_array() || value.size() < 2 || !value[0].is_number() || !value[1].is_number()) return {};
    return {value[0].get<float>(), value[1].get<float>()};
}

const json* Component(const json& object, const std::string& type) {
    auto components = object.find("components");
    if (components == object.end() || !components->is_array()) return nullptr;
    for (const json& component : *components)
        if (component.is_object() && component.value("type", "") == type) return &component;
    return nullptr;
}

float ReadAngle(const json& transform) {
    auto rotation = transform.find("rotation");
    if (rotation == transform.end()) return 0;
    if (rotation->is_number()) return rotation->get<float>();
    if (rotation->is_array() && rotation->size() >= 3 && (*rotation)[2].is_number()) return (*rotation)[2].get<float>();
    return 0;
}

Vec2 StaticClosest(const StageShape& shape, Vec2 center, Vec2 point) {
    if (shape.radius > 0) {
        // A point inside the disc is its own nearest point. Outside, the length exceeds a positive
        // radius, so the division can't be by zero: radius 1 and a point 4 away scale the offset
        // by 1/4.
        Vec2 away = point - center;
        float length = away.Length();
        return length <= shape.radius ? point : center + away * (shape.radius / length);
    }
    // The point is turned into the box's own axes, where clamping each coordinate gives the
    // nearest point, then turned back. With half size (1, 0.5), a local point (3, 0.2) clamps to
    // (1, 0.2).
    Vec2 local = Rotated(point - center, -shape.angleDegrees);
    Vec2 clamped{std::clamp(local.x, -shape.halfSize.x, shape.halfSize.x),
                 std::clamp(local.y, -shape.halfSize.y, shape.halfSize.y)};
    return center + Rotated(clamped, shape.angleDegrees);
}

class Reader {
public:
    StageGeometry geometry;
    bool hasHand = false, hasGoal = false;

    void Visit(const json& object, Vec2 parentPosition, const std::string& parentPath, bool parentMoves) {
        // An inactive object ends the walk here, so its children are left out even if they are
        // active themselves.
        if (!object.is_object() || !object.value("active", true)) return;
        const std::string name = object.value("name", "");
        const std::string path = parentPath.empty() ? name : parentPath + "/" + name;
        json transform = object.value("transform", json::object());
        Vec2 position = parentPosition + ReadPoint(transform.value("position", json::array()));
        // Motion is inherited: a still child of a blinking or sliding parent is marked as moving
        // too.
        bool moves = parentMoves || Component(object, "BlinkObjectController") || Component(object, "RotationMove") ||
                     Component(object, "PositionMoveGimmick");
        const std::string tag = object.value("tag", "");
        if (tag == "StartPoint") geometry.anchor = position;
        if (tag == "hand") geometry.hand = position, hasHand = true;
        if (Component(object, "GoalCollision")) geometry.goal = position, hasGoal = true;
        if (name == "HintLine")
            if (const json* line = Component(object, "LineRenderer"))
                for (const json& point : line->value("_positions", json::array()))
                    geometry.hint.push_back(ReadPoint(point));
        AddShape(object, tag, path, position, ReadAngle(transform), moves);
        auto children = object.find("children");
        if (children == object.end() || !children->is_array()) return;
        for (const json& child : *children) Visit(child, position, path, moves);
    }

private:
    void AddShape(const json& object, const std::string& tag, const std::string& path, Vec2 position, float angle,
                  bool moves) {
        StageShape shape;
        shape.name = path;
        shape.center = position;
        shape.angleDegrees = angle;
        shape.moves = moves;
        // Only these tags make a shape, and a Placement with a HookableCollision component makes
        // none. An object that gets a kind but has neither collider is dropped further down.
        if (tag == "Fail")
            shape.kind = StageShape::Kind::Hazard;
        else if (tag == "Pin")
            shape.kind = StageShape::Kind::Pin;
        else if (tag == "Placement" && !Component(object, "HookableCollision"))
            shape.kind = StageShape::Kind::Obstacle;
        else
            return;
        if (const json* circle = Component(object, "CircleCollider2D")) {
            shape.radius = circle->value("_radius", 0.5f);
        } else if (const json* box = Component(object, "BoxCollider2D")) {
            shape.halfSize = ReadPoint(box->value("_size", json::array({1, 1}))) * 0.5f;
        } else {
            return;
        }
        // A turning move with a _startPos replaces the centre, which has to be settled before the
        // track is measured from it: start (-1, 2) and end (2, 2) give a track of (3, 0).
        if (const json* move = Component(object, "PositionMoveGimmick")) {
            if (move->contains("_startPos") && move->value("isTurn", false))
                shape.center = ReadPoint((*move)["_startPos"]);
            shape.track = ReadPoint(move->value("_endPos", json::array())) - shape.center;
        }
        if (Component(object, "RotationMove")) {
            // A turning bar sweeps the disc its far corners reach.
            shape.radius = std::max(shape.radius, shape.halfSize.Length());
            // Half size (0.4, 0.3) has given a radius of 0.5. That positive radius makes
            // StaticClosest treat the shape as a circle from now on.
            shape.halfSize = {};
        }
        geometry.shapes.push_back(shape);
    }
};

}  // namespace

Vec2 StageShape::ClosestPoint(Vec2 point) const {
    // A still shape has a zero track and so zero steps: the loop is skipped and nothing is divided
    // by zero. A track of 0.12 gets 3 steps of 0.04.
    int steps = static_cast<int>(std::ceil(track.Length() / kSampleStep));
    Vec2 best = StaticClosest(*this, center, point);
    for (int i = 1; i <= steps; ++i) {
        Vec2 candidate = StaticClosest(*this, center + track * (float(i) / float(steps)), point);
        if (Vec2::Distance(candidate, point) < Vec2::Distance(best, point)) best = candidate;
    }
    return best;
}

float StageShape::DistanceTo(Vec2 point) const {
    return Vec2::Distance(ClosestPoint(point), point);
}

std::optional<StageGeometry> StageGeometry::Read(const json& stage) {
    Reader reader;
    // value() throws on anything but an object, so this check has to come first.
    if (!stage.is_object()) return std::nullopt;
    // Paths are below the root, as the loader names them ("InGame/Hazard1").
    for (const json& child : stage.value("children", json::array())) reader.Visit(child, {}, "", false);
    if (!reader.hasHand || !reader.hasGoal || reader.geometry.hint.size() < 2) return std::nullopt;
    return reader.geometry;
}

float StageGeometry::DistanceAlong(const std::vector<Vec2>& line, const StageShape& shape) {
    // The line needs at least one point, since front() of an empty vector is undefined.
    float nearest = shape.DistanceTo(line.front());
    for (size_t i = 1; i < line.size(); ++i) {
        Vec2 from = line[i - 1], leg = line[i] - line[i - 1];
        // At least one step, so that two equal points in a row don't divide by zero.
        int steps = std::max(1, static_cast<int>(std::ceil(leg.Length() / kSampleStep)));
        for (int s = 1; s <= steps; ++s)
            nearest = std::min(nearest, shape.DistanceTo(from + leg * (float(s) / float(steps))));
    }
    return nearest;
}

namespace {

// The nearest points of two convex shapes, by projecting back and forth (a swept box or disc is convex).
std::pair<Vec2, Vec2> NearestPoints(const StageShape& a, const StageShape& b) {
    Vec2 onA = a.ClosestPoint(b.center);
    Vec2 onB = b.ClosestPoint(onA);
    for (int i = 0; i < 24; ++i) {
        Vec2 nextA = a.ClosestPoint(onB);
        Vec2 nextB = b.ClosestPoint(nextA);
        bool settled = Vec2::Distance(nextA, onA) < 1e-4f && Vec2::Distance(nextB, onB) < 1e-4f;
        onA = nextA, onB = nextB;
        if (settled) break;
    }
    return {onA, onB};
}

bool IsBlocked(const StageGeometry& geometry, size_t a, size_t b, Vec2 from, Vec2 to) {
    for (size_t other = 0; other < geometry.shapes.size(); ++other) {
        // The pair's own shapes lie about a hand's radius from the segment's ends, so rounding
        // alone could make them block their own gap.
        if (other == a || other == b) continue;
        if (StageGeometry::DistanceAlong({from, to}, geometry.shapes[other]) < kHandRadius) return true;
    }
    return false;
}

}  // namespace

std::vector<StageGap> FindGaps(const StageGeometry& geometry, size_t limit) {
    struct Found {
        StageGap gap;
        float detour;
    };
    std::vector<Found> found;
    const float straight = Vec2::Distance(geometry.hand, geometry.goal);
    const std::vector<StageShape>& shapes = geometry.shapes;
    for (size_t a = 0; a < shapes.size(); ++a) {
        for (size_t b = a + 1; b < shapes.size(); ++b) {
            auto [onA, onB] = NearestPoints(shapes[a], shapes[b]);
            float width = Vec2::Distance(onA, onB);
            if (width < kNarrowestGap || width > kWidestGap) continue;
            Vec2 middle = (onA + onB) * 0.5f;
            float detour = Vec2::Distance(geometry.hand, middle) + Vec2::Distance(middle, geometry.goal);
            if (detour > 2 * straight + 1) continue;
            // Pulls both ends in by the hand's radius, so the segment checked is where the hand's
            // centre can be: a gap 0.7 wide leaves 0.1 of it.
            Vec2 across = (onB - onA).Normalized() * kHandRadius;
            if (IsBlocked(geometry, a, b, onA + across, onB - across)) continue;
            // Across the width, toward the goal; entry and exit a hand's diameter and a bit either side.
            Vec2 through{-(onB - onA).y, (onB - onA).x};
            through = through.Normalized();
            // The perpendicular has two directions; the dot product picks the one that agrees with
            // the way from hand to goal.
            if (Vec2::Dot(through, geometry.goal - geometry.hand) < 0) through = -through;
            Vec2 entry = middle - through * kThroughDistance, exit = middle + through * kThroughDistance;
            if (!InPlayArea(entry) || !InPlayArea(middle) || !InPlayArea(exit)) continue;
            found.push_back({{middle, entry, exit, width, shapes[a].name + " and " + shapes[b].name}, detour});
        }
    }
    // A stable sort keeps the pair order for equal detours. It must come before the thinning
    // below, which keeps the first of any middles closer than 0.5 and so the one with the shortest
    // detour.
    std::stable_sort(found.begin(), found.end(), [](const Found& x, const Found& y) { return x.detour < y.detour; });
    std::vector<StageGap> gaps;
    for (const Found& each : found) {
        bool seen = std::any_of(gaps.begin(), gaps.end(), [&](const StageGap& gap) {
            return Vec2::Distance(gap.middle, each.gap.middle) < 0.5f;
        });
        if (!seen) gaps.push_back(each.gap);
        if (gaps.size() >= limit) break;
    }
    return gaps;
}
