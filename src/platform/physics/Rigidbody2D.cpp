/*
 * Ties a game object to a Box2D body. Setters keep their value in a field and hand it to the body
 * if there is one; ApplySettings gives a new body the fields. Around a step, PullFromObject
 * carries outside moves to the body, BeforeStep prepares velocities, and PushToObject writes the
 * result back, relying on what BeforeStep saved. The _synced fields hold the pose both sides last
 * agreed on, which is how the object's own writes are told from other code's. MayMove lists a body
 * for the step loops and StillInSteps tells when it can leave them.
 */
#include "platform/physics/Rigidbody2D.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

namespace {

// Any value other than 1 or 2, such as an unknown number in scene content, gives a dynamic body.
b2BodyType ToBox2D(BodyType type) {
    switch (type) {
        case BodyType::Kinematic:
            return b2_kinematicBody;
        case BodyType::Static:
            return b2_staticBody;
        default:
            return b2_dynamicBody;
    }
}

}  // namespace

Rigidbody2D::~Rigidbody2D() {
    if (_body)
        if (PhysicsWorld* world = PhysicsWorld::Current()) world->RemoveBody(*this);
}

// Fills the fields without touching a body; ApplySettings is what passes them on.
void Rigidbody2D::Reflect(Fields& f) {
    f("_bodyType", _bodyType);
    f("_mass", _mass);
    f("_gravityScale", _gravityScale);
    f("_linearDrag", _linearDrag);
    f("_angularDrag", _angularDrag);
    f("_constraints", _constraints);
    f("_interpolate", _interpolate);
}

void Rigidbody2D::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::Of(*this)) world->AddBody(*this);
}

void Rigidbody2D::OnDisable() {
    if (!_body) return;
    // Read while the body still exists, since both getters fall back to the stash without one.
    // ApplySettings gives these velocities to the next body, so motion survives disabling and
    // enabling.
    _stashedVelocity = Velocity();
    _stashedAngularVelocity = AngularVelocity();
    if (PhysicsWorld* world = PhysicsWorld::Of(*this)) world->RemoveBody(*this);
}

void Rigidbody2D::SetBodyType(BodyType type) {
    _bodyType = type;
    if (!_body) return;
    _body->SetType(ToBox2D(type));
    // Box2D would find the new contacts a step late; putting the body where it is counts from the next step.
    _body->SetTransform(_body->GetPosition(), _body->GetAngle());
    // SetType makes Box2D recompute the mass from the shapes, so the authored mass has to be set
    // again. ApplyMass returns early for kinematic and static bodies, hence the separate MayMove.
    ApplyMass();
    MayMove();
}

void Rigidbody2D::SetMass(float kilograms) {
    // Keeps the mass above zero: SetMass(0) stores 0.0001.
    _mass = std::max(kilograms, 1e-4f);
    ApplyMass();
}

void Rigidbody2D::SetGravityScale(float scale) {
    _gravityScale = scale;
    if (_body) _body->SetGravityScale(scale);
    // StillInSteps may have let a trigger without gravity leave the loops; with gravity it has to
    // be stepped again.
    MayMove();
}

void Rigidbody2D::SetLinearDrag(float drag) {
    _linearDrag = drag;
    // No MayMove here or for the angular drag: damping slows a motion but cannot start one.
    if (_body) _body->SetLinearDamping(drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    _angularDrag = drag;
    if (_body) _body->SetAngularDamping(drag);
}

void Rigidbody2D::SetConstraints(int constraints) {
    _constraints = constraints;
    if (!_body) return;
    // A change of this flag makes Box2D zero the angular velocity and recompute the mass from the
    // shapes, so ApplyMass follows. Constraints of 5 (1 + 4) freeze x and the rotation.
    _body->SetFixedRotation((constraints & RigidbodyConstraints2D::FreezeRotation) != 0);
    ApplyMass();
    MayMove();
}

void Rigidbody2D::SetInterpolate(bool interpolate) {
    _interpolate = interpolate;
    // Works only after _interpolate is set, because ForgetStepStart returns early without it.
    // Otherwise the first blend would start from an old pose.
    ForgetStepStart();
    MayMove();
}

Vec2 Rigidbody2D::Velocity() const {
    if (!_body) return _stashedVelocity;
    b2Vec2 v = _body->GetLinearVelocity();
    return {v.x, v.y};
}

void Rigidbody2D::SetVelocity(Vec2 velocity) {
    // Without a body this is the value Velocity() returns and ApplySettings applies. With one, the
    // body's own velocity counts and OnDisable overwrites the stash.
    _stashedVelocity = velocity;
    if (_body) _body->SetLinearVelocity({velocity.x, velocity.y});
    MayMove();
}

float Rigidbody2D::AngularVelocity() const {
    return _body ? _body->GetAngularVelocity() * Math::RadToDeg : _stashedAngularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    _stashedAngularVelocity = degreesPerSecond;
    if (_body) _body->SetAngularVelocity(degreesPerSecond * Math::DegToRad);
    MayMove();
}

Vec2 Rigidbody2D::Position() const {
    if (!_body) return Object().Position().xy();
    b2Vec2 p = _body->GetPosition();
    return {p.x, p.y};
}

void Rigidbody2D::SetPosition(Vec2 position) {
    GameObject& object = Object();
    const uint64_t changesBefore = GameObject::PlacementChanges();
    // Body and object in step until now: only the position changes, the recorded angle and scale still hold.
    const bool inStep = _body && object.TransformVersion() == _syncedTransformVersion;
    // Moves the object in x and y and keeps its depth. The change count and inStep must be read
    // before this, as the move itself alters the transform version.
    object.SetPosition({position, object.Position().z});
    if (!_body) return;
    _body->SetTransform({position.x, position.y}, _body->GetAngle());
    if (inStep) {
        _syncedTransformVersion = object.TransformVersion();
        // Read back from the object instead of taken from the argument, because PullFromObject
        // compares exactly with what Position() returns.
        _syncedPosition = object.Position().xy();
    } else {
        CacheObjectPose();
    }
    ForgetStepStart();
    MayMove();
    _world->NoteMovedInStep(*this, changesBefore);
}

float Rigidbody2D::Rotation() const {
    return _body ? _body->GetAngle() * Math::RadToDeg : Object().EulerAngles().z;
}

void Rigidbody2D::SetRotation(float degrees) {
    Vec3 euler = Object().EulerAngles();
    Object().SetEulerAngles({euler.x, euler.y, degrees});
    if (!_body) return;
    _body->SetTransform(_body->GetPosition(), degrees * Math::DegToRad);
    CacheObjectPose();
    ForgetStepStart();
    MayMove();
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    // Without a body the force is dropped; unlike a velocity it is not stashed.
    if (!_body) return;
    // Box2D divides an impulse by the mass: 2 on a body of 4 kg adds 0.5 to the velocity at once.
    // The `true` wakes a sleeping body.
    if (mode == ForceMode2D::Impulse)
        _body->ApplyLinearImpulseToCenter({force.x, force.y}, true);
    else
        _body->ApplyForceToCenter({force.x, force.y}, true);
    MayMove();
}

void Rigidbody2D::MovePosition(Vec2 position) {
    // Only noted here. BeforeStep turns it into a velocity and PushToObject clears it; a second
    // call before the step replaces the first target.
    _moveTarget = position;
    MayMove();
}

// ---- Used by the world ----

void Rigidbody2D::ApplySettings() {
    // Needs _body to be set. The type goes first, because Box2D ignores velocities on a static
    // body and ApplyMass asks the body for its type. Fixing the rotation comes before the
    // velocities, since it zeroes the angular one.
    _body->SetType(ToBox2D(_bodyType));
    _body->SetGravityScale(_gravityScale);
    _body->SetLinearDamping(_linearDrag);
    _body->SetAngularDamping(_angularDrag);
    _body->SetFixedRotation((_constraints & RigidbodyConstraints2D::FreezeRotation) != 0);
    _body->SetLinearVelocity({_stashedVelocity.x, _stashedVelocity.y});
    _body->SetAngularVelocity(_stashedAngularVelocity * Math::DegToRad);
    ApplyMass();
    ForgetStepStart();
    MayMove();
}

// The authored mass wins over the shapes' areas; the shapes only place the centre and spread the inertia.
void Rigidbody2D::ApplyMass() {
    if (!_body || _body->GetType() != b2_dynamicBody) return;
    // Starts again from the shapes; without this, the inertia scaled by an earlier call would be
    // scaled once more.
    _body->ResetMassData();
    b2MassData data;
    _body->GetMassData(&data);
    float shapeMass = 0;
    for (b2Fixture* f = _body->GetFixtureList(); f; f = f->GetNext()) {
        b2MassData piece;
        f->GetMassData(&piece);
        shapeMass += piece.mass;
    }
    if (shapeMass > 0) {
        // Inertia grows in proportion to mass. Shapes weighing 4 with inertia 2 and an authored
        // mass of 1 give 2 * 1 / 4 = 0.5.
        data.I *= _mass / shapeMass;
    } else {
        // No shape has weight, as with triggers alone: the centre is the origin, and zero inertia
        // means that no torque turns the body.
        data.center.SetZero();
        data.I = 0;
    }
    data.mass = _mass;
    _body->SetMassData(&data);
    // A solid collider joined or left, or turned into a trigger or back.
    MayMove();
}

void Rigidbody2D::CacheObjectPose() {
    // Call this after writing to the object, so that PullFromObject does not take our own write
    // for a move by other code.
    _syncedTransformVersion = Object().TransformVersion();
    _syncedPosition = Object().Position().xy();
    _syncedDegrees = Object().EulerAngles().z;
    _syncedScale = Object().LossyScale();
}

void Rigidbody2D::PullFromObject() {
    uint64_t version = Object().TransformVersion();
    if (version == _syncedTransformVersion) return;
    // Noted even if the pose turns out equal, so the next call returns at the version check. A
    // move in z alone, for example, does not teleport the body.
    _syncedTransformVersion = version;
    Vec2 position = Object().Position().xy();
    float degrees = Object().EulerAngles().z;
    if (position == _syncedPosition && degrees == _syncedDegrees) return;
    _body->SetTransform({position.x, position.y}, degrees * Math::DegToRad);
    _syncedPosition = position;
    _syncedDegrees = degrees;
    ForgetStepStart();
    MayMove();
}

void Rigidbody2D::BeforeStep(float stepSeconds) {
    ForgetStepStart();
    // Most bodies of a stage (the rope's segments) are neither held on an axis nor moved to a target:
    // nothing else to prepare, and the pose before the step is not needed after it.
    const bool frozen = (_constraints & RigidbodyConstraints2D::FreezePosition) != 0;
    if (!frozen && !_moveTarget) return;
    b2Vec2 p = _body->GetPosition();
    _positionBeforeStep = {p.x, p.y};
    if (frozen) {
        b2Vec2 v = _body->GetLinearVelocity();
        if (_constraints & RigidbodyConstraints2D::FreezePositionX) v.x = 0;
        if (_constraints & RigidbodyConstraints2D::FreezePositionY) v.y = 0;
        _body->SetLinearVelocity(v);
    }
    if (!_moveTarget || _bodyType == BodyType::Static) return;
    // Saved after the frozen axes were zeroed, so PushToObject restores a velocity without them.
    _velocityBeforeMove = Velocity();
    // The speed that covers the distance in one step: from x = 1 to 1.5 in 0.02 s takes 25 units
    // per second. stepSeconds must not be zero.
    Vec2 needed = (*_moveTarget - _positionBeforeStep) / stepSeconds;
    _body->SetLinearVelocity({needed.x, needed.y});
}

void Rigidbody2D::PushToObject() {
    if (_moveTarget) {
        // The velocity made up for the move must not outlive the step. A kinematic body stops, a
        // dynamic one gets back what it had before, without what the step did to it.
        _body->SetLinearVelocity(
            _bodyType == BodyType::Kinematic ? b2Vec2_zero : b2Vec2{_velocityBeforeMove.x, _velocityBeforeMove.y});
        _moveTarget.reset();
    }
    b2Vec2 p = _body->GetPosition();
    // Frozen axes: whatever the solver did, the body stays put along them.
    if (_constraints & RigidbodyConstraints2D::FreezePosition) {
        b2Vec2 v = _body->GetLinearVelocity();
        // The comma joins both assignments under the `if`. A body held at x = 3 and pushed to 3.2
        // returns to 3 and loses its x velocity.
        if (_constraints & RigidbodyConstraints2D::FreezePositionX) p.x = _positionBeforeStep.x, v.x = 0;
        if (_constraints & RigidbodyConstraints2D::FreezePositionY) p.y = _positionBeforeStep.y, v.y = 0;
        _body->SetTransform(p, _body->GetAngle());
        _body->SetLinearVelocity(v);
    }
    float degrees = _body->GetAngle() * Math::RadToDeg;
    // A pose equal to the synced one leaves the object and its transform version alone.
    if (Vec2{p.x, p.y} == _syncedPosition && degrees == _syncedDegrees) return;
    GameObject& object = Object();
    object.SetPosition({p.x, p.y, object.Position().z});
    Vec3 euler = object.EulerAngles();
    if (euler.z != degrees) object.SetEulerAngles({euler.x, euler.y, degrees});
    CacheObjectPose();
}

void Rigidbody2D::MayMove() {
    // A listed body costs just this test. Without a world nothing happens; ApplySettings calls
    // this again for a new body.
    if (_world && !_inStepLoops) _world->KeepInStepLoops(*this);
}

bool Rigidbody2D::StillInSteps() const {
    if (_bodyType == BodyType::Static) return true;
    // Each of these is applied or written back by the step loops themselves.
    if (_moveTarget || _interpolate || (_constraints & RigidbodyConstraints2D::FreezePosition)) return false;
    // Exact zeros on purpose: however slow, a moving body still has to be written back.
    const b2Vec2 velocity = _body->GetLinearVelocity();
    if (velocity.x != 0 || velocity.y != 0 || _body->GetAngularVelocity() != 0) return false;
    if (_bodyType == BodyType::Kinematic) return true;
    // A dynamic body with no velocity stays exactly where it is unless gravity or a solid contact acts on
    // it: a trigger takes no impulses, and weighs nothing, so the body's centre is its origin.
    if (_body->GetGravityScale() != 0) return false;
    for (const b2Fixture* f = _body->GetFixtureList(); f; f = f->GetNext())
        if (!f->IsSensor()) return false;
    return true;
}

void Rigidbody2D::ForgetStepStart() {
    // Only interpolation reads the step's start, and SetInterpolate starts it afresh.
    if (!_body || !_interpolate) return;
    b2Vec2 p = _body->GetPosition();
    _stepStartPosition = {p.x, p.y};
    _stepStartDegrees = _body->GetAngle() * Math::RadToDeg;
}

void Rigidbody2D::Interpolate(float stepFraction) {
    if (!_interpolate || !_body || _bodyType == BodyType::Static) return;
    b2Vec2 p = _body->GetPosition();
    Vec2 position = Vec2::Lerp(_stepStartPosition, {p.x, p.y}, stepFraction);
    // Takes the shorter way round: from 350 to 10 degrees the difference of -340 becomes 20, so
    // halfway is 360 and not 180.
    float turn = std::remainder(_body->GetAngle() * Math::RadToDeg - _stepStartDegrees, 360.f);
    float degrees = _stepStartDegrees + turn * stepFraction;
    GameObject& object = Object();
    object.SetPosition({position, object.Position().z});
    Vec3 euler = object.EulerAngles();
    if (euler.z != degrees) object.SetEulerAngles({euler.x, euler.y, degrees});
    // Records the drawn pose as synced; otherwise PullFromObject would teleport the body to it.
    CacheObjectPose();
}
