#pragma once
// Shows one notification on the desktop through libnotify when a notification daemon answers on the
// session bus (in the web build: the browser's Notification, when the page may show one); otherwise
// (no daemon, no session bus, no permission, or a build without libnotify) the notification is written
// to the log instead, so a reminder is never lost silently.

#include <string>

class DesktopNotifier {
public:
    explicit DesktopNotifier(std::string appName = "Pinrope");
    ~DesktopNotifier();
    DesktopNotifier(const DesktopNotifier&) = delete;
    DesktopNotifier& operator=(const DesktopNotifier&) = delete;

    // Returns true when a daemon took the notification, false when it was logged instead.
    bool Show(const std::string& title, const std::string& body);

private:
    // libnotify is set up on the first notification, so runs that never show one never touch D-Bus.
    bool EnsureInitialised();

    std::string _appName;
    bool _initialised = false;
};
