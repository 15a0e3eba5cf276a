// The switch to the room scene and back inside the real game: the stage is hidden and comes back exactly
// as it was left, and the HUD shows the money left after a purchase made with real taps in the room.

#include "game/GameManager.h"
#include "game/SceneStateManager.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/ui/Widget.h"
#include "room/DataRoom.h"
#include "room/Room.h"
#include "room/SaveRoom.h"
#include "room/SelectItem.h"
#include "room/UIRoomController.h"
#include "stage/StageManager.h"
#include "support/GameHarness.h"

#include <gtest/gtest.h>

namespace {

// What "the stage exactly as it was" means here: the same object, the hand where it was, the rope with
// the same points, the stage's own state.
struct StageSnapshot {
    uint64_t objectId = 0;
    Vec3 hand;
    std::vector<Vec3> rope;
    int failCount = 0;
    bool waitingInGoal = false;
    bool active = false;

    static StageSnapshot Of(GameHarness& game) {
        StageManager& stage = *game.Stage();
        StageSnapshot shot;
        shot.objectId = stage.Object().Id();
        shot.hand = game.FindInStage("Hand")->Position();
        shot.rope = game.FindInStage("Rope")->GetComponent<LineRenderer>()->Positions();
        shot.failCount = stage.FailCollisionEnterCount();
        shot.waitingInGoal = stage.IsWaitGoalReached();
        shot.active = stage.Object().ActiveInHierarchy();
        return shot;
    }
};

TEST(RoomSwitchTest, LeavingTheRoomRestoresTheStageAndTheHudShowsTheMoneyLeft) {
    GameHarness game;
    SaveRoom::SetMoney(500);
    ASSERT_TRUE(game.StartFromTitle());
    EXPECT_EQ(game.TextOf("Canvas/InGameUI/Money/Amount"), "500");

    // Leave the stage in a state of its own: the hand dragged aside (the rope follows) and let go.
    ASSERT_TRUE(game.DragHand({1.2f, -1.f}));
    game.Release();
    game.Seconds(0.5f);
    const StageSnapshot before = StageSnapshot::Of(game);
    ASSERT_GE(before.rope.size(), 2u);

    game.Stage()->OpenRoomShop();
    ASSERT_TRUE(game.RunUntil([&] { return game.GetEngine().FindScene("Room") != nullptr; }, 3));
    ASSERT_TRUE(game.RunUntil([&] { return SceneStateManager::Instance()->IsDispRoomScene; }, 3));
    game.Seconds(1);  // faded in, the room camera in place
    EXPECT_FALSE(game.Stage()->Object().ActiveSelf()) << "the stage is hidden under the room";
    EXPECT_EQ(game.Status(), GameStatus::PlayInGame);

    // Touch the first item of the first room, then buy its last variant from the picker.
    Scene& room = *game.GetEngine().FindScene("Room");
    const ItemRoom& item = room.Find("RoomManager")->GetComponent<DataRoom>()->AllRoom[0].AllItemRoom[0];
    Camera* roomCamera = room.Find("RoomCamera")->GetComponent<Camera>();
    UIRoomController* ui = room.Find("RoomCanvas")->GetComponent<UIRoomController>();
    const Vec2 itemOnScreen = roomCamera->WorldToScreenPoint(item.CanvasSelect->Parent()->Position()).xy();
    game.TapAt(itemOnScreen);
    game.RunUntil([&] { return ui->objInfoItem->ActiveSelf(); }, 1);
    ASSERT_TRUE(ui->objInfoItem->ActiveSelf()) << "the picker opened";
    SelectItem* entry = ui->selectItems->back().Get();
    const float price = item.typeItems.back().price;
    ASSERT_GT(price, 0);
    ASSERT_LE(price, 500);
    game.TapAt(entry->Object().GetComponent<Widget>()->ScreenRect().center);
    game.Frames(2);
    ASSERT_EQ(SaveRoom::Money(), 500 - price) << "the purchase went through";

    game.TapWidget("RoomCanvas/LeaveButton", "Room");
    ASSERT_TRUE(game.RunUntil([&] { return !game.GetEngine().FindScene("Room") && game.IsTouchInputOn(); }, 3));

    const StageSnapshot after = StageSnapshot::Of(game);
    EXPECT_EQ(after.objectId, before.objectId) << "the same stage object, not a new one";
    EXPECT_TRUE(after.active);
    EXPECT_EQ(after.hand, before.hand);
    EXPECT_EQ(after.rope, before.rope);
    EXPECT_EQ(after.failCount, before.failCount);
    EXPECT_EQ(after.waitingInGoal, before.waitingInGoal);
    EXPECT_EQ(game.Status(), GameStatus::PlayInGame);
    EXPECT_TRUE(game.Find("Canvas/InGameUI")->ActiveInHierarchy());
    EXPECT_FALSE(game.Find("FadeCanvas/Fade")->ActiveInHierarchy());
    EXPECT_EQ(game.TextOf("Canvas/InGameUI/Money/Amount"), std::to_string(static_cast<int>(500 - price)));

    // And the stage still plays: it can be cleared from where it was left.
    ASSERT_TRUE(game.DragHand({0, 3.2f}));
    game.Release();
    EXPECT_TRUE(game.RunUntil([&] { return game.Status() == GameStatus::ResultSuccess; }, 1));
}

}  // namespace
