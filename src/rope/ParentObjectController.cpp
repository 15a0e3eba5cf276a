/*
 * Sets the sprite from a set of hookable numbers; a number added twice is held once, so one
 * removal drops it.
 */
#include "rope/ParentObjectController.h"

#include "platform/Fields.h"
#include "platform/render/SpriteRenderer.h"

void ParentObjectController::Reflect(Fields& f) {
    f("_renderer", _renderer);
    f("_sprite", _sprite);
    f("_spriteWithFrame", _spriteWithFrame);
}

void ParentObjectController::AddPinNo(int no) {
    _pinNoSet.insert(no);
    if (_renderer && !_pinNoSet.empty() && !_spriteWithFrame.empty()) _renderer->SetSprite(_spriteWithFrame);
}

void ParentObjectController::RemovePinNo(int no) {
    _pinNoSet.erase(no);
    // With 3 and 5 in the set, removing 3 keeps the frame and removing 5 then ends it.
    if (_renderer && _pinNoSet.empty()) _renderer->SetSprite(_sprite);
}

void ParentObjectController::ClearWhiteFrame() {
    if (_renderer) _renderer->SetSprite(_sprite);
}
