#include "rope/LineRenderingManager.h"

#include "platform/Engine.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Layers.h"
#include "platform/Time.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/SpriteRenderer.h"
#include "rope/Hand.h"
#include "rope/HookableCollision.h"
#include "rope/LineController.h"
#include "rope/MoveVibrationManager.h"
#include "rope/ParentObjectController.h"
#include "rope/RopeGeometry.h"
#include "sound/SoundMng.h"
#include "stage/StageManager.h"
#include "stage/StageSettingManager.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>

namespace {
// What stops the hand: solid colliders on objects with this tag.
constexpr std::string_view ObstacleTag = "Placement";

// Two finger positions closer than this count as the same (squared distance).
constexpr float SamePointSquared = 1e-10f;

bool NearlyEqual(Vec2 a, Vec2 b) {
    return (a - b).SquaredLength() < SamePointSquared;
}

float UnsignedAngle(Vec3 from, Vec3 to) {
    float lengths = (from.x * from.x + from.y * from.y + from.z * from.z) * (to.x * to.x + to.y * to.y + to.z * to.z);
    if (lengths < 1e-15f) return 0;
    float dot = from.x * to.x + from.y * to.y + from.z * to.z;
    return std::acos(std::clamp(dot / std::sqrt(lengths), -1.f, 1.f)) * Math::RadToDeg;
}

void MakeTrigger(GameObject& goal) {
    if (auto* box = goal.GetComponent<BoxCollider2D>()) return box->SetIsTrigger(true);
    if (auto* polygon = goal.GetComponent<PolygonCollider2D>()) return polygon->SetIsTrigger(true);
    if (auto* circle = goal.GetComponent<CircleCollider2D>()) circle->SetIsTrigger(true);
}
}  // namespace

void LineRenderingManager::Reflect(Fields& f) {
    f("_hand", _hand);
    f("_goalObj", _goalObj);
    f("_lineController", _lineController);
    f("_isNewMoveHand", _isNewMoveHand);
    f("_isLegacyMoveInParentObj", _isLegacyMoveInParentObj);
    f("_startPoint", _startPoint);
}

void LineRenderingManager::Awake() {
    if (_hand) _handRigidbody2D = _hand->GetComponent<Rigidbody2D>();
    if (!_isNewMoveHand) return;
    // The velocity-driven hand must slide into the goal, not bounce off it.
    if (_goalObj) MakeTrigger(*_goalObj);
    if (auto* body = _handRigidbody2D.Get()) {
        body->SetConstraints(RigidbodyConstraints2D::FreezeRotation);
        // Steps (50 a second) and frames do not line up: drawn between steps, the hand glides.
        body->SetInterpolate(true);
    }
    if (_hand) _hand->SetLayer(Layers::Named("HandBody"));
}

void LineRenderingManager::Start() {
    GameObject* anchor = _startPoint.Get();
    _pointTransforms.push_back(_startPoint);
    _hookableIndexList.push_back(-1);
    _hookableParentList.push_back(_startPoint);
    _relationalObjectsList.emplace_back();
    _hookablePinNameList.push_back(anchor ? anchor->Name() : std::string());
    _bendWrapList.emplace_back();
    ++_bendChanges;  // the anchor
    _ropeHand = HandPosition();
}

void LineRenderingManager::Initialize(StageSettingManager* stageSettingManager,
                                      MoveVibrationManager* moveVibrationManager, StageManager* stageManager) {
    _stageSettingManager = stageSettingManager;
    _moveVibrationManager = moveVibrationManager;
    _stageManager = stageManager;
    float angle = stageSettingManager ? stageSettingManager->RemoveRopeAngle() : 0;
    RopeBreakAngle = angle > 0 ? angle : DefaultRopeBreakAngle;
    if (_lineController) _lineController->Initialize(moveVibrationManager);
    _isFixUpdate = _isNewMoveHand;
}

// ---- Motion ----

void LineRenderingManager::StartMove(float x, float y) {
    _latestMovePos = {x, y};
    if (!IsCantDrawLine()) SoundMng::Play(GetEngine(), GameSound::DragStart);
}

void LineRenderingManager::Move(float x, float y) {
    if (IsCantDrawLine()) return;
    _isHandOn = true;
    Vec2 position{x, y};
    if (NearlyEqual(_latestMovePos, {0, 0}) || _latestMovePos == position) {
        // No previous report (or no motion): this report only becomes the reference.
        _latestMovePos = position;
        if (auto* body = _handRigidbody2D.Get()) body->SetVelocity({0, 0});
        return;
    }
    Vec2 delta = position - _latestMovePos;
    _latestMovePos = position;
    NotifyFirstMove(delta);
    {
        // From here to the end of the report only the hand moves, through its body, which keeps itself in
        // step with the hand: the world syncs once for all of the report's obstacle tests and sight ray.
        PhysicsWorld* world = PhysicsWorld::Current();
        std::optional<PhysicsWorld::QueryBatch> batch;
        if (world) batch.emplace(*world);
        BeginObstacleTests(world, delta);
        PushHandOutOfObstacles();
        DriveHand(delta);
        FollowRope();
        EndObstacleTests();
        RunUnwrapTests(world);
    }
    PublishPoints();
}

void LineRenderingManager::HandOffButton() {
    _isHandOn = false;
    _moveVec = {0, 0};
    _fingerVelocity = {0, 0};
}

void LineRenderingManager::NotifyFirstMove(Vec2 delta) {
    if (_isHandMoveStart) return;
    _moveLengthFromStart += delta.Length();
    if (_moveLengthFromStart <= FirstMoveThreshold) return;
    if (auto* stageManager = _stageManager.Get()) stageManager->OnStartHandMove();
    _isHandMoveStart = true;
}

void LineRenderingManager::DriveHand(Vec2 delta) {
    Rigidbody2D* body = _handRigidbody2D.Get();
    if (IsOnCollision) {
        NudgeOffObstacle(delta);
        return;
    }
    if (_isNewMoveHand) {
        // Owed travel and the finger's speed; the physics steps turn them into the hand's velocity.
        _moveVec += delta;
        _fingerVelocity = delta / std::max(Time::DeltaTime(), MinReportSeconds);
        _lastReportFrame = Time::FrameCount();
    } else if (body) {
        MoveHandBy(*body, delta);
    }
    if (auto* vibration = _moveVibrationManager.Get()) vibration->VibrationIfNotInAction(delta.Length());
}

void LineRenderingManager::MoveHandBy(Rigidbody2D& body, Vec2 delta) {
    int pieces = std::max(1, static_cast<int>(std::ceil(delta.Length() / MaxRopeStep)));
    Vec2 piece = delta / static_cast<float>(pieces);
    for (int i = 0; i < pieces; ++i) {
        Vec2 from = body.Position(), to = from + piece;
        if (IsInObstacle(to)) {
            // Up against the obstacle and no further: what is left of the drag would cross it.
            body.SetPosition(LastFreePoint(from, to));
            FollowRope();
            return;
        }
        body.SetPosition(to);
        FollowRope();
    }
}

Vec2 LineRenderingManager::LastFreePoint(Vec2 free, Vec2 blocked) const {
    for (int i = 0; i < 12; ++i) {
        Vec2 middle = Vec2::Lerp(free, blocked, 0.5f);
        (IsInObstacle(middle) ? blocked : free) = middle;
    }
    return free;
}

void LineRenderingManager::BeginObstacleTests(PhysicsWorld* world, Vec2 delta) {
    _obstacleTests.active = false;
    CircleCollider2D* circle = HandCircle();
    Rigidbody2D* body = _handRigidbody2D.Get();
    if (!world || !circle || circle->IsTrigger() || !body) return;
    const GameObject& hand = circle->Object();
    Vec3 scale = hand.LossyScale();
    ObstacleTests& tests = _obstacleTests;
    tests.world = world;
    tests.offset = circle->Offset();
    tests.radius = circle->Radius() * std::max(std::fabs(scale.x), std::fabs(scale.y));
    // Every place this report tests lies between where the hand is and where the finger's travel takes it,
    // unless an obstacle pushes it out elsewhere (a test outside the box then makes its own query). The
    // margin keeps the pieces' rounding inside.
    constexpr float kMargin = 1e-3f;
    Vec2 from = body->Position() + tests.offset, to = from + delta;
    Vec2 reach{tests.radius + kMargin, tests.radius + kMargin};
    Vec2 min{std::min(from.x, to.x), std::min(from.y, to.y)}, max{std::max(from.x, to.x), std::max(from.y, to.y)};
    // Only obstacles stop the hand (see ObstacleOverlaps): the hand's own circle and the rest need no test.
    // Gathered for a wider box, the candidates serve the next reports too while the hand stays inside it
    // and no obstacle moves (a few reports of a quick drag, every report of a slow one).
    constexpr float kReuseMargin = 0.5f;
    tests.travelMin = min - reach;
    tests.travelMax = max + reach;
    world->GatherCircleCandidates(tests.travelMin, tests.travelMax, world->CollisionMask(hand.Layer()), body,
                                  tests.candidates, ObstacleTag, kReuseMargin);
    // Most reports drag the hand through open space: one look at the candidates answers all their tests.
    tests.travelClear = world->CandidatesClearOf(tests.candidates, tests.travelMin, tests.travelMax);
    tests.active = true;
}

const std::vector<CircleOverlap>& LineRenderingManager::ObstacleOverlaps(Vec2 handAt, bool inQueryOrder) const {
    std::vector<CircleOverlap>& overlaps = _obstacleOverlaps;
    overlaps.clear();
    if (_obstacleTests.active && !inQueryOrder) {
        _obstacleTests.world->OverlapCircleAmong(_obstacleTests.candidates, handAt + _obstacleTests.offset,
                                                 _obstacleTests.radius, overlaps);
    } else {
        PhysicsWorld* world = PhysicsWorld::Current();
        CircleCollider2D* circle = HandCircle();
        if (!world || !circle || circle->IsTrigger()) return overlaps;
        const GameObject& hand = circle->Object();
        Vec3 scale = hand.LossyScale();
        float radius = circle->Radius() * std::max(std::fabs(scale.x), std::fabs(scale.y));
        world->OverlapCircle(handAt + circle->Offset(), radius, world->CollisionMask(hand.Layer()), overlaps);
    }
    std::erase_if(overlaps, [](const CircleOverlap& o) {
        return !o.collider->Object().CompareTag(ObstacleTag) || o.depth <= ObstacleSkin;
    });
    return overlaps;
}

CircleCollider2D* LineRenderingManager::HandCircle() const {
    // Asked several times a report; a component search each time cost more than the query's own sums.
    if (CircleCollider2D* circle = _handCircle.Get(); circle && &circle->Object() == _hand.Get()) return circle;
    _handCircle = _hand ? _hand->GetComponent<CircleCollider2D>() : nullptr;
    return _handCircle.Get();
}

bool LineRenderingManager::IsInObstacle(Vec2 handAt) const {
    // Answered without a look at the candidates while the hand stays on a travel that meets no obstacle.
    const ObstacleTests& tests = _obstacleTests;
    if (tests.active && tests.travelClear) {
        const Vec2 center = handAt + tests.offset;
        if (center.x - tests.radius >= tests.travelMin.x && center.y - tests.radius >= tests.travelMin.y &&
            center.x + tests.radius <= tests.travelMax.x && center.y + tests.radius <= tests.travelMax.y)
            return false;
    }
    return !ObstacleOverlaps(handAt).empty();
}

void LineRenderingManager::PushHandOutOfObstacles() {
    Rigidbody2D* body = _handRigidbody2D.Get();
    if (!body) return;
    // An obstacle that moved or appeared onto the hand: out by the shortest way, a few overlaps at most.
    for (int i = 0; i < 4; ++i) {
        if (!IsInObstacle(body->Position())) return;
        // Of equally deep obstacles the first listed wins: listed by a query of their own, as they always were.
        const std::vector<CircleOverlap>& overlaps = ObstacleOverlaps(body->Position(), true);
        if (overlaps.empty()) return;
        auto deepest = std::max_element(overlaps.begin(), overlaps.end(),
                                        [](const auto& a, const auto& b) { return a.depth < b.depth; });
        body->SetPosition(body->Position() + deepest->normal * deepest->depth);
        FollowRope();
    }
}

void LineRenderingManager::NudgeOffObstacle(Vec2 delta) {
    Rigidbody2D* body = _handRigidbody2D.Get();
    Vec2 hand = HandPosition();
    Vec2 lastBend = PointPosition(PointCount() - 1);
    // The next steps drive the hand at 60 x this per second; no finger travel is owed while it presses.
    Vec2 pull = _isLegacyMoveInParentObj ? -delta : (lastBend - hand) * ContactPullFactor;
    _moveVec = {0, 0};
    _fingerVelocity = pull * HandMoveSpeed;
    _lastReportFrame = Time::FrameCount();
    if (!body) return;
    if (NearlyEqual(hand, lastBend) && PointCount() >= 2) {
        Vec2 previousBend = PointPosition(PointCount() - 2);
        body->SetPosition(body->Position() + (previousBend - hand) * ContactNudgeFactor);
        return;
    }
    if (GameObject* obstacle = collisionObj.Get())
        body->SetPosition(body->Position() - (obstacle->Position().xy() - hand) * ContactNudgeFactor);
}

void LineRenderingManager::FixedUpdate() {
    // The hand, pushed by the solver or driven by velocity, and moving pins change the rope between reports.
    FollowRope();
    if (!_isNewMoveHand || !_isFixUpdate) return;
    // The first step after start-up is skipped, so the body's first velocity reading is a settled one.
    if (++_addForceWaitCount <= 1) return;
    Rigidbody2D* body = _handRigidbody2D.Get();
    if (!body) return;
    body->AddForce((VelocityTarget(Time::FixedDeltaTime()) - body->Velocity()) * ForceGain);
}

Vec2 LineRenderingManager::VelocityTarget(float stepSeconds) {
    // While the finger keeps reporting: its speed, plus a share of the travel still owed (made up over
    // CatchUpSeconds, so steps and frames falling apart do not jerk the hand). A frame without a report: the
    // rest of what is owed, then rest. Over a drag the hand travels what the finger did at any frame rate.
    bool reporting = Time::FrameCount() - _lastReportFrame <= 1;
    Vec2 target = _moveVec / stepSeconds;
    if (reporting) target = _fingerVelocity + (_moveVec - _fingerVelocity * stepSeconds) / CatchUpSeconds;
    // Faster than the solver moves a body in one step would be cut short without the owed travel knowing.
    if (target.Length() > MaxHandSpeed) target = target.Normalized() * MaxHandSpeed;
    _moveVec -= target * stepSeconds;
    return target;
}

// ---- End of stage ----

void LineRenderingManager::SetStageEnd() {
    _isFixUpdate = false;
    if (auto* body = _handRigidbody2D.Get()) body->SetConstraints(RigidbodyConstraints2D::FreezePosition);
    if (_hand)
        if (auto* hand = _hand->GetComponent<Hand>()) hand->StageEnd();
    ClearWhiteFrame();
}

Task<void> LineRenderingManager::RotateHand(float fromRotate, float toRotate) {
    if (_rotateWaitCount > 0) co_return;
    while (_rotateWaitCount <= 9) {
        if (auto* body = _handRigidbody2D.Get())
            body->SetRotation(Math::Lerp(fromRotate, toRotate, static_cast<float>(_rotateWaitCount) / 10.f) - 180.f);
        ++_rotateWaitCount;
        co_await NextFrame(DestroyToken());
    }
    co_await Delay(500, DestroyToken());
    _rotateWaitCount = 0;
}

void LineRenderingManager::SetHandPosition(Vec2 pos) {
    if (_hand) _hand->SetPosition({pos.x, pos.y, 0});
}

void LineRenderingManager::AttachGoalToHand() {
    if (!_goalObj || !_hand) return;
    _goalObj->SetParent(_hand.Get(), true);
    if (_stageSettingManager) _goalObj->SetLocalPosition(_stageSettingManager->GoalAttachOffset());
}

void LineRenderingManager::ChangeToAfterGoalImage() {
    if (!_stageSettingManager || _stageSettingManager->AfterGoalImage().empty() || !_goalObj) return;
    SpriteRenderer* renderer = _goalObj->GetComponent<SpriteRenderer>();
    if (!renderer) renderer = _goalObj->GetComponentInChildren<SpriteRenderer>(true);
    if (renderer) renderer->SetSprite(_stageSettingManager->AfterGoalImage());
}

Task<void> LineRenderingManager::HandSizeUpAsync() {
    Hand* hand = _hand ? _hand->GetComponent<Hand>() : nullptr;
    if (!hand) co_return;
    co_await hand->ChangeHandSizeAsync();
}

// ---- Bend points ----

void LineRenderingManager::AddPoint(GameObject* point, int hookableIndex, const std::string& hookableObjName,
                                    GameObject* parentObject, const std::vector<Ref<GameObject>>& relationalObjects) {
    // A touch: the pin is still on the side of the rope it came from, unless it has already swung past.
    Vec2 lastBend = PointPosition(PointCount() - 1);
    Vec2 at = point ? point->Position().xy() : Vec2{};
    BendWrap wrap{RopeGeometry::SideOf(lastBend, _ropeHand, at), false};
    if (AddBend(point, hookableIndex, hookableObjName, parentObject, relationalObjects, wrap)) PublishPoints();
}

bool LineRenderingManager::AddBend(GameObject* point, int hookableIndex, const std::string& hookableObjName,
                                   GameObject* parentObject, const std::vector<Ref<GameObject>>& relationalObjects,
                                   BendWrap wrap) {
    if (!CanAppend(hookableIndex) || !parentObject) return false;
    if (auto* parent = parentObject->GetComponent<ParentObjectController>()) parent->AddPinNo(hookableIndex);
    _hookableIndexList.push_back(hookableIndex);
    _pointTransforms.emplace_back(point);
    _hookableParentList.emplace_back(parentObject);
    _relationalObjectsList.push_back(relationalObjects);
    _hookablePinNameList.push_back(hookableObjName);
    _bendWrapList.push_back(wrap);
    ++_bendChanges;
    _waitNumForRemovePoint = 0;
    if (auto* vibration = _moveVibrationManager.Get()) vibration->ThroughPin();
    SoundMng::Play(GetEngine(), GameSound::Wrap);
    return true;
}

void LineRenderingManager::RegisterHookable(HookableCollision* hookable) {
    std::erase_if(_hookables, [](const Ref<HookableCollision>& entry) { return !entry; });
    _hookables.emplace_back(hookable);
}

bool LineRenderingManager::IsCantDrawLine() const {
    // Asked several times a report: one look through the Ref, not one for the test and one for the call.
    const LineController* line = _lineController.Get();
    return line && line->IsCantDrawLine();
}

void LineRenderingManager::FollowRope() {
    // Following again with nothing moved anywhere and the same bends would find what the last follow found:
    // a piece of no length catches nothing, and the unwrap test stopped where it holds. A drag report and
    // the next physics step both follow; mostly only the first has anything to do (asked first: it is
    // the cheaper question).
    const uint64_t changes = GameObject::PlacementChanges();
    if (changes == _followedPlacementChanges && _bendChanges == _followedBendChanges) return;
    if (IsCantDrawLine() || _pointTransforms.empty()) return;
    Vec2 from = _ropeHand, to = HandPosition();
    _ropeHand = to;
    // A rope with no bend to unwrap and no hookable to catch has nothing to find along the way.
    if (!_hookables.empty() || PointCount() >= 2) FollowRopeAlong(from, to);
    _followedPlacementChanges = changes;
    _followedBendChanges = _bendChanges;
}

void LineRenderingManager::FollowRopeAlong(Vec2 from, Vec2 to) {
    int pieces = std::max(1, static_cast<int>(std::ceil(Vec2::Distance(from, to) / MaxRopeStep)));
    for (int i = 1; i <= pieces; ++i) {
        Vec2 next = Vec2::Lerp(from, to, static_cast<float>(i) / static_cast<float>(pieces));
        FollowRopePiece(Vec2::Lerp(from, to, static_cast<float>(i - 1) / static_cast<float>(pieces)), next);
    }
}

void LineRenderingManager::FollowRopePiece(Vec2 from, Vec2 to) {
    int count = PointCount();
    CatchSweptHookables(from, to);
    // The hand as the rope sees it is the end of this piece (the hand itself is already at the end of its travel).
    bool released = UnwrapByTurn(to);
    if (released || PointCount() != count) PublishPoints();
}

bool LineRenderingManager::UnwrapByTurn(Vec2 hand) {
    bool released = false;
    while (PointCount() >= 2) {
        BendWrap& wrap = _bendWrapList.back();
        int turn = RopeGeometry::TurnAt(PointPosition(PointCount() - 2), PointPosition(PointCount() - 1), hand);
        if (turn == 0) break;
        // A pin caught with the rope running exactly through it wraps the way the rope first bends there.
        if (wrap.side == 0) wrap.side = turn;
        if (turn == wrap.side) {
            wrap.turned = true;
            break;
        }
        if (!wrap.turned) break;
        RemovePoint();
        released = true;
    }
    return released;
}

void LineRenderingManager::CatchSweptHookables(Vec2 from, Vec2 to) {
    // Each catch moves the rope's pivot to the new bend; the rest of the piece sweeps on from there.
    for (size_t catches = 0; catches < _hookables.size(); ++catches) {
        Vec2 pivot = PointPosition(PointCount() - 1);
        const RopeGeometry::Sweep sweep(pivot, from, to);
        if (!sweep.SweepsAny()) return;
        HookableCollision* first = nullptr;
        float firstAt = 2;
        for (const auto& entry : _hookables) {
            HookableCollision* hookable = entry.Get();
            if (!hookable) continue;
            // The geometry first: most hookables lie nowhere near the swept triangle, and asking one whether
            // it may catch costs more than the test.
            auto at = sweep.Crossing(hookable->Object().Position().xy());
            if (!at || !(*at < firstAt) || !hookable->CatchesRope() || !CanAppend(hookable->HookableIndex())) continue;
            first = hookable;
            firstAt = *at;
        }
        if (!first) return;
        GameObject& point = first->Object();
        // The side it lay on before: opposite the one the rope leaves it on.
        BendWrap wrap{-RopeGeometry::SideOf(pivot, to, point.Position().xy()), true};
        from = Vec2::Lerp(from, to, firstAt);
        if (!AddBend(&point, first->HookableIndex(), point.Name(), first->ParentObject(), first->RelationalObjects(),
                     wrap))
            return;
    }
}

bool LineRenderingManager::CanAppend(int hookableIndex) const {
    size_t count = _hookableIndexList.size();
    if (count >= 1 && hookableIndex == _hookableIndexList[count - 1]) return false;
    return !(count >= 2 && hookableIndex == _hookableIndexList[count - 2]);
}

bool LineRenderingManager::IsHeldByTurn() const {
    int count = PointCount();
    if (count < 2) return false;
    const BendWrap& wrap = _bendWrapList.back();
    return wrap.turned &&
           RopeGeometry::TurnAt(PointPosition(count - 2), PointPosition(count - 1), HandPosition()) == wrap.side;
}

void LineRenderingManager::RunUnwrapTests(PhysicsWorld* world) {
    int count = PointCount();
    if (count < 2) return;
    const GameObject* handObject = _hand.Get();
    Vec3 hand = handObject ? handObject->Position() : Vec3{};
    // A bend the rope still turns round holds it, whatever the hand can see past it.
    if (_hookableParentList.back() && !IsHeldByTurn() && !IsCrossTheLine(world, hand)) {
        if (++_waitNumForRemovePoint >= UnwrapWaitReports) RemovePoint();
        return;
    }
    const float angle = AngleAtLastBend();
    SoundTension(angle);
    if (angle < RopeBreakAngle) RemovePoint();
    _waitNumForRemovePoint = 0;
}

void LineRenderingManager::SoundTension(float angleAtLastBend) {
    // Once per approach: the rope creaks as it folds toward the angle at which it comes off the pin.
    const bool tense = angleAtLastBend >= RopeBreakAngle && angleAtLastBend < RopeBreakAngle + TensionAngleRange;
    if (tense && !_isTense) SoundMng::Play(GetEngine(), GameSound::Tension);
    _isTense = tense;
}

bool LineRenderingManager::IsCrossTheLine(PhysicsWorld* world, Vec3 origin) const {
    if (!world) return false;
    int previous = PointCount() - 2;
    GameObject* previousBend = _pointTransforms[previous].Get();
    Vec3 toTarget = (previousBend ? previousBend->Position() : Vec3{}) - origin;
    float length = toTarget.Length();
    // The layer's number comes from the settings' names; looked up once, not on every report.
    if (!_placementMask) _placementMask = Layers::Mask(Layers::Named("Placement"));
    const unsigned mask = *_placementMask;
    // A hand exactly on the previous bend has no direction to look in: what it stands in is what it meets.
    Collider2D* met = nullptr;
    if (length > 0) {
        std::optional<RaycastHit> hit =
            world->Raycast(origin.xy(), Vec2{toTarget.x, toTarget.y} / length, SightRayLength, mask, _sightIndex);
        if (hit) met = hit->collider;
    } else {
        met = world->OverlapPoint(origin.xy(), mask, _sightIndex);
    }
    if (!met) return false;
    const std::string& metName = met->Object().Name();
    // The ray reaches the previous bend's own object first: free, unless a related object says otherwise.
    if (metName == _hookablePinNameList[previous]) return IsCrossRelationalObjects(metName);
    return true;
}

bool LineRenderingManager::IsCrossRelationalObjects(const std::string& hitColliderObjName) const {
    if (_relationalObjectsList.size() < 2) return false;
    for (const auto& objects : _relationalObjectsList)
        for (const auto& object : objects)
            if (object && object->Name() == hitColliderObjName) return true;
    return false;
}

float LineRenderingManager::AngleAtLastBend() const {
    int count = PointCount();
    auto position = [&](int index) {
        GameObject* object = _pointTransforms[index].Get();
        return object ? object->Position() : Vec3{};
    };
    const GameObject* handObject = _hand.Get();
    Vec3 hand = handObject ? handObject->Position() : Vec3{};
    Vec3 lastBend = position(count - 1);
    return UnsignedAngle(hand - lastBend, position(count - 2) - lastBend);
}

void LineRenderingManager::RemovePoint() {
    if (_pointTransforms.empty()) return;
    _pointTransforms.pop_back();
    GameObject* parent = _hookableParentList[_relationalObjectsList.size() - 1].Get();
    if (parent)
        if (auto* controller = parent->GetComponent<ParentObjectController>())
            controller->RemovePinNo(_hookableIndexList.back());
    _hookableParentList.pop_back();
    _relationalObjectsList.pop_back();
    _hookableIndexList.pop_back();
    _hookablePinNameList.pop_back();
    _bendWrapList.pop_back();
    ++_bendChanges;
    _waitNumForRemovePoint = 0;
    _isTense = false;
    SoundMng::Play(GetEngine(), GameSound::Unwrap);
}

void LineRenderingManager::PublishPoints() {
    // The same bends as last time make the same list, which the line already draws or is about to adopt.
    if (_bendChanges == _publishedBendChanges) return;
    LineController* line = _lineController.Get();
    if (!line || line->IsCantDrawLine()) return;
    // Into a kept list, and only what differs: a drag report mostly republishes the same points.
    _publishedPoints.resize(_pointTransforms.size() + 1);
    for (size_t i = 0; i < _pointTransforms.size(); ++i)
        if (!(_publishedPoints[i] == _pointTransforms[i])) _publishedPoints[i] = _pointTransforms[i];
    if (!(_publishedPoints.back() == _hand)) _publishedPoints.back() = _hand;
    line->SetUpLine(_publishedPoints);
    _publishedBendChanges = _bendChanges;
}

void LineRenderingManager::ClearWhiteFrame() {
    for (const auto& entry : _hookableParentList)
        if (GameObject* parent = entry.Get())
            if (auto* controller = parent->GetComponent<ParentObjectController>()) controller->ClearWhiteFrame();
}

Vec2 LineRenderingManager::PointPosition(int index) const {
    if (index < 0 || index >= PointCount()) return {};
    GameObject* object = _pointTransforms[index].Get();
    return object ? object->Position().xy() : Vec2{};
}

Vec2 LineRenderingManager::HandPosition() const {
    const GameObject* hand = _hand.Get();
    return hand ? hand->Position().xy() : Vec2{};
}
