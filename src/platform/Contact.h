#pragma once
// What a physics contact callback receives. The collider classes live in platform/physics.

class GameObject;
class Collider2D;

struct Contact {
    GameObject* other = nullptr;          // the object of the other collider
    Collider2D* otherCollider = nullptr;  // the other collider
    Collider2D* collider = nullptr;       // this object's collider that takes part
};

// The six contact callbacks of a component, one bit each in a mask.
enum class ContactMessage : unsigned char {
    CollisionEnter,
    CollisionStay,
    CollisionExit,
    TriggerEnter,
    TriggerStay,
    TriggerExit
};
