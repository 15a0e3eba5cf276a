#pragma once
// Swaps _beginObject for _afterObject the first time an object tagged "Hand" or "Line" touches it
// (collision or trigger), and sets the new object moving when it carries a PositionMoveGimmick. Stays
// armed, logging each qualifying touch, until both objects are assigned; spent after the switch.

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

#include <string_view>

class SwitchObjectController : public Component {
public:
    bool isTransfomed = false;  // the switch has happened

    void Reflect(Fields& f) override;
    void Start() override;
    void OnCollisionEnter2D(const Contact& contact) override;
    void OnTriggerEnter2D(const Contact& contact) override;

private:
    // `kind` is "Collision" or "Trigger", for the log line.
    void TrySwitch(const Contact& contact, std::string_view kind);

    Ref<GameObject> _beginObject;
    Ref<GameObject> _afterObject;
};
