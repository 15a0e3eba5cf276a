/*
 * Passes the hand's contacts with "Placement" objects to LineRenderingManager as one flag and one
 * object, and plays the hand's part in the end of a stage. Both contact callbacks do nothing
 * without a manager.
 */
#include "rope/Hand.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Tween.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "rope/LineRenderingManager.h"

namespace {
bool IsObstacle(const Contact& contact) {
    return contact.other && contact.other->CompareTag("Placement");
}
}  // namespace

void Hand::Reflect(Fields& f) {
    f("_lineRenderingManager", _lineRenderingManager);
    f("_childObjSpriteRenderer", _childObjSpriteRenderer);
    f("_spriteChangeOn", _spriteChangeOn);
    f("_changeSizeVec", _changeSizeVec);
}

void Hand::OnCollisionEnter2D(const Contact& contact) {
    LineRenderingManager* manager = _lineRenderingManager.Get();
    if (!IsObstacle(contact) || !manager) return;
    manager->IsOnCollision = true;
    // Only one obstacle is remembered: a second contact replaces the first.
    manager->collisionObj = contact.other;
}

void Hand::OnCollisionExit2D(const Contact& contact) {
    LineRenderingManager* manager = _lineRenderingManager.Get();
    // Leaving any obstacle clears the flag, even while another is still touched.
    if (!IsObstacle(contact) || !manager) return;
    manager->IsOnCollision = false;
    manager->collisionObj = nullptr;
}

Task<void> Hand::ChangeHandSizeAsync() {
    SpriteRenderer* sprite = _childObjSpriteRenderer.Get();
    if (!sprite) co_return;
    co_await Tweens::Scale(sprite->Object(), _changeSizeVec, SizeUpSeconds);
    // The renderer may have gone during the scale tween, so the Ref is tested again before the raw
    // pointer is used.
    if (!_childObjSpriteRenderer) co_return;
    sprite->SetSprite(_spriteChangeOn);
    co_await Delay(HoldAfterSizeUpMs, DestroyToken());
}

void Hand::StageEnd() {
    // As a trigger the circle still reports overlaps but no longer blocks or pushes other bodies.
    if (auto* circle = Object().GetComponent<CircleCollider2D>()) circle->SetIsTrigger(true);
}
