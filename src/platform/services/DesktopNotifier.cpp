#include "platform/services/DesktopNotifier.h"

#include "platform/Log.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#elif defined(PINROPE_HAVE_LIBNOTIFY)
#include <libnotify/notify.h>

#include <memory>
#endif

namespace {

void LogInstead(const std::string& title, const std::string& body, const std::string& why) {
    Log::Info("Reminder \"" + title + "\": " + body + " (" + why + ")");
}

}  // namespace

DesktopNotifier::DesktopNotifier(std::string appName) : _appName(std::move(appName)) {}

#if defined(__EMSCRIPTEN__)

DesktopNotifier::~DesktopNotifier() = default;

bool DesktopNotifier::EnsureInitialised() {
    return true;
}

// The browser's notifications, where the page may show them (the page asks at the player's first tap).
bool DesktopNotifier::Show(const std::string& title, const std::string& body) {
    const int shown = EM_ASM_INT(
        {
            if (typeof Notification != 'function' || Notification.permission != 'granted') return 0;
            try {
                new Notification(UTF8ToString($0), {body : UTF8ToString($1)});
                return 1;
            } catch (e) {
                return 0;
            }
        },
        title.c_str(), body.c_str());
    if (!shown) LogInstead(title, body, "the browser does not show notifications for this page");
    return shown != 0;
}

#elif defined(PINROPE_HAVE_LIBNOTIFY)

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
