#pragma once
// A hazard sensor: every physics report of the hand ("Hand") or the rope ("Line") touching the hazard adds
// one to the stage's hazard count, and any such contact ending resets it, so only an unbroken touch of six
// reports fails the stage.

#include "platform/Component.h"
#include "platform/Ref.h"

class StageManager;

class FailCollisiton : public Component {
public:
    void Reflect(Fields& f) override;

    void OnCollisionEnter2D(const Contact& contact) override { Touch(contact); }
    void OnCollisionStay2D(const Contact& contact) override { Touch(contact); }
    void OnTriggerEnter2D(const Contact& contact) override { Touch(contact); }
    void OnTriggerStay2D(const Contact& contact) override { Touch(contact); }
    void OnCollisionExit2D(const Contact& contact) override { Leave(contact); }
    void OnTriggerExit2D(const Contact& contact) override { Leave(contact); }

private:
    void Touch(const Contact& contact);
    void Leave(const Contact& contact);

    Ref<StageManager> _stageManager;
};
