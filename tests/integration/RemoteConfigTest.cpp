// The remote configuration of this build: fetch of a document on a worker thread, activation persisted
// in save.db, getters; and the game's parsing of the stage order and the timing value.

#include "platform/Log.h"
#include "platform/services/RemoteConfigLocal.h"
#include "services/AdsShowTiming.h"
#include "services/RemoteConfigParser.h"
#include "support/SaveDbTest.h"

#include <gtest/gtest.h>

#include <atomic>
#include <fstream>

namespace {

// Supplies the two steps the tests repeat: putting a document where the settings point, and
// running a fetch to its end before anything is checked.
class RemoteConfigTest : public SaveDbTest {
protected:
    // The temporary stream closes at the end of its statement, so the text is fully written before
    // a fetch can read it. A second call replaces the earlier document.
    void UseDocument(const std::string& text) {
        std::ofstream(folder.File("remote.json")) << text;
        settings.Replace({{"remoteConfig", {{"source", folder.File("remote.json")}}}});
    }
    // Fetches and, when the fetch succeeded, activates; returns how the fetch ended.
    ServiceTaskOutcome FetchAndActivate(RemoteConfigLocal& remote) {
        // Atomic because the callback may run on the fetch's worker thread. It starts at -1, the
        // mark of a callback that has not run.
        std::atomic<int> outcome{-1};
        remote.FetchAsync(std::chrono::seconds(0), [&](ServiceTaskOutcome o) { outcome = static_cast<int>(o); });
        // Blocks until the fetch is over, which keeps the captured local valid for the callback
        // and makes the status and outcome below final.
        remote.WaitForFetches();
        if (remote.Info().lastFetchStatus == LastFetchStatus::Success) remote.ActivateAsync(nullptr);
        return static_cast<ServiceTaskOutcome>(outcome.load());
    }
};

TEST_F(RemoteConfigTest, ActivatedValuesOverrideTheDefaultsAndOutliveTheRun) {
    // The second value is itself JSON text inside a JSON string, so its quotes are escaped here
    // and come back unescaped from StringValue().
    UseDocument(R"({"show_ads_ab_test_timer_available": 90, "stage_select_ab_test_param": "{\"stagelist\":[2,1]}"})");
    {
        RemoteConfigLocal remote;
        remote.SetDefaultsAsync({{"show_ads_ab_test_timer_available", "0"}, {"playtime_ab_test_param", "0"}}, nullptr);
        EXPECT_EQ(remote.GetValue("show_ads_ab_test_timer_available").LongValue(), 0);
        EXPECT_EQ(FetchAndActivate(remote), ServiceTaskOutcome::Completed);
        // Once activated, the fetched values are what the getters see.
        EXPECT_EQ(remote.GetValue("show_ads_ab_test_timer_available").LongValue(), 90);
        EXPECT_EQ(remote.GetValue("stage_select_ab_test_param").StringValue(), R"({"stagelist":[2,1]})");
        // The document does not name this key, so activation leaves its default in force. A key
        // with neither a value nor a default reads as an empty string.
        EXPECT_EQ(remote.GetValue("playtime_ab_test_param").source, RemoteValueSource::Default);
        EXPECT_EQ(remote.GetValue("unknown").StringValue(), "");
    }
    Reopen();
    UseDocument("not json");  // this launch's fetch fails: the last activation stays in force
    // No defaults are set on this instance and its fetch fails, so the 90 read below can only come
    // from the activation stored by the first one.
    RemoteConfigLocal next;
    EXPECT_EQ(FetchAndActivate(next), ServiceTaskOutcome::Faulted);
    EXPECT_EQ(next.GetValue("show_ads_ab_test_timer_available").LongValue(), 90);
    EXPECT_EQ(next.GetValue("show_ads_ab_test_timer_available").source, RemoteValueSource::Remote);
}

TEST_F(RemoteConfigTest, AMissingOrInvalidDocumentIsAFailedFetch) {
    struct Case {
        const char* document;  // nullptr: no file
        const char* logged;
    };
    // The four failures are an absent file, an object cut off before its closing brace, valid JSON
    // that is an array, and an empty file. The last three share one log message.
    for (Case c :
         {Case{nullptr, "cannot be read"}, Case{"{\"show_ads_ab_test_timer_available\": 9", "not a JSON object"},
          Case{"[1, 2]", "not a JSON object"}, Case{"", "not a JSON object"}}) {
        SCOPED_TRACE(c.document ? c.document : "no file");
        if (c.document) {
            UseDocument(c.document);
        } else {
            settings.Replace({{"remoteConfig", {{"source", folder.File("absent.json")}}}});
        }
        RemoteConfigLocal remote;
        remote.SetDefaultsAsync({{"show_ads_ab_test_timer_available", "0"}}, nullptr);
        LogCapture log;
        EXPECT_EQ(FetchAndActivate(remote), ServiceTaskOutcome::Faulted);
        EXPECT_EQ(remote.Info().lastFetchStatus, LastFetchStatus::Failure);
        EXPECT_EQ(remote.Info().lastFetchFailureReason, FetchFailureReason::Error);
        EXPECT_TRUE(log.Contains(c.logged));
        // A failed fetch leaves the default in place, so the getter still answers 0 and not the 9
        // visible in the cut-off document.
        EXPECT_EQ(remote.GetValue("show_ads_ab_test_timer_available").LongValue(), 0);
    }
}

// The document comes from outside: one over its size limit is a failed fetch (never read whole), and of
// a good one only the keys the game reads are kept.
TEST_F(RemoteConfigTest, AnOversizedDocumentFailsAndUnknownKeysAreNotKept) {
    // The filler of 5000 characters alone exceeds the 4096 byte limit set below. The JSON is well
    // formed, so size is the only reason for the first fetch to fail.
    std::ofstream(folder.File("remote.json"))
        << R"({"show_ads_ab_test_timer_available": 30, "junk": ")" << std::string(5000, 'x') << R"("})";
    settings.Replace(
        {{"remoteConfig", {{"source", folder.File("remote.json")}, {"keys", {"show_ads_ab_test_timer_available"}}}},
         {"contentLimits", {{"remoteConfigBytes", 4096}}}});
    RemoteConfigLocal remote;
    LogCapture log;
    EXPECT_EQ(FetchAndActivate(remote), ServiceTaskOutcome::Faulted);
    EXPECT_TRUE(log.Contains("is larger than 4096 bytes"));

    // The same file and the same remote object are used again without the small limit, so the
    // fetch now succeeds, which also shows that settings are read at fetch time and not just at
    // construction.
    settings.Replace(
        {{"remoteConfig", {{"source", folder.File("remote.json")}, {"keys", {"show_ads_ab_test_timer_available"}}}}});
    EXPECT_EQ(FetchAndActivate(remote), ServiceTaskOutcome::Completed);
    EXPECT_EQ(remote.GetValue("show_ads_ab_test_timer_available").LongValue(), 30);
    // The document also holds junk, which is not in the configured keys; the single stored row
    // shows it was dropped before being saved.
    auto stored = Db().Query("SELECT key FROM remote_config");
    EXPECT_EQ(stored, (std::vector<std::vector<DbValue>>{{std::string("show_ads_ab_test_timer_available")}}));
}

TEST_F(RemoteConfigTest, TheShippedDocumentSetsTheInterstitialIntervalTo90) {
    settings.Replace(
        {{"remoteConfig", {{"source", std::string(PINROPE_SOURCE_DIR) + "/content/remote/remote_config.json"}}}});
    RemoteConfigLocal remote;
    EXPECT_EQ(FetchAndActivate(remote), ServiceTaskOutcome::Completed);
    EXPECT_EQ(remote.GetValue("show_ads_ab_test_timer_available").LongValue(), 90);
    // Static is the source reported when neither the activated document nor a default supplies the
    // key; this test sets no defaults.
    EXPECT_EQ(remote.GetValue("stage_select_ab_test_param").source, RemoteValueSource::Static);
}

TEST(RemoteConfigValueTest, IntegerReadingOfTexts) {
    struct Case {
        const char* text;
        int64_t value;
    };
    // The whole text has to be a number: 12abc gives 0, not 12. A fraction is cut off, so 90.7
    // gives 90, and 1e30, which does not fit 64 bits, gives 0 and is not clamped.
    for (Case c : {Case{"45", 45}, Case{"-3", -3}, Case{"90.7", 90}, Case{"", 0}, Case{"abc", 0}, Case{"12abc", 0},
                   Case{"true", 0}, Case{"1e30", 0}}) {
        EXPECT_EQ((RemoteConfigValue{c.text}.LongValue()), c.value) << c.text;
    }
}

TEST(RemoteConfigParserTest, StageOrderTexts) {
    struct Case {
        const char* text;
        std::optional<std::vector<int32_t>> list;
    };
    // An empty list and no list are different results: [] parses to an empty vector, while a
    // missing or malformed list gives nullopt. One bad element rejects the whole list, be it the
    // text x or 5000000000, which is above the int32_t maximum of 2147483647.
    const std::vector<Case> cases = {
        {R"({"stagelist":[3,1,2]})", std::vector<int32_t>{3, 1, 2}},
        {R"({"stagelist":[2,1],"other":true})", std::vector<int32_t>{2, 1}},
        {R"({"stagelist":[]})", std::vector<int32_t>{}},
        {"", std::nullopt},
        {"{}", std::nullopt},
        {R"({"StageList":[2,1]})", std::nullopt},  // the name is matched exactly
        {R"({"stagelist":[2,1)", std::nullopt},    // cut off
        {R"({"stagelist":"2,1"})", std::nullopt},
        {R"({"stagelist":[2,"x"]})", std::nullopt},
        {R"({"stagelist":[5000000000]})", std::nullopt},
        {"[1,2]", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(RemoteConfigParser::ToRemoteConfigObject(c.text).stagelist, c.list) << c.text;
}

TEST(RemoteConfigParserTest, TimingValues) {
    EXPECT_EQ(ToAdsShowTiming(1), AdsShowTiming::BeginResult_Int);
    EXPECT_EQ(ToAdsShowTiming(2), AdsShowTiming::AfterResult_Int);
    // Every value tried other than 1 and 2 maps to None. That includes 0, which is also what
    // LongValue() gives for empty or non-numeric text, so an unreadable setting ends up as None
    // too.
    for (int64_t other : {0, -1, 3, 5}) EXPECT_EQ(ToAdsShowTiming(other), AdsShowTiming::None) << other;
}

}  // namespace
