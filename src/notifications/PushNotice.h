#pragma once
// A marker component of the main scene's notification object; it has no behaviour.

#include "platform/Component.h"

namespace Orvo::HyperCasualGame::PushNotification {

class PushNotice : public Component {};

}  // namespace Orvo::HyperCasualGame::PushNotification
