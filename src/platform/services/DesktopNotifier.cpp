/*
 * Shows a reminder through the one means chosen at compile time: the browser, libnotify, or the
 * log alone. Show returns true only when the notification call succeeded; otherwise the reminder's
 * text goes to the log with the reason. With libnotify, the functions are bound once per process
 * at first use, and each notifier initialises the library on its first Show.
 */
#include "platform/services/DesktopNotifier.h"

#include "platform/Log.h"

#if defined(__EMSCRIPTEN__)
#include <emscripten.h>
#elif defined(PINROPE_HAVE_LIBNOTIFY)
#include "platform/LoadedLibrary.h"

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

// Nothing to prepare in the browser: the permission is looked up at every Show instead.
bool DesktopNotifier::EnsureInitialised() {
    return true;
}

// The browser's notifications, where the page may show them (the page asks at the player's first tap).
bool DesktopNotifier::Show(const std::string& title, const std::string& body) {
    // Yields 1 or 0 to C++. The permission is only read here, never requested, and the catch turns
    // a constructor that throws into a 0, so the reminder is logged.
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

namespace {

// libnotify is opened at run time (see LoadedLibrary.h), not linked: with GIO and GDK-Pixbuf it brings a
// dozen shared libraries that every start would otherwise map and relocate before main(), for a
// reminder shown only while the game is in the background.
struct NotifyLibrary {
    // decltype takes each signature from the headers without calling the function, so no link-time
    // reference to the library arises.
    decltype(&notify_init) init = nullptr;
    decltype(&notify_uninit) uninit = nullptr;
    decltype(&notify_notification_new) notificationNew = nullptr;
    decltype(&notify_notification_show) notificationShow = nullptr;
    decltype(&g_object_unref) objectUnref = nullptr;  // GLib's, reached through libnotify's own dependencies
    decltype(&g_error_free) errorFree = nullptr;
};

// The static initialiser runs once, so a failed load is remembered too and the library is not
// looked for again in this process. The result is either null or a table with every function
// bound, so callers check only the pointer.
const NotifyLibrary* Notify() {
    static const NotifyLibrary* const library = []() -> const NotifyLibrary* {
        // Static because the returned pointer is used long after this lambda has ended.
        static NotifyLibrary functions;
        std::string why;
        LoadedLibrary loaded = LoadedLibrary::Open("libnotify.so.4", why);
        bool bound =
            loaded && loaded.Bind(functions.init, "notify_init") && loaded.Bind(functions.uninit, "notify_uninit") &&
            loaded.Bind(functions.notificationNew, "notify_notification_new") &&
            loaded.Bind(functions.notificationShow, "notify_notification_show") &&
            loaded.Bind(functions.objectUnref, "g_object_unref") && loaded.Bind(functions.errorFree, "g_error_free");
        return bound ? &functions : nullptr;
    }();
    return library;
}

}  // namespace

DesktopNotifier::~DesktopNotifier() {
    // _initialised becomes true only through a non-null Notify(), so the pointer needs no check
    // here.
    if (_initialised) Notify()->uninit();
}

// A failed init leaves the flag false and is tried again at the next Show, unlike a failed load.
bool DesktopNotifier::EnsureInitialised() {
    if (!_initialised && Notify()) _initialised = Notify()->init(_appName.c_str());
    return _initialised;
}

bool DesktopNotifier::Show(const std::string& title, const std::string& body) {
    if (!EnsureInitialised()) {
        LogInstead(title, body, Notify() ? "libnotify could not be initialised" : "libnotify is not installed");
        return false;
    }
    const NotifyLibrary& notify = *Notify();
    // Drops our reference on both ways out, success and failure.
    std::unique_ptr<NotifyNotification, decltype(&g_object_unref)> notification(
        notify.notificationNew(title.c_str(), body.c_str(), nullptr), notify.objectUnref);
    GError* raw = nullptr;
    if (notify.notificationShow(notification.get(), &raw)) return true;
    // Takes ownership of the error that a failed show reports through raw; if none was set, the
    // log line says "unknown".
    std::unique_ptr<GError, decltype(&g_error_free)> error(raw, notify.errorFree);
    LogInstead(title, body, std::string("no notification daemon answered: ") + (error ? error->message : "unknown"));
    return false;
}

#else

DesktopNotifier::~DesktopNotifier() = default;

bool DesktopNotifier::EnsureInitialised() {
    return false;
}

// The text still reaches the log, and false tells the caller that nothing was shown.
bool DesktopNotifier::Show(const std::string& title, const std::string& body) {
    LogInstead(title, body, "this build has no desktop notifications");
    return false;
}

#endif
