#pragma once
// Registers Rigidbody2D, BoxCollider2D, CircleCollider2D, PolygonCollider2D and PickBox for scene content.

void RegisterPhysicsComponents();
