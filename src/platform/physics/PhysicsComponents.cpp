/*
 * Ties each physics component type to the string name it is registered under, all in one call that
 * needs no engine or physics world.
 */
#include "platform/physics/PhysicsComponents.h"

#include "platform/ComponentRegistry.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PickBox.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

void RegisterPhysicsComponents() {
    ComponentRegistry::Register<Rigidbody2D>("Rigidbody2D");
    ComponentRegistry::Register<BoxCollider2D>("BoxCollider2D");
    ComponentRegistry::Register<CircleCollider2D>("CircleCollider2D");
    ComponentRegistry::Register<PolygonCollider2D>("PolygonCollider2D");
    // The world makes no Box2D body or fixture for a pick box; it keeps them in a separate list
    // that PickAll tests against a 3D ray.
    ComponentRegistry::Register<PickBox>("PickBox");
}
