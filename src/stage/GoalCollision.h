#pragma once
// The goal sensor: tells the stage controller when the hand ("hand" tag) arrives in the goal and leaves it.
// Solid and trigger contacts count alike, so a designer may give the goal either kind of collider.

#include "platform/Component.h"
#include "platform/Ref.h"

class StageManager;

class GoalCollision : public Component {
public:
    void Initialize(StageManager* stageManager);

    void OnCollisionEnter2D(const Contact& contact) override { Enter(contact); }
    void OnTriggerEnter2D(const Contact& contact) override { Enter(contact); }
    void OnCollisionExit2D(const Contact& contact) override { Exit(contact); }
    void OnTriggerExit2D(const Contact& contact) override { Exit(contact); }

private:
    void Enter(const Contact& contact);
    void Exit(const Contact& contact);

    Ref<StageManager> _stageManager;
};
