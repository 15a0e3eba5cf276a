#pragma once
// A marker some stage objects carry; nothing looks it up.

#include "platform/Component.h"

class PinCollider : public Component {};
