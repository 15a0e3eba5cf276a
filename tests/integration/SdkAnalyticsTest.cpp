// The analytics reports of SdkManager and the adapter's revenue reports, read back from a real save.db.

#include "platform/services/AnalyticsOutbox.h"
#include "support/SaveDbTest.h"
#include "support/SdkTestRig.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace {

// Drives the stage, advertising and revenue reports and then reads the analytics table back
// through SQL, so the checks cover stored rows rather than calls. The SdkAnalyticsTest cases build
// a rig on the fixture's engine and add an AnalyticsOutbox before the first report is sent. Rows()
// condenses the table to one text per row for checks of order and count, while ParamsOf() parses
// the JSON stored under one event name. The last test needs no rig: it logs straight into an
// outbox to check its row limit.
class SdkAnalyticsTest : public SaveDbTest {
protected:
    // (service, name, status or "NULL") of every row, in order.
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (const auto& row : Db().Query("SELECT service, name, status FROM analytics ORDER BY id")) {
            // A NULL status holds no string, so get_if returns a null pointer and the text "NULL"
            // stands in. Service and name are read with std::get, which throws if either is not
            // text.
            const auto* status = std::get_if<std::string>(&row[2]);
            rows.push_back(std::get<std::string>(row[0]) + " " + std::get<std::string>(row[1]) + " " +
                           (status ? *status : "NULL"));
        }
        return rows;
    }
    // Parses one document per matching row, oldest first, and returns an empty vector when no row
    // has the name. ordered_json keeps the keys in their stored order, so a test can compare
    // dump() literally; the plain json type would sort them.
    std::vector<nlohmann::ordered_json> ParamsOf(const std::string& name) {
        std::vector<nlohmann::ordered_json> params;
        for (const auto& row : Db().Query("SELECT params FROM analytics WHERE name = ?1 ORDER BY id", {name}))
            params.push_back(nlohmann::ordered_json::parse(std::get<std::string>(row[0])));
        return params;
    }
};

TEST_F(SdkAnalyticsTest, AStageFailedThreeTimesReportsOneFailToEachService) {
    SdkTestRig rig(engine);
    rig.engine.AddSystem(std::make_unique<AnalyticsOutbox>());
    SdkManager& sdk = *rig.sdk;
    sdk.ClearFlagForStage();
    sdk.GameAnalyticsStartStage(7);
    sdk.SendFirebaseStageStart(7);
    for (int fail = 0; fail < 3; ++fail) {
        sdk.GameAnalyticsStageFail(7);
        sdk.SendFirebaseStageFail(7);
    }
    sdk.GameAnalyticsCompleteStage(7);
    sdk.SendFirebaseStageClear(7);
    Reopen();
    // The loop makes six fail calls, yet one fail row per service is expected. Only progression
    // rows carry a status, and a clear writes two events, one without the stage number and one
    // with it.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"progression Stage007 start", "events StageStart007 NULL",
                                                "progression Stage007 fail", "events StageFail007 NULL",
                                                "progression Stage007 complete", "events StageClear NULL",
                                                "events StageClear007 NULL"}));
    // An event without parameters stores an empty object, not NULL, which ParamsOf could not read
    // as text.
    EXPECT_EQ(ParamsOf("StageClear007")[0].dump(), "{}");

    // The next stage start re-arms both fail reports.
    sdk.ClearFlagForStage();
    sdk.GameAnalyticsStageFail(7);
    sdk.SendFirebaseStageFail(7);
    // Seven rows from before plus one new fail for each service; with the flags still set it would
    // stay at seven.
    EXPECT_EQ(Rows().size(), 9u);
}

TEST_F(SdkAnalyticsTest, NumbersAreWrittenWithAtLeastThreeDigits) {
    SdkTestRig rig(engine);
    rig.engine.AddSystem(std::make_unique<AnalyticsOutbox>());
    rig.sdk->GameAnalyticsStartStage(1000);
    rig.sdk->SendFirebaseStageStart(1000);
    rig.sdk->SendFirebaseShowAds(1);
    rig.sdk->SendFirebaseShowRewardAds(2);
    rig.sdk->SendFirebaseStageStart(42);
    // Three digits are a minimum, not a limit: 42 becomes 042, while 1000 keeps its four digits.
    EXPECT_EQ(Rows(), (std::vector<std::string>{"progression Stage1000 start", "events StageStart1000 NULL",
                                                "events Int_Impression NULL", "events Int_Impression001 NULL",
                                                "events Rwd_Impression002 NULL", "events StageStart042 NULL"}));
}

TEST_F(SdkAnalyticsTest, EveryImpressionCarriesItsRevenueInSevenTextParameters) {
    SdkTestRig rig(engine);
    rig.engine.AddSystem(std::make_unique<AnalyticsOutbox>());
    rig.adapter->Initialize("3f2e00e6b", rig.sdk);
    // An interstitial that opens reports twice: at opening without placement and format, then at success.
    rig.ads.RaiseNow(AdEventKind::InterstitialOpened);
    rig.ads.RaiseNow(AdEventKind::InterstitialShowSucceeded);
    rig.ads.RaiseNow(AdEventKind::RewardedVideoOpened);
    rig.ads.RaiseNow(AdEventKind::BannerScreenPresented);
    auto params = ParamsOf("ad_impression");
    // Stops the test on a wrong count, because the checks below index rows 0 to 3.
    ASSERT_EQ(params.size(), 4u);
    // Comparing the whole dump also fixes the key order and shows that the revenue is the quoted
    // text "0.5", not a JSON number.
    EXPECT_EQ(params[0].dump(),
              R"({"ad_platform":"ironSource","ad_source":"fake","ad_unit_name":"interstitial","ad_placement":"",)"
              R"("ad_format":"","value":"0.5","currency":"USD"})");
    EXPECT_EQ(params[1]["ad_placement"], "InterstitialAd");
    EXPECT_EQ(params[1]["ad_format"], "interstitial");
    EXPECT_EQ(params[2]["ad_unit_name"], "fake_instance");  // rewarded videos name the instance
    EXPECT_EQ(params[2]["ad_placement"], "RewardedVideoAd");
    EXPECT_EQ(params[3]["ad_placement"], "BannerAd");
}

TEST_F(SdkAnalyticsTest, AMissingRevenueIsAnEmptyText) {
    SdkTestRig rig(engine);
    rig.engine.AddSystem(std::make_unique<AnalyticsOutbox>());
    rig.adapter->Initialize("3f2e00e6b", rig.sdk);
    rig.ads.RaiseNow({AdEventKind::InterstitialShowSucceeded, {"interstitial", "fake", "i", std::nullopt}, {}});
    auto params = ParamsOf("ad_impression");
    ASSERT_EQ(params.size(), 1u);
    // An absent key would fail here too: operator[] would insert a null, which does not equal an
    // empty text.
    EXPECT_EQ(params[0]["value"], "");
}

}  // namespace

namespace {

class AnalyticsOutboxTest : public SaveDbTest {};

// An outbox that nobody drains keeps only the newest rows.
TEST_F(AnalyticsOutboxTest, KeepsOnlyTheNewestRowsOfItsLimit) {
    settings.Replace({{"analytics", {{"maxRows", 3}}}});
    AnalyticsOutbox outbox;
    for (int i = 1; i <= 8; ++i) outbox.LogEvent("Event" + std::to_string(i));
    auto rows = Db().Query("SELECT name FROM analytics ORDER BY id");
    // With a limit of 3, eight events leave 6, 7 and 8, still in ascending id order.
    std::vector<std::vector<DbValue>> newest = {
        {std::string("Event6")}, {std::string("Event7")}, {std::string("Event8")}};
    EXPECT_EQ(rows, newest);
}

}  // namespace
