// The shipped room scene: the catalogue is complete and affordable, a touch on each room's furniture opens
// its picker, the leave button ends the visit, and screenshots of every room with its picker open land
// in <build>/screenshots for a look.

#include "game/SceneStateManager.h"
#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PickBox.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiSystem.h"
#include "room/DataRoom.h"
#include "room/RaycastController.h"
#include "room/RoomComponents.h"
#include "room/SaveRoom.h"
#include "room/UIRoomController.h"
#include "support/RoomEngineTest.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>

namespace {

// What a clear of `level` pays.
float Reward(int level) {
    // Truncation makes neighbouring levels pay the same: level 1 gives 0 + 10 = 10, levels 2 and 3
    // give 20, levels 4 and 5 give 30.
    return 10.f * std::trunc(level * 0.5f) + 10.f;
}

// The pointers stay null until Load has run, so a test calls it before touching them. Whatever
// must exist when the room comes up (renderer, saved choices, a scene-state holder) is set up
// before Load.
class RoomSceneTest : public RoomEngineTest {
protected:
    void Load() {
        engine.SetSceneFolder(std::string(PINROPE_CONTENT_DIR) + "/scenes");
        // The load is asynchronous and its handle is dropped, so the frames after it give it time
        // to finish before the scene is looked up by name.
        engine.LoadSceneAsync("Room").Forget();
        Frames(3);
        scene = engine.FindScene("Room");
        ASSERT_NE(scene, nullptr);
        catalogue = scene->Find("RoomManager")->GetComponent<DataRoom>();
        ui = scene->Find("RoomCanvas")->GetComponent<UIRoomController>();
        raycast = scene->Find("RoomManager")->GetComponent<RaycastController>();
        camera = scene->Find("RoomCamera")->GetComponent<Camera>();
    }
    void Tap(Vec2 point) {
        // Frames run between press and release so that both phases are seen, and again after the
        // release so that its effects are in place when Tap returns.
        input->InjectPointer(TouchPhase::Began, point);
        Frames(2);
        input->InjectPointer(TouchPhase::Ended, point);
        Frames(2);
    }
    // Where the item's touchable box is on screen now.
    Vec2 ScreenOf(const ItemRoom& item) {
        // CanvasSelect hangs under the touchable box, so its parent carries the PickBox. The
        // result holds only while the camera stays where it is.
        GameObject* box = item.CanvasSelect->Parent();
        return camera->WorldToScreenPoint(box->Position()).xy();
    }

    Scene* scene = nullptr;
    DataRoom* catalogue = nullptr;
    UIRoomController* ui = nullptr;
    RaycastController* raycast = nullptr;
    Camera* camera = nullptr;
};

TEST_F(RoomSceneTest, TheCatalogueIsCompleteAndEarnedInASensibleNumberOfStages) {
    Load();
    const auto& rooms = catalogue->AllRoom;
    ASSERT_GE(rooms.size(), 3u);
    ASSERT_LE(rooms.size(), 10u);
    std::set<std::string> tags;
    // insert reports false for a tag that is already in the set, so a tag listed twice in the
    // touch table fails here.
    for (const TypeSelecter& selecter : raycast->typeSelecters) EXPECT_TRUE(tags.insert(selecter.tagSelecter).second);
    float total = 0, cheapest = 1e9f;
    for (size_t r = 0; r < rooms.size(); ++r) {
        SCOPED_TRACE(rooms[r].nameRoom);
        ASSERT_TRUE(rooms[r].transformRoom);
        EXPECT_GE(rooms[r].AllItemRoom.size(), 4u);
        EXPECT_LE(rooms[r].AllItemRoom.size(), 6u);
        for (size_t i = 0; i < rooms[r].AllItemRoom.size(); ++i) {
            const ItemRoom& item = rooms[r].AllItemRoom[i];
            SCOPED_TRACE(item.nameItem);
            ASSERT_TRUE(item.CanvasSelect);
            GameObject* box = item.CanvasSelect->Parent();
            ASSERT_NE(box->GetComponent<PickBox>(), nullptr);
            bool tagged = false;
            // The id in a table row is the item's index within its own room, so a row counts only
            // when both the tag and that index match.
            for (const TypeSelecter& selecter : raycast->typeSelecters)
                tagged |= selecter.tagSelecter == box->Tag() && selecter.id == static_cast<int>(i);
            EXPECT_TRUE(tagged) << "the touch table names the item by its tag";
            EXPECT_GE(item.typeItems.size(), 3u);
            EXPECT_LE(item.typeItems.size(), 5u);
            for (size_t v = 0; v < item.typeItems.size(); ++v) {
                const TypeItem& variant = item.typeItems[v];
                EXPECT_TRUE(variant.obj && variant.material);
                EXPECT_TRUE(std::filesystem::exists(std::string(PINROPE_CONTENT_DIR) + "/" + variant.icon))
                    << variant.icon;
                // The first variant has no predecessor to compare with. After it the order is
                // strict: two equal prices fail as well.
                if (v > 0) {
                    EXPECT_GT(variant.price, item.typeItems[v - 1].price) << "dearer variants come later";
                }
                total += variant.price;
                cheapest = std::min(cheapest, variant.price);
            }
        }
    }
    EXPECT_LE(cheapest, Reward(1)) << "the first clear buys something";
    // Plays levels 1, 2, 3 and so on until the rewards cover the whole catalogue. The first 24
    // levels pay 1680 in total and the first 100 pay 26000, so the two bounds below hold for a
    // catalogue costing more than 1680 and at most 26000.
    float earned = 0;
    int stages = 0;
    while (earned < total) earned += Reward(++stages);
    EXPECT_GE(stages, 25) << "the rooms are not done after a handful of stages";
    EXPECT_LE(stages, 100) << "every room can be finished";
}

TEST_F(RoomSceneTest, EveryRoomOpensAPickerOnTouchAndLooksFinished) {
    std::string folder = std::string(PINROPE_BINARY_DIR) + "/screenshots";
    std::filesystem::create_directories(folder);
    RendererOptions options;
    options.headless = true;
    options.windowWidth = 720;
    options.windowHeight = 1280;
    options.contentFolder = PINROPE_CONTENT_DIR;
    Renderer& renderer = engine.AddSystem(std::make_unique<Renderer>(options));
    // Money and choices are saved before Load, so the scene comes up with them. The catalogue is
    // not loaded yet, which is why the loops use fixed room and item numbers.
    SaveRoom::SetMoney(260);
    // A room half done: every other item has its second variant, so both looks show up, and the first
    // item owns its third.
    for (int r = 0; r < 3; ++r) {
        for (int i = 0; i < 6; i += 2) {
            SaveRoom::UnLockItemType(r, i, 1);
            SaveRoom::SetTypeItemRoomCurrent(r, i, 1);
        }
        SaveRoom::UnLockItemType(r, 0, 2);
    }
    Load();
    EXPECT_EQ(Camera::Rendering(), camera);

    for (size_t r = 0; r < catalogue->AllRoom.size(); ++r) {
        SCOPED_TRACE(catalogue->AllRoom[r].nameRoom);
        Frames(40);  // the camera glides in
        EXPECT_EQ(camera->Object().Position(), catalogue->AllRoom[r].transformRoom->Position());
        std::string name = folder + "/room_" + std::to_string(r);
        ASSERT_TRUE(renderer.Screenshot(name + ".png"));

        // One picker of a chosen item (it pulses), one of an empty slot.
        const ItemRoom& item = catalogue->AllRoom[r].AllItemRoom[r == 1 ? 1 : 0];
        Tap(ScreenOf(item));
        ASSERT_TRUE(ui->objInfoItem->ActiveSelf()) << "a touch on " << item.nameItem << " opens its picker";
        EXPECT_EQ(ui->selectItems->size(), item.typeItems.size());
        Frames(20);
        ASSERT_TRUE(renderer.Screenshot(name + "_picker.png"));
        // The picker has to be closed before moving on, because touches on the room are ignored
        // while one is open.
        ui->HideListItemType();
        if (r + 1 < catalogue->AllRoom.size()) ui->CallNextRoom();
    }
}

TEST_F(RoomSceneTest, TheLeaveButtonEndsTheVisit) {
    // Created before the room is loaded so that this holder registers first and the one in the
    // room scene is the duplicate that goes.
    auto* state = engine.CreateObject("MainSceneState")->AddComponent<SceneStateManager>();
    Load();
    EXPECT_TRUE(scene->Find("SceneState") == nullptr || scene->Find("SceneState")->IsDestroyed())
        << "the room's own holder gives way to the main scene's";
    // Raised by hand so that finding it false after the tap shows the button lowered it.
    state->IsDispRoomScene = true;
    GameObject* leave = scene->Find("RoomCanvas/LeaveButton");
    // A tap at fixed pixels goes through the whole input path, so it also shows that the button
    // takes the touch before the room does. The object found above only names the button if the
    // check fails.
    Tap({84, 84});
    EXPECT_FALSE(state->IsDispRoomScene) << leave->Path();
    EXPECT_FALSE(ui->objInfoItem->ActiveSelf()) << "the tap did not reach the room behind the button";
}

}  // namespace
