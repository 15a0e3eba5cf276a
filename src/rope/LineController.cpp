#include "rope/LineController.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Settings.h"
#include "platform/Time.h"
#include "platform/render/LineRenderer.h"
#include "rope/LineCollision.h"
#include "rope/LineRenderingManager.h"
#include "rope/MoveVibrationManager.h"

namespace {
// The rope's outline: its own colour, darker, as see-through as the rope.
Color Shade(Color color) {
    float k = LineController::OutlineShade;
    return {color.r * k, color.g * k, color.b * k, color.a};
}

Vec3 MoveTowards(Vec3 current, Vec3 target, float maxDistance) {
    Vec3 toTarget = target - current;
    float distance = toTarget.Length();
    if (distance <= maxDistance || distance == 0) return target;
    return current + toTarget / distance * maxDistance;
}
}  // namespace

void LineController::Reflect(Fields& f) {
    f("_lineRenderingManager", _lineRenderingManager);
    f("_lineCollision", _lineCollision);
    f("_shadow", _shadow);
}

void LineController::Awake() {
    _lineRenderer = Object().GetComponent<LineRenderer>();
    if (LineRenderer* line = _lineRenderer.Get()) ApplyDefaultLook(*line);
}

void LineController::ApplyDefaultLook(LineRenderer& line) const {
    // A value left at the renderer's own default is one the stage did not set.
    float width = static_cast<float>(Settings::Of(GetEngine()).Number("/rope/width", DefaultRopeWidth));
    if (line.StartWidth() == LineRenderer::DefaultWidth) line.SetStartWidth(width);
    if (line.EndWidth() == LineRenderer::DefaultWidth) line.SetEndWidth(width);
    if (line.CornerVertices() == LineRenderer::DefaultCornerVertices)
        line.SetCornerVertices(
            static_cast<int>(Settings::Of(GetEngine()).Number("/rope/cornerVertices", DefaultCornerVertices)));
    if (line.CapVertices() == LineRenderer::DefaultCapVertices)
        line.SetCapVertices(
            static_cast<int>(Settings::Of(GetEngine()).Number("/rope/capVertices", DefaultCornerVertices)));
    if (line.OutlineWidth() == 0)
        line.SetOutlineWidth(
            static_cast<float>(Settings::Of(GetEngine()).Number("/rope/outlineWidth", DefaultOutlineWidth)));
    line.SetOutlineColor(Shade(line.StartColor()));
}

void LineController::Initialize(MoveVibrationManager* moveVibrationManager) {
    _moveVibrationManager = moveVibrationManager;
}

void LineController::SetUpLine(const std::vector<Ref<GameObject>>& points) {
    if (isCantDrawLine) return;
    // The rope publishes on every drag report, mostly the very points it already draws through: adopting
    // those again would change nothing.
    if (!isWaitSetPoints && points == _points) return;
    // A copy into the kept list: most lists are as long as before.
    _setPoints = points;
    isWaitSetPoints = true;
}

void LineController::Update() {
    if (_points.empty() && !isWaitSetPoints) return;
    if (isWaitSetPoints) {
        WatchBends(false);
        _points.swap(_setPoints);
        WatchBends(true);
        isWaitSetPoints = false;
        // Another list: every point is drawn again (those that stayed where they were change nothing).
        _drawn.assign(_points.size(), {});
        _bendsDrawn = false;
        if (LineRenderer* line = _lineRenderer.Get()) line->SetPositionCount(static_cast<int>(_points.size()));
        // Drawing through the points below moves the shadow as well; a frozen rope's only follows the count.
        if (isCantDrawLine) FollowWithShadow();
    }
    if (isCantDrawLine) return;
    DrawThroughPoints();
}

void LineController::OnDestroy() {
    WatchBends(false);
}

void LineController::WatchBends(bool watch) {
    // A point whose object is gone took its watches with it.
    for (size_t i = 0; i + 1 < _points.size(); ++i) {
        GameObject* point = _points[i].Get();
        if (!point) continue;
        if (watch)
            point->WatchPlacement();
        else
            point->UnwatchPlacement();
    }
}

void LineController::DropFreeEnd() {
    _points.pop_back();
    if (GameObject* end = _points.empty() ? nullptr : _points.back().Get()) end->UnwatchPlacement();
}

void LineController::DrawThroughPoints() {
    LineRenderer* line = _lineRenderer.Get();
    if (!line) return;
    // A shadow that does not match the rope's count follows it in full first; after that, point by point.
    LineRenderer* shadow = _shadow.Get();
    if (shadow && shadow->PositionCount() != line->PositionCount()) FollowWithShadow();
    int count = std::min(line->PositionCount(), GetPointArrayLength());
    if (_drawn.size() < static_cast<size_t>(count)) _drawn.resize(static_cast<size_t>(count));
    _changedAfter = _latestPositionChange;
    _changedLow = 0;
    _changedHigh = -1;
    // While no bend has moved since the last draw (the watched count holds) only the free end can have.
    const uint64_t bendMoves = GameObject::WatchedPlacementChanges();
    const bool bendsStill = _bendsDrawn && bendMoves == _bendMovesDrawn && count == _countDrawn;
    _bendMovesDrawn = bendMoves;
    _countDrawn = count;
    _bendsDrawn = true;
    // A point whose object is gone keeps its last drawn position.
    for (int i = bendsStill ? std::max(0, count - 1) : 0; i < count; ++i) {
        GameObject* point = _points[i].Get();
        if (!point) continue;
        DrawnPoint now{point, point->TransformVersion()};
        if (_drawn[i].object == now.object && _drawn[i].transformVersion == now.transformVersion) continue;
        _drawn[i] = now;
        WritePosition(*line, shadow, i, point->Position());
    }
}

void LineController::WritePosition(LineRenderer& line, LineRenderer* shadow, int index, Vec3 position) {
    if (line.GetPosition(index) == position) return;
    line.SetPosition(index, position);
    if (_positionChanges.size() < line.Positions().size()) _positionChanges.resize(line.Positions().size());
    _positionChanges[static_cast<size_t>(index)] = ++_latestPositionChange;
    _changedLow = _changedHigh < _changedLow ? index : std::min(_changedLow, index);
    _changedHigh = std::max(_changedHigh, index);
    if (shadow && index < shadow->PositionCount())
        shadow->SetPosition(index, position + Vec3{ShadowOffsetX, ShadowOffsetY, 0});
}

std::optional<std::pair<int, int>> LineController::PositionsChangedSince(uint64_t seen) const {
    if (seen >= _latestPositionChange) return std::nullopt;
    if (seen >= _changedAfter) return std::pair{_changedLow, _changedHigh};
    // Asked by one that has not looked since before the latest draw: from the counts of every position.
    std::optional<std::pair<int, int>> changed;
    for (size_t i = 0; i < _positionChanges.size(); ++i) {
        if (_positionChanges[i] <= seen) continue;
        const int index = static_cast<int>(i);
        changed = changed ? std::pair{changed->first, index} : std::pair{index, index};
    }
    return changed;
}

void LineController::FollowWithShadow() {
    LineRenderer* shadow = _shadow.Get();
    LineRenderer* line = _lineRenderer.Get();
    if (!shadow || !line) return;
    const Vec3 offset{ShadowOffsetX, ShadowOffsetY, 0};
    shadow->SetPositionCount(line->PositionCount());
    for (int i = 0; i < line->PositionCount(); ++i) shadow->SetPosition(i, line->GetPosition(i) + offset);
}

const std::vector<Vec3>& LineController::GetPositions() const {
    static const std::vector<Vec3> none;
    LineRenderer* line = _lineRenderer.Get();
    return line ? line->Positions() : none;
}

void LineController::SetRopeColor(Color color) {
    if (LineRenderer* line = _lineRenderer.Get()) {
        line->SetStartColor(color);
        line->SetEndColor(color);
        line->SetOutlineColor(Shade(color));
    }
}

Task<void> LineController::StartGoalProcess(bool isAttachHand, bool isChangeAfterImage) {
    LineRenderingManager* manager = _lineRenderingManager.Get();
    if (isAttachHand && manager) manager->AttachGoalToHand();
    if (isChangeAfterImage) {
        if (manager) manager->ChangeToAfterGoalImage();
        if (auto* vibration = _moveVibrationManager.Get()) vibration->VibrationIfGoalImgChanged();
    }
    isCantDrawLine = true;
    co_await DeleteAllCollision();
}

Task<void> LineController::StartFailProcess() {
    isCantDrawLine = true;
    co_await DeleteAllCollision();
}

Task<void> LineController::DeleteAllCollision() {
    if (LineCollision* collision = _lineCollision.Get()) co_await collision->DeleteAllCollision();
}

// The rope's end is reeled in by itself; a still bend point is dragged along with it (the pin rides in to the
// anchor), but a point that something else moves, such as a pin on a gimmick's track, is left where that
// puts it. Dragging it too would fight the gimmick, which puts it back every frame, and the end would never
// arrive. A point counts as moved by something else once it is not where the reel-in began or last put it:
// a still pin passes both checks, so its reel-in is exactly what it always was. A target that runs away
// faster than the rope reels in cannot hold the clear up either: a segment ends in at most twice the time it
// would take toward a still point, the end then joining its target.
Task<void> LineController::ReturnTheStretchedLineAsync() {
    CancellationToken token = DestroyToken();
    std::vector<Vec3> startPositions;
    for (const Ref<GameObject>& point : _points) startPositions.push_back(point.Get() ? point->Position() : Vec3{});
    for (int index = GetPointArrayLength() - 1; index >= 1; --index) {
        GameObject* moving = _points[index].Get();
        GameObject* target = _points[index - 1].Get();
        if (moving && target) co_await ReelInSegment(index, *moving, *target, startPositions[index], token);
        DropFreeEnd();
        if (LineRenderer* line = _lineRenderer.Get()) line->SetPositionCount(GetPointArrayLength());
        FollowWithShadow();
        if (auto* vibration = _moveVibrationManager.Get()) vibration->VibrationIfReturnTheStretchedLine();
        co_await Delay(PauseAfterSegmentMs, token);
    }
}

Task<void> LineController::ReelInSegment(int index, GameObject& moving, GameObject& target, Vec3 startPosition,
                                         CancellationToken token) {
    Vec3 end = moving.Position();
    bool dragsPoint = Vec3::Distance(end, startPosition) <= MovedElsewhereDistance;
    // A few frames of slack keep the limit clear of a still segment's rounding up to whole frames.
    const float timeLimitSeconds = 2 * Vec3::Distance(end, target.Position()) / PullBackSpeed + 0.1f;
    float elapsedSeconds = 0;
    while (Vec3::Distance(end, target.Position()) > ArrivalDistance) {
        if (Vec3::Distance(moving.Position(), end) > MovedElsewhereDistance) dragsPoint = false;
        elapsedSeconds += Time::DeltaTime();
        end = elapsedSeconds < timeLimitSeconds ? MoveTowards(end, target.Position(), Time::DeltaTime() * PullBackSpeed)
                                                : target.Position();
        if (dragsPoint) moving.SetPosition(end);
        if (auto* manager = _lineRenderingManager.Get()) manager->SetHandPosition(end.xy());
        DrawThroughPoints();
        if (LineRenderer* line = _lineRenderer.Get(); line && index < line->PositionCount()) {
            WritePosition(*line, _shadow.Get(), index, end);
            // Drawn from the reel-in, not from its point: the next draw takes the point afresh.
            if (static_cast<size_t>(index) < _drawn.size()) _drawn[static_cast<size_t>(index)] = {};
            _bendsDrawn = false;
        }
        co_await NextFrame(token);
    }
}

Task<void> LineController::DoSizeUpActionAsync() {
    if (auto* manager = _lineRenderingManager.Get()) co_await manager->HandSizeUpAsync();
    if (LineRenderer* line = _lineRenderer.Get()) line->SetEnabled(false);
    if (LineRenderer* shadow = _shadow.Get()) shadow->SetEnabled(false);
}
