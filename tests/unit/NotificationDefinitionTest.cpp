// Reminder records: the timer's carrying of overflowing parts, and reading a definition from its JSON form.

#include "notifications/PushNotificationHandler.h"
#include "notifications/Timer.h"
#include "platform/ContentError.h"

#include <gtest/gtest.h>

using Orvo::Helper::Timer;
using Orvo::HyperCasualGame::PushNotification::PushNotificationHandler;
using Orvo::HyperCasualGame::PushNotification::PushNotificationInfo;

// Seconds carry into minutes before minutes carry into hours, so a minute gained from the seconds
// can itself complete an hour.
TEST(NotificationTimerTest, ConstructorCarriesOverflowIntoTheNextPart) {
    struct Case {
        int seconds, minutes, hours;
        int wantSeconds, wantMinutes, wantHours;
    };
    // The last two rows carry more than one unit at once: 7322 s is 122 min 2 s, then 2 h 2 min 2
    // s, and 125 min adds 2 h to the 1 h given, leaving 5 min.
    const Case cases[] = {
        {130, 59, 0, 10, 1, 1},  // 130 s -> 2 min 10 s, then 61 min -> 1 h 1 min
        {59, 59, 0, 59, 59, 0},  // nothing to carry
        {60, 0, 0, 0, 1, 0},    {0, 60, 0, 0, 0, 1}, {7322, 0, 0, 2, 2, 2}, {0, 125, 1, 0, 5, 3},
    };
    for (const Case& c : cases) {
        Timer timer(c.seconds, c.minutes, c.hours);
        SCOPED_TRACE(::testing::Message() << "Timer(" << c.seconds << ", " << c.minutes << ", " << c.hours << ")");
        EXPECT_EQ(timer.Seconds(), c.wantSeconds);
        EXPECT_EQ(timer.Minutes(), c.wantMinutes);
        EXPECT_EQ(timer.Hours(), c.wantHours);
        // The expected total comes from the raw arguments, so carrying may move time between parts
        // but must not change the delay: 130 s and 59 min stay 3670 s.
        EXPECT_EQ(timer.GetSeconds(), c.seconds + 60 * c.minutes + 3600 * c.hours);
    }
}

TEST(NotificationTimerTest, ReminderDelayIsTheTimersTotal) {
    // Timer takes seconds first, then minutes and hours: 30 * 60 + 2 * 3600 = 9000.
    PushNotificationInfo info(Timer(0, 30, 2), "Title", "Body", "Sub");
    EXPECT_EQ(info.Seconds(), 9000);
    EXPECT_EQ(info.Title(), "Title");
    EXPECT_EQ(info.Body(), "Body");
    EXPECT_EQ(info.Subtitle(), "Sub");
}

TEST(NotificationDefinitionTest, EmptyOrMissingListGivesNoReminders) {
    for (const char* text : {R"({"notificationInfoList": []})", "{}"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(PushNotificationHandler::StringToDefinition(text).NotificationInfoList().empty());
    }
}

TEST(NotificationDefinitionTest, ReadsRemindersInOrderAndKeepsAuthoredTimerParts) {
    auto definition = PushNotificationHandler::StringToDefinition(R"({"notificationInfoList": [
        {"timer": {"seconds": 90, "hours": 1}, "title": "First", "body": "Come back", "subtitle": "s"},
        {"title": "Second"}
    ]})");
    const auto& list = definition.NotificationInfoList();
    // A wrong size must end the test here, since the checks below index both entries.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].Title(), "First");
    EXPECT_EQ(list[0].Body(), "Come back");
    EXPECT_EQ(list[0].Subtitle(), "s");
    EXPECT_EQ(list[0].Seconds(), 3690);  // 90 s are not carried into minutes, the sum is the same
    EXPECT_EQ(list[1].Title(), "Second");
    // Fields left out of an entry are no error: the text reads as empty and the missing timer
    // counts as 0 seconds.
    EXPECT_EQ(list[1].Body(), "");
    EXPECT_EQ(list[1].Seconds(), 0);
}

TEST(NotificationDefinitionTest, MalformedTextIsAContentErrorNamingTheFault) {
    struct Case {
        const char* text;
        const char* fault;
    };
    // "[1, 2]" parses as JSON, so it reaches the separate check for an object. A misspelled key
    // such as "titel" is refused, although leaving "title" out is allowed.
    const Case cases[] = {
        {"not json", "not JSON"},
        {"[1, 2]", "expected a JSON object"},
        {R"({"notificationInfoList": {}})", "notificationInfoList: expected an array"},
        {R"({"notificationInfoList": [{"timer": {"hours": "two"}}]})", "hours: expected a number"},
        {R"({"notificationInfoList": [{"titel": "x"}]})", "titel: unknown field"},
        {R"({"reminders": []})", "reminders: unknown field"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            PushNotificationHandler::StringToDefinition(c.text);
            // ADD_FAILURE records the failure without leaving the loop, so the remaining cases
            // still run.
            ADD_FAILURE() << "no error";
        } catch (const ContentError& error) {
            // Only a part of the message is compared, so the text around the fault can change
            // freely.
            EXPECT_NE(std::string(error.what()).find(c.fault), std::string::npos) << error.what();
        }
    }
}
