// The local notification service on its own: the stored table as tools read it, channels it does not
// know, and the desktop display falling back to the log when no notification daemon answers.

#include "platform/Log.h"
#include "platform/services/DesktopNotifier.h"
#include "platform/services/LocalNotifications.h"
#include "support/SaveDbTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

namespace {

using Clock = NotificationService::Clock;

// Exercises a notification service through the database rows it leaves and the callback given to
// its constructor, and a desktop notifier through its return value and log lines. The service
// tests reach the fixture's database with plain SQL, so they can read or alter rows behind the
// service's back. ChannelNamed sets nothing but the id, and that id must be registered before
// Schedule accepts it. The notifier test needs no database but changes a process-wide environment
// variable, which it puts back afterwards.
NotificationChannel ChannelNamed(const std::string& id) {
    NotificationChannel channel;
    channel.id = id;
    return channel;
}

class NotificationServiceTest : public SaveDbTest {};

TEST_F(NotificationServiceTest, TableHasTheDocumentedColumns) {
    LocalNotifications service;
    service.CancelAll();

    // SQLite returns no rows here for a table that does not exist, so the table must have been
    // created by now. Ordering by cid makes the column order part of the check.
    auto columns = Db().Query("SELECT name, type, pk FROM pragma_table_info('notifications') ORDER BY cid");
    std::vector<std::vector<DbValue>> expected = {
        {std::string("id"), std::string("INTEGER"), int64_t{1}},
        {std::string("channel"), std::string("TEXT"), int64_t{0}},
        {std::string("title"), std::string("TEXT"), int64_t{0}},
        {std::string("body"), std::string("TEXT"), int64_t{0}},
        {std::string("fire_at"), std::string("TEXT"), int64_t{0}},
        {std::string("shown"), std::string("INTEGER"), int64_t{0}},
    };
    EXPECT_EQ(columns, expected);
}

TEST_F(NotificationServiceTest, ScheduledRowsSurviveARestartAndAnUnknownChannelIsDropped) {
    {
        // The inner scope destroys the service before Reopen, so the row can only come from
        // storage.
        LocalNotifications service;
        service.RegisterChannel(ChannelNamed("channel_id"));
        LogCapture log;
        service.Schedule("other", "Lost", "x", Clock::now());
        EXPECT_TRUE(log.Contains("no channel \"other\" is registered"));
        service.Schedule("channel_id", "Kept", "y", Clock::now());
    }
    Reopen();
    auto rows = Db().Query("SELECT title, shown FROM notifications");
    EXPECT_EQ(rows, (std::vector<std::vector<DbValue>>{{std::string("Kept"), int64_t{0}}}));
}

TEST_F(NotificationServiceTest, ARowWithoutTextsIsShownWithWhatItHasWhileInTheBackground) {
    std::vector<std::pair<std::string, std::string>> shown;
    LocalNotifications service(
        {}, [&](const std::string& title, const std::string& body) { shown.emplace_back(title, body); });
    service.RegisterChannel(ChannelNamed("channel_id"));
    // A fire time one minute in the past is due at the first poll, with no waiting.
    service.Schedule("channel_id", "Kept", "y", Clock::now() - std::chrono::minutes(1));
    // The column's TEXT affinity turns the number 42 into the text "42", while NULL stays NULL and
    // has to come out as an empty title.
    Db().Execute("UPDATE notifications SET title = NULL, body = 42");

    service.OnApplicationPause(true);
    service.PollInput();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], std::make_pair(std::string(), std::string("42")));
}

TEST(DesktopNotifierTest, WithoutANotificationDaemonTheReminderIsLogged) {
    std::optional<std::string> saved;
    // Copied into a string because setenv may invalidate the pointer from getenv; the optional
    // keeps "not set" apart from "set but empty".
    if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS")) saved = address;
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/pinrope-test-bus", 1);
    LogCapture log;
    bool shown = false;
    {
        DesktopNotifier notifier;
        shown = notifier.Show("Come back", "The pins miss you");
    }
    if (saved) {
        setenv("DBUS_SESSION_BUS_ADDRESS", saved->c_str(), 1);
    } else {
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    }
    EXPECT_FALSE(shown);
    EXPECT_TRUE(log.Contains("[info] Reminder \"Come back\": The pins miss you ("))
        << ::testing::PrintToString(log.Lines());
}

}  // namespace
