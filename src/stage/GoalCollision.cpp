/*
 * Filters contacts down to the hand and passes its coming and going to the stage controller.
 */
#include "stage/GoalCollision.h"

#include "platform/GameObject.h"
#include "stage/StageManager.h"

namespace {
bool IsHand(const Contact& contact) {
    return contact.other && contact.other->CompareTag("hand");
}
}  // namespace

void GoalCollision::Initialize(StageManager* stageManager) {
    _stageManager = stageManager;
}

void GoalCollision::Enter(const Contact& contact) {
    if (!IsHand(contact) || !_stageManager) return;
    // Not awaited: the task waits on over later frames, while Exit calls it off.
    _stageManager->ReachingTheGoal().Forget();
}

void GoalCollision::Exit(const Contact& contact) {
    if (!IsHand(contact) || !_stageManager) return;
    _stageManager->StopReachingTheGoal();
}
