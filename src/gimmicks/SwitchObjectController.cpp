/*
 * Sends collisions and triggers through one check, TrySwitch, so that whichever comes first
 * performs the swap and isTransfomed blocks the other. A contact counts only when it carries an
 * object with an accepted tag.
 */
#include "gimmicks/SwitchObjectController.h"

#include "gimmicks/PositionMoveGimmick.h"
#include "platform/Fields.h"
#include "platform/Log.h"

#include <string>

void SwitchObjectController::Reflect(Fields& f) {
    f("_beginObject", _beginObject);
    f("_afterObject", _afterObject);
}

void SwitchObjectController::Start() {
    isTransfomed = false;
}

void SwitchObjectController::OnCollisionEnter2D(const Contact& contact) {
    TrySwitch(contact, "Collision");
}

void SwitchObjectController::OnTriggerEnter2D(const Contact& contact) {
    TrySwitch(contact, "Trigger");
}

void SwitchObjectController::TrySwitch(const Contact& contact, std::string_view kind) {
    if (isTransfomed || !contact.other) return;
    if (!contact.other->CompareTag("Hand") && !contact.other->CompareTag("Line")) return;
    Log::Info("Enter TransForm " + std::string(kind) + " name = " + Object().Name() +
              ", enter colieder name = " + contact.other->Name());
    if (!_beginObject || !_afterObject) return;
    _beginObject->SetActive(false);
    _afterObject->SetActive(true);
    // Runs after the activation above, possibly before the mover's own Start; StartMove prepares
    // its duration and token itself, so that order works. An _afterObject without a mover is
    // simply shown.
    if (auto* mover = _afterObject->GetComponent<PositionMoveGimmick>()) mover->StartMove();
    isTransfomed = true;
}
