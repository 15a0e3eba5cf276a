#pragma once
// How an in-world button reports a press to the panel that owns it.

#include "screens/ButtonKind.h"

class IUIButtonPush {
public:
    virtual ~IUIButtonPush() = default;
    virtual void Push2dButton(ButtonKind kind) = 0;
};
