#pragma once
// One reminder: how long after the app goes to the background it fires, and what it says. The
// subtitle is carried along for content that has one but is never shown.

#include "notifications/Timer.h"

#include <string>

class Fields;

namespace Orvo::HyperCasualGame::PushNotification {

class PushNotificationInfo {
public:
    PushNotificationInfo() = default;
    PushNotificationInfo(Orvo::Helper::Timer timer, std::string title, std::string body, std::string subtitle);

    const std::string& Title() const { return title; }
    const std::string& Body() const { return body; }
    const std::string& Subtitle() const { return subtitle; }
    // The delay in seconds (the timer's GetSeconds()).
    int Seconds() const { return timer.GetSeconds(); }

    // "timer", "title", "body", "subtitle".
    void Reflect(Fields& f);

private:
    Orvo::Helper::Timer timer;
    std::string title;
    std::string body;
    std::string subtitle;
};

}  // namespace Orvo::HyperCasualGame::PushNotification
