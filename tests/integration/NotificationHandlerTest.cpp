// The reminder handler in a headless engine, loaded from scene JSON, with the real local notification
// service on a real save.db: channel at start, one row per reminder on pause, none after resume, and a
// due reminder presented while the app stays in the background.

#include "notifications/NotificationComponents.h"
#include "notifications/PushNotificationHandler.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/SceneLoader.h"
#include "platform/services/LocalNotifications.h"
#include "support/SaveDbTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>

namespace {

using namespace Orvo::HyperCasualGame::PushNotification;
using Orvo::HyperCasualGame::Firebase::PushNotificationHandlerUpdate;
using Clock = NotificationService::Clock;
using namespace std::chrono_literals;

// Frame time is separate from the clock the reminders are measured by: running frames doesn't
// bring a reminder closer, only adding to `now` does.
constexpr float kFrame = 1.f / 60.f;
// Both texts are matched against the captured log and are counted once per reminder, so a pause
// with two reminders gives 2.
const char* kQueued = "[info] Start notification queued.";
const char* kCancelled = "[info] Start notification cancelled.";

// The handler as the main scene authors it, with two reminders: 2 h 30 min and 1 day.
nlohmann::json HandlerScene(bool isLocalNotificationRun) {
    // The raw string is cut in two places so that the flag lands in the JSON as a bare true or
    // false, not as a quoted string. The second timer leaves out minutes and seconds; the rows
    // expected after a pause show that these count as zero.
    return nlohmann::json::parse(R"({"objects": [{"name": "PushNotification", "components": [
        {"type": "PushNotice"},
        {"type": "PushNotificationHandler", "isLocalNotificationRun": )" +
                                 std::string(isLocalNotificationRun ? "true" : "false") + R"(,
         "pushNotificationDefinition": {"notificationInfoList": [
            {"timer": {"seconds": 0, "minutes": 30, "hours": 2}, "title": "Soon", "body": "Pins wait", "subtitle": ""},
            {"timer": {"hours": 24}, "title": "Tomorrow", "body": "A new rope", "subtitle": "never shown"}
         ]}}
    ]}]})");
}

NotificationChannel ChannelNamed(const std::string& id) {
    NotificationChannel channel;
    channel.id = id;
    return channel;
}

// A stand-in that only records what the handler asked of the service.
class RecordingService : public NotificationService {
public:
    void RegisterChannel(const NotificationChannel& channel) override { channels.push_back(channel); }
    void Schedule(const std::string&, const std::string& title, const std::string&, Clock::time_point) override {
        scheduled.push_back(title);
    }
    void CancelAll() override { ++cancels; }
    // A fixed time is enough here, as the test that uses this service checks which calls arrive
    // and not when anything is due.
    Clock::time_point Now() const override { return Clock::time_point{}; }

    std::vector<NotificationChannel> channels;
    std::vector<std::string> scheduled;
    int cancels = 0;
};

// Runs the handler against a clock the test moves by hand. A test adds a service first, then loads
// the handler, whose start already calls that service, and then pauses, resumes or advances `now`
// and looks at the rows, the log or `presented`.
class NotificationHandlerTest : public SaveDbTest {
protected:
    // 2026-01-01T00:00:00Z, which is 09:00 in the fixed +9 h zone the tests run in, so a fire time written
    // in UTC instead of local time shows.
    static constexpr std::time_t kPauseEpoch = 1767225600;

    void SetUp() override {
        SaveDbTest::SetUp();
        // The value is copied into a string because the setenv below may invalidate the pointer
        // getenv returned.
        if (const char* tz = std::getenv("TZ")) _savedTz = tz;
        // POSIX offsets count westward, so "JST-9" is nine hours ahead of UTC. The C library picks
        // the change up at tzset.
        setenv("TZ", "JST-9", 1);
        tzset();
        RegisterNotificationComponents();
    }
    // Puts the process's time zone back, as it would otherwise leak into tests that run later. A
    // TZ that was not set is removed again, which is different from setting it to an empty string.
    void TearDown() override {
        if (_savedTz) {
            setenv("TZ", _savedTz->c_str(), 1);
        } else {
            unsetenv("TZ");
        }
        tzset();
        SaveDbTest::TearDown();
    }

    LocalNotifications& AddLocalService() {
        // Both callbacks refer to the fixture: the service reads the current value of `now` at
        // each call, so a test can move time after the service is added.
        auto service = std::make_unique<LocalNotifications>(
            [this] { return now; },
            [this](const std::string& title, const std::string& body) { presented.push_back(title + ": " + body); });
        // Taken before the move; ownership passes to the engine but the object stays where it is,
        // so the reference remains valid.
        LocalNotifications& ref = *service;
        engine.AddSystem<NotificationService>(std::move(service));
        return ref;
    }
    PushNotificationHandler& LoadHandler(bool isLocalNotificationRun) {
        auto roots = SceneLoader::LoadDocument(HandlerScene(isLocalNotificationRun), "main.json");
        engine.AddTree(roots.at(0), engine.ActiveScene(), nullptr);
        // Lets the handler start before the test goes on, so the channel registration and the
        // cancelling done at start are already over.
        Frames(2);
        return *roots.at(0)->GetComponent<PushNotificationHandler>();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(kFrame);
    }
    void Pause(bool paused) {
        engine.SetApplicationPaused(paused);
        Frames(1);
    }
    // Ordered by id, so the rows come in the order they were queued. Tests index the columns by
    // position: 3 is fire_at, 4 is shown.
    std::vector<std::vector<DbValue>> Rows() {
        return Db().Query("SELECT channel, title, body, fire_at, shown FROM notifications ORDER BY id");
    }
    static std::vector<DbValue> Row(const char* title, const char* body, const char* fireAt, int64_t shown) {
        return {std::string("channel_id"), std::string(title), std::string(body), std::string(fireAt), shown};
    }

    Clock::time_point now = Clock::from_time_t(kPauseEpoch);
    std::vector<std::string> presented;

private:
    // Empty when TZ was not set before the test.
    std::optional<std::string> _savedTz;
};

TEST_F(NotificationHandlerTest, StartRegistersTheReminderChannel) {
    LocalNotifications& service = AddLocalService();
    LoadHandler(true);

    const NotificationChannel* channel = service.FindChannel("channel_id");
    ASSERT_NE(channel, nullptr);
    EXPECT_EQ(channel->name, "Notification Channel");
    EXPECT_EQ(channel->description, "Reminder notifications");
    EXPECT_EQ(static_cast<int>(channel->importance), 3);
    EXPECT_FALSE(channel->showBadge);
    EXPECT_FALSE(channel->enableLights);
    EXPECT_FALSE(channel->enableVibration);
    EXPECT_FALSE(channel->canBypassDnd);
    EXPECT_TRUE(channel->vibrationPatternMs.empty());
    EXPECT_EQ(static_cast<int>(channel->lockScreenVisibility), 0);
}

TEST_F(NotificationHandlerTest, PauseQueuesEachReminderFromThePauseAndResumeCancelsThemAll) {
    AddLocalService();
    LoadHandler(true);
    // Begins after loading, so lines logged during the start are not counted.
    LogCapture log;

    Pause(true);
    EXPECT_EQ(log.Count(kQueued), 2);
    // The pause is at 09:00 local time: 2 h 30 min later is 11:30, and 24 h later is 09:00 the
    // next day. Written in UTC, the first would read 02:30.
    EXPECT_EQ(Rows(), (std::vector<std::vector<DbValue>>{Row("Soon", "Pins wait", "2026-01-01T11:30:00", 0),
                                                         Row("Tomorrow", "A new rope", "2026-01-02T09:00:00", 0)}));

    now += 10min;  // the resume is later than the pause: nothing is rescheduled from it
    Pause(false);
    EXPECT_EQ(log.Count(kCancelled), 2);
    // The capture still holds the lines from the pause, so an unchanged 2 means the resume queued
    // nothing.
    EXPECT_EQ(log.Count(kQueued), 2);
    EXPECT_TRUE(Rows().empty());
}

TEST_F(NotificationHandlerTest, DueReminderIsPresentedOnceWhileInTheBackground) {
    AddLocalService();
    LoadHandler(true);
    Pause(true);

    // One second short of the first reminder, 11:29:59 local time.
    now += 2h + 30min - 1s;
    Frames(3);
    EXPECT_TRUE(presented.empty());

    now += 1s;
    Frames(3);
    // More frames after the due time, to show that a reminder already presented is not presented
    // again.
    now += 5s;
    Frames(3);
    EXPECT_EQ(presented, std::vector<std::string>{"Soon: Pins wait"});
    auto rows = Rows();
    ASSERT_EQ(rows.size(), 2u);
    // A presented reminder keeps its row and is marked as shown; the one due the next day is still
    // unmarked.
    EXPECT_EQ(rows[0][4], DbValue(int64_t{1}));
    EXPECT_EQ(rows[1][4], DbValue(int64_t{0}));

    // Shown reminders stay until the next resume, which removes them too.
    Pause(false);
    EXPECT_TRUE(Rows().empty());
}

TEST_F(NotificationHandlerTest, DueReminderWaitsWhileTheAppIsInTheForeground) {
    LocalNotifications& service = AddLocalService();
    service.RegisterChannel(ChannelNamed("channel_id"));
    // Scheduled directly, without loading a handler, so no start or resume cancels it. It is an
    // hour overdue from the first frame, which leaves the foreground as the one thing holding it
    // back.
    service.Schedule("channel_id", "Past", "Due already", now - 1h);

    Frames(3);
    EXPECT_TRUE(presented.empty());
    engine.SetApplicationPaused(true);
    Frames(1);
    EXPECT_EQ(presented, std::vector<std::string>{"Past: Due already"});
}

TEST_F(NotificationHandlerTest, WhenOffPauseAndResumeLeaveTheServiceAlone) {
    auto recording = std::make_unique<RecordingService>();
    RecordingService& service = *recording;
    engine.AddSystem<NotificationService>(std::move(recording));
    LoadHandler(false);
    EXPECT_EQ(service.cancels, 1) << "a start in the foreground cancels an earlier run's reminders, switch or not";
    LogCapture log;

    Pause(true);
    Pause(false);

    // The channel is registered even with the switch off; scheduling and the cancelling on resume
    // are what the switch stops.
    ASSERT_EQ(service.channels.size(), 1u);
    EXPECT_EQ(service.channels[0].id, "channel_id");
    EXPECT_TRUE(service.scheduled.empty());
    EXPECT_EQ(service.cancels, 1);
    EXPECT_EQ(log.Count(kQueued), 0);
    EXPECT_EQ(log.Count(kCancelled), 0);
}

TEST_F(NotificationHandlerTest, RemoteUpdateTakesEffectAtTheNextPause) {
    AddLocalService();
    PushNotificationHandler& handler = LoadHandler(false);
    auto oneReminder =
        PushNotificationHandler::StringToDefinition(R"({"notificationInfoList": [{"timer": {"minutes": 5}}]})");

    handler.RCUpdate(PushNotificationHandlerUpdate(true, oneReminder));
    EXPECT_TRUE(handler.IsLocalNotificationRun());
    Pause(true);
    auto rows = Rows();
    // One row, not two: the update replaced the scene's list as well as turning the switch on.
    // Five minutes after the 09:00 pause gives 09:05.
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0][3], DbValue(std::string("2026-01-01T09:05:00")));

    // An empty list schedules nothing and cancels nothing.
    handler.RCUpdate(PushNotificationHandlerUpdate(true, {}));
    LogCapture log;
    Pause(false);
    // The row left is the five-minute reminder queued before the list was emptied.
    EXPECT_EQ(Rows().size(), 1u);
    EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
