#include "platform/services/DesktopNotifier.h"

#include "platform/Log.h"

#ifdef PINROPE_HAVE_LIBNOTIFY
#include <libnotify/notify.h>

#include <memory>
#endif

namespace {

void LogInstead(const std::string& title, const std::string& body, const std::string& why) {
    Log::Info("Reminder \"" + title + "\": " + body + " (" + why + ")");
}

}  // namespace

DesktopNotifier::DesktopNotifier(std::string appName) : _appName(std::move(appName)) {}

#ifdef PINROPE_HAVE_LIBNOTIFY

DesktopNotifier::~DesktopNotifier() {
    if (_initialised) notify_uninit();
}

bool DesktopNotifier::EnsureInitialised() {
    if (!_initialised) _initialised = notify_init(_appName.c_str());
    return _initialised;
}

bool DesktopNotifier::Show(const std::string& title, const std::string& body) {
    if (!EnsureInitialised()) {
        LogInstead(title, body, "libnotify could not be initialised");
        return false;
    }
    std::unique_ptr<NotifyNotification, decltype(&g_object_unref)> notification(
        notify_notification_new(title.c_str(), body.c_str(), nullptr), g_object_unref);
    GError* raw = nullptr;
    if (notify_notification_show(notification.get(), &raw)) return true;
    std::unique_ptr<GError, decltype(&g_error_free)> error(raw, g_error_free);
    LogInstead(title, body, std::string("no notification daemon answered: ") + (error ? error->message : "unknown"));
    return false;
}

#else

DesktopNotifier::~DesktopNotifier() = default;

bool DesktopNotifier::EnsureInitialised() {
    return false;
}

bool DesktopNotifier::Show(const std::string& title, const std::string& body) {
    LogInstead(title, body, "this build has no desktop notifications");
    return false;
}

#endif
