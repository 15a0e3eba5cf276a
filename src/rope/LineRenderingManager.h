#pragma once
// The player's hand and the rope's bend points in one stage (on the stage root, next to StageManager).
//
// Motion: the drag is relative. StartMove takes the finger's world position as reference; every Move
// moves the hand by the finger's displacement since the previous report.
//   - Position model: the body is put there in pieces no longer than MaxRopeStep; a piece that would enter
//     an obstacle (solid collider tagged "Placement") stops the hand at its surface, so no drag, however
//     fast, crosses one.
//   - Velocity model (_isNewMoveHand): the physics steps drive the body at the finger's speed plus a share
//     of the travel still owed, so the hand travels what the finger travelled at any frame rate; the body
//     interpolates between steps. A frame without a report, or a lifted finger, brakes it.
// While the hand presses against an obstacle (IsOnCollision) the finger's displacement is not applied; the
// hand is nudged off the obstacle instead. A hand found inside one is pushed out first.
//
// Bend points: parallel lists, entry 0 the anchor (_startPoint). The rope follows the hand in pieces no
// longer than MaxRopeStep, on every drag report and every physics step. In each piece:
//   1. Catch: a hookable that the rope's last straight part sweeps across becomes the newest bend; the
//      side it lay on before is the bend's wrap side. Hookable sensors also append bends when the rope's
//      colliders touch them (a moving pin meeting a resting rope); such a bend takes as its wrap side the
//      side of the rope the pin touched from, and counts as wrapped once the rope turns that way.
//   2. Unwrap by turn, last bend first: a wrapped bend at which the rope's turn has changed sign (the rope
//      straightened through it) is removed, and the next bend is tested the same way.
// Once per drag report two older rules may also let go of the last bend: the line of sight (the hand sees
// the bend before it: ray on layer "Placement" free on 10 reports in a row, see IsCrossTheLine), counted
// only while the rope does not turn round the last bend on its wrap side; otherwise the fold-back (the
// rope folds back at the last bend below RopeBreakAngle degrees). For stage design: a pin holds the rope
// exactly while the rope turns round it, unless the rope folds back sharply; related objects and the
// "Placement" layer only matter for bends the rope never turned round (parts of larger objects, pins
// caught at their rim).
// Anchor, bend points and hand are published to the rope line after every drag report and every change
// of the bends.

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Task.h"
#include "platform/physics/PhysicsWorld.h"

#include <optional>
#include <string>
#include <vector>

class GameObject;
class CircleCollider2D;
class Rigidbody2D;
class LineController;
class StageSettingManager;
class MoveVibrationManager;
class StageManager;
class HookableCollision;

class LineRenderingManager : public Component {
public:
    static constexpr float DefaultRopeBreakAngle = 60.0f;
    // Velocity model while pressing an obstacle: the pull is driven at this many times per second.
    static constexpr float HandMoveSpeed = 60.0f;
    // Velocity model: travel still owed to the finger is made up over this time.
    static constexpr float CatchUpSeconds = 0.1f;
    static constexpr float MinReportSeconds = 1e-4f;
    // Velocity model: world units per second; Box2D moves a body at most 2 units in a 0.02 s step.
    static constexpr float MaxHandSpeed = 90.0f;
    // Overlaps shallower than this are touching, not inside (the solver leaves bodies that close).
    static constexpr float ObstacleSkin = 0.01f;
    static constexpr float ForceGain = 50.0f;
    static constexpr float FirstMoveThreshold = 0.1f;
    static constexpr float ContactNudgeFactor = 0.005f;
    static constexpr float ContactPullFactor = 0.1f;
    static constexpr int UnwrapWaitReports = 10;
    static constexpr float SightRayLength = 100.0f;
    // Degrees above RopeBreakAngle in which the rope sounds taut.
    static constexpr float TensionAngleRange = 15.0f;
    // Longest piece of hand travel the rope follows in one go: short enough that a bend and its release
    // never fall into the same piece.
    static constexpr float MaxRopeStep = 0.1f;

    void Reflect(Fields& f) override;
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

    void Initialize(StageSettingManager* stageSettingManager, MoveVibrationManager* moveVibrationManager,
                    StageManager* stageManager);

    // ---- Finger reports (world coordinates) ----
    void StartMove(float x, float y);
    void Move(float x, float y);
    // The finger lifts: in the velocity model nothing more is owed, so the next physics step brakes.
    void HandOffButton();
    bool IsHandOn() const { return _isHandOn; }

    // ---- End of stage ----
    // Freezes the hand where it is and restores the parents' plain sprites.
    void SetStageEnd();
    // Turns the hand over ten frames (started without awaiting; a call while one runs is ignored).
    Task<void> RotateHand(float fromRotate, float toRotate);
    void SetHandPosition(Vec2 pos);
    void AttachGoalToHand();
    void ChangeToAfterGoalImage();
    Task<void> HandSizeUpAsync();

    // ---- Bend points ----
    void AddPoint(GameObject* point, int hookableIndex, const std::string& hookableObjName, GameObject* parentObject,
                  const std::vector<Ref<GameObject>>& relationalObjects);
    // Whether some bend point lists an object named `hitColliderObjName` among its related objects.
    bool IsCrossRelationalObjects(const std::string& hitColliderObjName) const;
    bool IsCantDrawLine() const;
    // Hookables make themselves known when they start, so the rope can catch them by sweeping.
    void RegisterHookable(HookableCollision* hookable);
    // How the rope wraps bend point `index`: +1 turning left (counter-clockwise), -1 right, 0 not known
    // yet; the anchor has 0.
    int WrapSide(int index) const { return _bendWrapList.at(index).side; }

    // Number of bend points, the anchor included.
    int PointCount() const { return static_cast<int>(_pointTransforms.size()); }
    const std::vector<int>& HookableIndexList() const { return _hookableIndexList; }
    const std::vector<std::string>& HookablePinNameList() const { return _hookablePinNameList; }
    int WaitNumForRemovePoint() const { return _waitNumForRemovePoint; }
    GameObject* HandObject() const { return _hand.Get(); }

    // Written by the hand sensor: the hand touches an object tagged "Placement".
    bool IsOnCollision = false;
    Ref<GameObject> collisionObj;
    float RopeBreakAngle = DefaultRopeBreakAngle;

private:
    void NotifyFirstMove(Vec2 delta);
    void DriveHand(Vec2 delta);
    void NudgeOffObstacle(Vec2 delta);
    // Position model: the hand goes in pieces no longer than MaxRopeStep and stops at the first obstacle
    // (tag "Placement") in the way, so that no drag, however fast, crosses one.
    void MoveHandBy(Rigidbody2D& body, Vec2 delta);
    Vec2 LastFreePoint(Vec2 free, Vec2 blocked) const;
    // The obstacles a hand at `handAt` would sit in, in a list kept for its storage (valid until the next call).
    // During a drag report they come from the report's candidates (see BeginObstacleTests), unless
    // `inQueryOrder`: then from a query of their own, listed as Box2D's tree lists them.
    const std::vector<CircleOverlap>& ObstacleOverlaps(Vec2 handAt, bool inQueryOrder = false) const;
    // A drag report moves nothing but the hand: one broad-phase query around the hand's whole travel
    // (`delta` from where it is) serves all of the report's obstacle tests, until EndObstacleTests.
    void BeginObstacleTests(PhysicsWorld* world, Vec2 delta);
    void EndObstacleTests() { _obstacleTests.active = false; }
    bool IsInObstacle(Vec2 handAt) const;
    // The hand's circle, the shape the obstacle tests use (remembered while it stays on the hand).
    CircleCollider2D* HandCircle() const;
    // A hand found inside an obstacle (one moved onto it) is put outside instead of staying stuck there.
    void PushHandOutOfObstacles();
    // Velocity model: the velocity the next step drives the hand toward; takes its travel off what is owed.
    Vec2 VelocityTarget(float stepSeconds);
    // How the rope wraps one bend point.
    struct BendWrap {
        int side = 0;
        // The rope has turned toward `side` at the bend since it was caught (a pin touched at its rim
        // has not, until the rope swings past its centre).
        bool turned = false;
    };

    bool AddBend(GameObject* point, int hookableIndex, const std::string& hookableObjName, GameObject* parentObject,
                 const std::vector<Ref<GameObject>>& relationalObjects, BendWrap wrap);
    // Catches and unwraps along the hand's travel since the rope last followed it.
    void FollowRope();
    void FollowRopeAlong(Vec2 from, Vec2 to);
    void FollowRopePiece(Vec2 from, Vec2 to);
    void CatchSweptHookables(Vec2 from, Vec2 to);
    // Whether a hookable of that number may become the newest bend (not the last or second-to-last one).
    bool CanAppend(int hookableIndex) const;
    // Removes wrapped bends, last first, at which the rope now turns against their wrap side; true if any.
    bool UnwrapByTurn(Vec2 hand);
    // The last bend is wrapped and the rope still turns round it.
    bool IsHeldByTurn() const;
    // `world`: the current physics world (may be null), as the report found it.
    void RunUnwrapTests(PhysicsWorld* world);
    // True while the rope is still held by the last bend point (something on "Placement" in the way).
    bool IsCrossTheLine(PhysicsWorld* world, Vec3 origin) const;
    // Unsigned angle at the last bend between the hand and the previous bend, degrees.
    float AngleAtLastBend() const;
    void RemovePoint();
    void SoundTension(float angleAtLastBend);
    void PublishPoints();
    void ClearWhiteFrame();
    Vec2 PointPosition(int index) const;
    Vec2 HandPosition() const;

    Ref<GameObject> _hand;
    Ref<GameObject> _goalObj;
    Ref<LineController> _lineController;
    bool _isNewMoveHand = false;
    bool _isLegacyMoveInParentObj = false;
    Ref<GameObject> _startPoint;
    Ref<StageSettingManager> _stageSettingManager;
    Ref<MoveVibrationManager> _moveVibrationManager;
    Ref<Rigidbody2D> _handRigidbody2D;
    std::vector<Ref<GameObject>> _pointTransforms;
    std::vector<int> _hookableIndexList;
    std::vector<Ref<GameObject>> _hookableParentList;
    std::vector<std::vector<Ref<GameObject>>> _relationalObjectsList;
    std::vector<std::string> _hookablePinNameList;
    std::vector<BendWrap> _bendWrapList;
    std::vector<Ref<HookableCollision>> _hookables;
    // The list last handed to the rope line (anchor, bends, hand); kept for its storage.
    std::vector<Ref<GameObject>> _publishedPoints;
    mutable std::vector<CircleOverlap> _obstacleOverlaps;
    // The hand's circle and the colliders it may meet during the drag report being handled.
    struct ObstacleTests {
        bool active = false;
        PhysicsWorld* world = nullptr;
        Vec2 offset;
        float radius = 0;
        PhysicsWorld::CircleCandidates candidates;
        // The box the hand's circle sweeps over the finger's travel, and whether it meets no obstacle at
        // all: then a test whose circle lies in it is answered without looking at the candidates again.
        Vec2 travelMin, travelMax;
        bool travelClear = false;
    };
    ObstacleTests _obstacleTests;
    mutable Ref<CircleCollider2D> _handCircle;
    // Where the hand was when the rope last followed it.
    Vec2 _ropeHand;
    // Counts bends added and removed; with GameObject::PlacementChanges(), what the last follow saw.
    uint64_t _bendChanges = 0;
    uint64_t _followedBendChanges = 0;
    uint64_t _followedPlacementChanges = ~uint64_t{0};
    uint64_t _publishedBendChanges = ~uint64_t{0};   // _bendChanges when the line last got the points
    mutable std::optional<unsigned> _placementMask;  // the sight ray's layer
    mutable PhysicsWorld::IndexHandle _sightIndex;   // the sight ray's index in the world
    int _waitNumForRemovePoint = 0;
    Vec2 _latestMovePos;
    int _rotateWaitCount = 0;
    bool _isHandOn = false;
    // Velocity model: finger travel the hand still owes, the speed of the latest report, and its frame.
    Vec2 _moveVec;
    Vec2 _fingerVelocity;
    int _lastReportFrame = -2;
    bool _isFixUpdate = false;
    int _addForceWaitCount = 0;
    Ref<StageManager> _stageManager;
    float _moveLengthFromStart = 0;
    bool _isHandMoveStart = false;
    bool _isTense = false;
};
