#pragma once
// A 2D rigid body: the object (and the colliders on it and below it) moves with a Box2D body.
//
// Authored fields (integers for the enums, as scene content writes them):
//   "_bodyType"      0 Dynamic (default), 1 Kinematic, 2 Static
//   "_mass"          kilograms, default 1 (the solid colliders' shapes only place the centre of mass)
//   "_gravityScale"  default 1
//   "_linearDrag"    default 0;  "_angularDrag" default 0.05
//   "_constraints"   bit set: 1 freeze position x, 2 freeze position y, 4 freeze rotation (default 0)
//   "_interpolate"   default false: the object is drawn between the body's poses of the last two steps
//                    (smooth at any frame rate, up to one step behind); Position() is the step pose
//
// Setters work before the body exists (e.g. from another component's Awake) and take effect when it is
// made. Position and rotation set here move the object at once (a teleport, as setting its transform does).
// Angles are degrees, angular velocity degrees per second.

#include "platform/Component.h"
#include "platform/Math.h"

#include <cstdint>
#include <optional>

class b2Body;
class Fields;
class PhysicsWorld;

enum class BodyType { Dynamic = 0, Kinematic = 1, Static = 2 };

namespace RigidbodyConstraints2D {
constexpr int None = 0;
constexpr int FreezePositionX = 1;
constexpr int FreezePositionY = 2;
constexpr int FreezePosition = FreezePositionX | FreezePositionY;
constexpr int FreezeRotation = 4;
constexpr int FreezeAll = FreezePosition | FreezeRotation;
}  // namespace RigidbodyConstraints2D

enum class ForceMode2D { Force, Impulse };

class Rigidbody2D : public Component {
public:
    ~Rigidbody2D() override;
    void Reflect(Fields& f) override;
    void OnEnable() override;
    void OnDisable() override;

    BodyType GetBodyType() const { return _bodyType; }
    void SetBodyType(BodyType type);
    float Mass() const { return _mass; }
    void SetMass(float kilograms);
    float GravityScale() const { return _gravityScale; }
    void SetGravityScale(float scale);
    float LinearDrag() const { return _linearDrag; }
    void SetLinearDrag(float drag);
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag);
    int Constraints() const { return _constraints; }
    void SetConstraints(int constraints);
    bool Interpolates() const { return _interpolate; }
    void SetInterpolate(bool interpolate);

    Vec2 Velocity() const;
    void SetVelocity(Vec2 velocity);
    float AngularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);

    // The body's world position and rotation (the object's, while the body is not in a world).
    Vec2 Position() const;
    void SetPosition(Vec2 position);
    float Rotation() const;
    void SetRotation(float degrees);

    // Force: acts during the next physics step only (call it every step for a continuous force).
    // Impulse: changes the velocity at once.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    // Moves the body to `position` during the next step, sweeping (it meets what lies between).
    void MovePosition(Vec2 position);

    // Whether the body is in a physics world now (enabled on an active object).
    bool IsInWorld() const { return _body != nullptr; }
    b2Body* Body() const { return _body; }

private:
    friend class PhysicsWorld;
    friend class Collider2D;
    void ApplySettings();
    void ApplyMass();
    // Carries the object's pose to the body when code moved the object since the last step.
    void PullFromObject();
    void BeforeStep(float stepSeconds);
    // Writes the body's pose back to the object after a step.
    void PushToObject();
    // Puts the object `stepFraction` of the way from the pose before the last step to the body's pose.
    void Interpolate(float stepFraction);
    // Teleports are not smoothed: the last step starts where the body was put.
    void ForgetStepStart();
    void CacheObjectPose();
    // Something that may move the body in a step changed (its pose, motion, what acts on it): the world's
    // next step prepares it and writes its pose back, and keeps doing so while a step may move it.
    void MayMove();
    // Whether no step can move the body as it is now: a still trigger without gravity (most of a stage's
    // bodies are the rope's segments, placed by the game), or a still kinematic body. Asked right after a
    // step, when Box2D has cleared the forces.
    bool StillInSteps() const;

    BodyType _bodyType = BodyType::Dynamic;
    float _mass = 1;
    float _gravityScale = 1;
    float _linearDrag = 0;
    float _angularDrag = 0.05f;
    int _constraints = RigidbodyConstraints2D::None;
    bool _interpolate = false;

    b2Body* _body = nullptr;
    PhysicsWorld* _world = nullptr;  // the world the body is in, while it is in one
    Vec2 _stashedVelocity;
    float _stashedAngularVelocity = 0;
    std::optional<Vec2> _moveTarget;
    Vec2 _velocityBeforeMove;
    Vec2 _positionBeforeStep;
    // The pose at the start of the last step, the one interpolation starts from.
    Vec2 _stepStartPosition;
    float _stepStartDegrees = 0;
    // The object's pose when it was last synced with the body: a difference means code moved it. The
    // transform version says cheaply that nothing moved it at all.
    uint64_t _syncedTransformVersion = 0;
    Vec2 _syncedPosition;
    float _syncedDegrees = 0;
    Vec3 _syncedScale{1, 1, 1};
    // Whether everything of the world below the object moves with this body, and what that was found for
    // (the world's membership count, GameObject::HierarchyChanges()): see PhysicsWorld::NoteMovedInStep.
    bool _carriesAllBelow = false;
    bool _inStepLoops = false;  // listed in the world's bodies that a step prepares and writes back
    uint64_t _carryCheckMembership = ~uint64_t{0};
    uint64_t _carryCheckHierarchy = 0;
};
