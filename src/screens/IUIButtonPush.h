#pragma once
// How an in-world button reports a press to the panel that owns it.

#include "screens/ButtonKind.h"

class IUIButtonPush {
public:
    virtual ~IUIButtonPush() = default;
    // True when the push started an action; the button then takes no further push until it is re-armed.
    virtual bool Push2dButton(ButtonKind kind) = 0;
};
