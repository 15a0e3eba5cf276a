#pragma once
// Marks the object that holds the main scene's screen canvas; nothing refers to it and it does nothing.

#include "platform/Component.h"

class UI2DManager : public Component {};
