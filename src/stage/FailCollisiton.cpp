#include "stage/FailCollisiton.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "stage/StageManager.h"

namespace {
bool IsHandOrRope(const Contact& contact) {
    return contact.other && (contact.other->CompareTag("Hand") || contact.other->CompareTag("Line"));
}
}  // namespace

void FailCollisiton::Reflect(Fields& f) {
    f("_stageManager", _stageManager);
}

void FailCollisiton::Touch(const Contact& contact) {
    if (!IsHandOrRope(contact) || !_stageManager) return;
    _stageManager->AddFailCount();
}

void FailCollisiton::Leave(const Contact& contact) {
    // A hazard without a stage controller is a content fault; it must not take the game down when the
    // contact ends, so the end is ignored like the other reports.
    if (!IsHandOrRope(contact) || !_stageManager) return;
    _stageManager->ClearFailCount();
}
