/*
 * Turns contacts on a wrappable object into requests for a new rope bend. Start registers the
 * object with the manager; later, collision and trigger callbacks both go through Hook, which
 * filters by tag and by the manager's drawing state before calling AddPoint.
 */
#include "rope/HookableCollision.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "rope/LineRenderingManager.h"

void HookableCollision::Reflect(Fields& f) {
    f("_lineRenderingManager", _lineRenderingManager);
    f("_hookableIndex", _hookableIndex);
    f("_parentObject", _parentObject);
    f("_relationalObjects", _relationalObjects);
}

void HookableCollision::Start() {
    if (auto* manager = _lineRenderingManager.Get()) manager->RegisterHookable(this);
}

bool HookableCollision::CatchesRope() const {
    LineRenderingManager* manager = _lineRenderingManager.Get();
    // The manager is tested first because the last condition dereferences it.
    return manager && IsActiveAndEnabled() && !Object().CompareTag("StartPoint") && !manager->IsCantDrawLine();
}

void HookableCollision::OnCollisionEnter2D(const Contact& contact) {
    Hook(contact, false);
}

void HookableCollision::OnTriggerEnter2D(const Contact& contact) {
    Hook(contact, true);
}

bool HookableCollision::Catches(const GameObject& other, bool isTrigger) const {
    if (other.CompareTag("hand") || other.CompareTag("Placement")) return false;
    // Only trigger contacts with "Fail" are refused; a solid collision with such an object can
    // still make a bend.
    if (isTrigger && other.CompareTag("Fail")) return false;
    // The anchor does not catch its own rope, and pins do not catch each other.
    if (other.CompareTag("Line") && Object().CompareTag("StartPoint")) return false;
    if (other.CompareTag("Pin") && Object().CompareTag("Pin")) return false;
    return true;
}

void HookableCollision::Hook(const Contact& contact, bool isTrigger) {
    LineRenderingManager* manager = _lineRenderingManager.Get();
    if (!contact.other || !manager || !Catches(*contact.other, isTrigger)) return;
    // While drawing is barred, a contact is dropped and not kept for later.
    if (manager->IsCantDrawLine()) return;
    manager->AddPoint(&Object(), _hookableIndex, Object().Name(), _parentObject.Get(), _relationalObjects);
}
