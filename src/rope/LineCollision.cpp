#include "rope/LineCollision.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/physics/PolygonCollider2D.h"
#include "rope/FrameWaits.h"
#include "rope/LineController.h"

#include <algorithm>
#include <cmath>

namespace {
// A clone at the scene's root, neither turned nor scaled: its own space is the world's, moved. (Its inverse
// transform then comes to the same floats, without the walk up the chain and the divisions.)
bool IsPlainRoot(const GameObject& object) {
    return !object.Parent() && object.LocalEulerAngles().z == 0 && object.LocalScale().x == 1 &&
           object.LocalScale().y == 1;
}
}  // namespace

void LineCollision::Reflect(Fields& f) {
    f("_pinColliderPrefabs", _pinColliderPrefabs);
}

void LineCollision::Start() {
    _lineController = Object().GetComponent<LineController>();
    _isStopDrawLine = false;
}

PolygonCollider2D* LineCollision::ColliderAt(int index) const {
    return _collider2Ds.at(index).Get();
}

void LineCollision::Update() {
    const LineController* controller = _lineController.Get();
    if (_isStopDrawLine || !controller) return;
    const LineController& line = *controller;
    int points = line.GetPointArrayLength();
    if (points < 2) return;
    MatchColliderCount(points - 1);
    const std::vector<Vec3>& positions = line.GetPositions();
    int segments = std::min(points, static_cast<int>(positions.size())) - 1;
    // Most segments lie between two still bends: ends unchanged since the last look, nothing to do. The
    // segments' objects are the rope's own, put once where their clone was made (their bodies are triggers
    // without gravity, which nothing pushes), so only a segment with an end that moved, or a new one, is
    // looked at: those in [from, to].
    int from = segments, to = -1;
    if (auto changed = line.PositionsChangedSince(_seenPositionChange)) {
        from = std::max(0, changed->first - 1);
        to = std::min(segments - 1, changed->second);
    }
    if (_unplacedFrom < segments) {
        from = std::min(from, _unplacedFrom);
        to = segments - 1;
    }
    _seenPositionChange = line.LatestPositionChange();
    _unplacedFrom = std::max(_unplacedFrom, segments);
    for (int i = from; i <= to; ++i) {
        PolygonCollider2D* collider = _collider2Ds[i].Get();
        if (!collider) continue;
        const GameObject& object = collider->Object();
        Vec2 a = positions[i].xy(), b = positions[i + 1].xy();
        SegmentPlacement now{collider, a, b, object.TransformVersion()};
        if (_placements[i] == now) continue;
        _placements[i] = now;
        std::array<Vec2, 4> corners = SegmentRectangle(a, b);
        // The path is in the collider object's own space, wherever its clone was put; the moving segment's
        // collider is reshaped where it is.
        _path.resize(corners.size());
        if (IsPlainRoot(object)) {
            const Vec2 origin = object.LocalPosition().xy();
            for (size_t k = 0; k < corners.size(); ++k) _path[k] = corners[k] - origin;
        } else {
            for (size_t k = 0; k < corners.size(); ++k) _path[k] = object.InverseTransformPoint(corners[k]);
        }
        collider->SetConvexPath(_path);
    }
}

void LineCollision::MatchColliderCount(int segments) {
    // Mostly the count is right already: the engine is looked up only for a change.
    if (ColliderCount() == segments) return;
    Engine& engine = *GetEngine();
    while (ColliderCount() < segments && _pinColliderPrefabs) {
        GameObject* clone = engine.Instantiate(*_pinColliderPrefabs);
        clone->SetActive(true);
        PolygonCollider2D* collider = clone->GetComponent<PolygonCollider2D>();
        _unplacedFrom = std::min(_unplacedFrom, ColliderCount());
        _collider2Ds.emplace_back(collider);
        _placements.emplace_back();
        if (collider) InitializePolygonCollider2D(collider).Forget();
    }
    while (ColliderCount() > segments) {
        if (PolygonCollider2D* collider = _collider2Ds.back().Get()) engine.DestroyImmediate(&collider->Object());
        _collider2Ds.pop_back();
        _placements.pop_back();
    }
}

std::array<Vec2, 4> LineCollision::SegmentRectangle(Vec2 a, Vec2 b) {
    Vec2 along = b - a;
    float length = along.Length();
    if (length < MinSegmentLength) {
        Vec2 corner{HalfWidth, HalfWidth};
        return {a + Vec2{-corner.x, corner.y}, a + corner, a + Vec2{corner.x, -corner.y}, a - corner};
    }
    // The unit normal (-m, 1) / sqrt(1 + m^2) for slope m, written without the slope so steep segments
    // stay exact; a vertical segment's normal points along +x.
    Vec2 normal = along.x == 0 ? Vec2{HalfWidth, 0}
                               : Vec2{-along.y * std::copysign(1.f, along.x), std::fabs(along.x)} / length * HalfWidth;
    return {a + normal, b + normal, b - normal, a - normal};
}

Task<void> LineCollision::DeleteAllCollision() {
    CancellationToken token = DestroyToken();
    _isStopDrawLine = true;
    co_await NextFrame(token);
    Engine& engine = *GetEngine();
    for (const auto& entry : _collider2Ds) {
        PolygonCollider2D* collider = entry.Get();
        if (!collider) continue;
        engine.Destroy(&collider->Object());
        co_await NextFrame(token);
    }
}

Task<void> LineCollision::InitializePolygonCollider2D(Ref<PolygonCollider2D> col2d) {
    if (!col2d) co_return;
    col2d->SetEnabled(false);
    co_await NextFrameFromAnyPhase(DestroyToken());
    if (col2d) col2d->SetEnabled(true);
}
