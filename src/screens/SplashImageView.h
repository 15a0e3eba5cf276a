#pragma once
// Marks the splash image's object so that the registry can hand it out; it has no behaviour of its own.

#include "platform/Component.h"

class SplashImageView : public Component {};
