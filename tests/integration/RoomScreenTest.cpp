// The room screen through the frame loop on a real save.db: purchases, the picker and its entries, the
// room buttons, the touch pick with its highlight, and the scene-state holder. The catalogue is a small
// scene written per test, so each test shows exactly the rooms and variants its fault needs.

#include "game/SceneStateManager.h"
#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/PreferenceStore.h"
#include "platform/SaveTransaction.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsComponents.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/RenderComponents.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiComponents.h"
#include "platform/ui/UiSystem.h"
#include "room/DataRoom.h"
#include "room/RaycastController.h"
#include "room/RoomComponents.h"
#include "room/RoomController.h"
#include "room/SaveRoom.h"
#include "room/SelectItem.h"
#include "room/UIRoomController.h"
#include "support/RoomEngineTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

// Rooms 10 world units apart; item i of a room stands at x = 3 i - 2 around the room's anchor, 2 x 2
// units large, tagged "Tag<room><item>". Variant v of item i costs 10 (v + 1) and shows "v<v>.svg".
json Item(int room, int item, int variants) {
    std::string name = "Item" + std::to_string(room) + std::to_string(item);
    // A leading @ marks a reference to a scene object by path, and #Name picks a component on it.
    // The paths resolve only if the object ends up under Rooms/Room<room>, where RoomScene puts
    // it.
    std::string path = "@Rooms/Room" + std::to_string(room) + "/" + name;
    // In nlohmann's brace lists, a list made up only of pairs that start with a string becomes an
    // object and anything else an array. The extra braces around a single component or child are
    // what make it a one-element array.
    json object = {{"name", name},
                   {"tag", "Tag" + std::to_string(room) + std::to_string(item)},
                   {"transform", {{"position", {3 * item - 2, 0, 0}}}},
                   {"components", {{{"type", "PickBox"}, {"_size", {2, 2, 1}}}}},
                   {"children", {{{"name", "Marker"}}}}};
    // The explicit json::array() keeps typeItems an array even when the item has no variants.
    json record = {{"nameItem", name}, {"CanvasSelect", path + "/Marker"}, {"typeItems", json::array()}};
    for (int v = 0; v < variants; ++v) {
        std::string variant = "V" + std::to_string(v);
        // Variants start inactive, so one that is active in a test was switched on by the room
        // code and not by the scene file.
        object["children"].push_back(
            {{"name", variant}, {"active", false}, {"components", {{{"type", "SpriteRenderer"}}}}});
        record["typeItems"].push_back({{"nameType", variant},
                                       {"obj", path + "/" + variant},
                                       {"icon", "v" + std::to_string(v) + ".svg"},
                                       {"price", 10 * (v + 1)},
                                       {"material", path + "/" + variant + "#SpriteRenderer"}});
    }
    // The two halves go to different places: the object under its room, the record into the
    // catalogue that points back at the object.
    return {{"object", object}, {"record", record}};
}

// With the anchor at (0, 0), position is an offset from the screen's corner in reference pixels.
// Inside this namespace the function hides the component class of the same name, which therefore
// has to be written ::Button.
json Button(const std::string& name, std::vector<float> position) {
    return {{"name", name},
            {"transform", {{"position", {position[0], position[1], 0}}}},
            {"components", {{{"type", "Image"}, {"_size", {100, 100}}, {"_anchor", {0, 0}}}, {{"type", "Button"}}}}};
}

json Label(const std::string& name) {
    return {{"name", name}, {"components", {{{"type", "Text"}}}}};
}

// variants[room][item] = number of variants.
json RoomScene(const std::vector<std::vector<int>>& variants) {
    // Filled side by side, one entry per room in rooms and catalogue and one per item in
    // selecters, so that indexes in the catalogue match the objects in the scene.
    json rooms = json::array(), catalogue = json::array(), selecters = json::array();
    for (int r = 0; r < static_cast<int>(variants.size()); ++r) {
        // The anchor's local z of -10 puts it at (10 r, 0, -10) in the world, which is where the
        // camera stands when room r is shown: (20, 0, -10) for room 2.
        json room = {{"name", "Room" + std::to_string(r)},
                     {"transform", {{"position", {10 * r, 0, 0}}}},
                     {"children", {{{"name", "Anchor"}, {"transform", {{"position", {0, 0, -10}}}}}}}};
        json record = {{"nameRoom", "Room" + std::to_string(r)},
                       {"transformRoom", "@Rooms/Room" + std::to_string(r) + "/Anchor"},
                       {"AllItemRoom", json::array()}};
        for (int i = 0; i < static_cast<int>(variants[r].size()); ++i) {
            json item = Item(r, i, variants[r][i]);
            room["children"].push_back(item["object"]);
            record["AllItemRoom"].push_back(item["record"]);
            // The tag is unique in the scene but the id is counted per room: Tag01 and Tag11 both
            // give id 1, and the current room decides which item that means.
            selecters.push_back({{"id", i}, {"tagSelecter", "Tag" + std::to_string(r) + std::to_string(i)}});
        }
        rooms.push_back(room);
        catalogue.push_back(record);
    }
    // The inactive template the picker clones for each variant. Its references name its own
    // children, so each clone needs them redirected to its own copies; otherwise all entries would
    // write to the same label and icon. State sits at y = 28, the position the purchase test
    // expects it to return to after shaking.
    json entry = {
        {"name", "Entry"},
        {"active", false},
        {"components",
         {{{"type", "Image"}, {"_size", {120, 120}}},
          {{"type", "Button"}},
          {{"type", "SelectItem"},
           {"txtPrice", "@Canvas/Entry/Price#Text"},
           {"imgIcon", "@Canvas/Entry/Icon#Image"},
           {"imgBtnIcon", "@Canvas/Entry/State#Image"},
           {"sActive", "active.svg"},
           {"sSelecter", "chosen.svg"},
           {"sBuy", "buy.svg"},
           {"_button", "@Canvas/Entry#Button"},
           {"_priceCoin", "@Canvas/Entry/State/Coin"},
           {"_labelShiftWithoutCoin", -16},
           {"_refusedNotice", "@Canvas/Entry/Refused"}}}},
        {"children",
         {Label("Price"),
          {{"name", "Icon"}, {"components", {{{"type", "Image"}, {"_raycastTarget", false}}}}},
          {{"name", "State"},
           {"transform", {{"position", {0, 28, 0}}}},
           {"components", {{{"type", "Image"}, {"_raycastTarget", false}}}},
           {"children", {{{"name", "Coin"}, {"components", {{{"type", "Image"}, {"_raycastTarget", false}}}}}}}},
          {{"name", "Refused"}, {"components", {{{"type", "Image"}, {"_raycastTarget", false}}}}}}}};
    // The picker panel starts hidden and its Entries container empty; the clones of the template
    // are placed there when an item is opened.
    json info = {{"name", "Info"},
                 {"active", false},
                 {"components", {{{"type", "Image"}, {"_size", {700, 300}}, {"_anchor", {0.5, 1}}}}},
                 {"transform", {{"position", {0, -160, 0}}}},
                 {"children", {Label("Title"), Button("Close", {50, 50}), {{"name", "Entries"}}}}};
    // _cameraMoveSeconds is 0 so that a room change puts the camera in place at once, and tests
    // can compare its exact position right after a click. The reference paths repeat the names of
    // the children below, so renaming one means changing both.
    json canvas = {{"name", "Canvas"},
                   {"components",
                    {{{"type", "Canvas"}},
                     {{"type", "UIRoomController"},
                      {"objInfoItem", "@Canvas/Info"},
                      {"txtNameItem", "@Canvas/Info/Title#Text"},
                      {"tfParentItemType", "@Canvas/Info/Entries"},
                      {"prefItemType", "@Canvas/Entry"},
                      {"stColor", "#FFFFFF"},
                      {"endColor", "#000000"},
                      {"txtMoney", "@Canvas/Money#Text"},
                      {"cameraTranfrom", "@Camera"},
                      {"btnUiNext", "@Canvas/Next#Button"},
                      {"btnUiBack", "@Canvas/Back#Button"},
                      {"dataRoom", "@Manager#DataRoom"},
                      {"_btnCloseItem", "@Canvas/Info/Close#Button"},
                      {"_btnLeave", "@Canvas/Leave#Button"},
                      {"_cameraMoveSeconds", 0}}}},
                   {"children",
                    {Label("Money"), Button("Next", {600, 1150}), Button("Back", {20, 1150}), Button("Leave", {20, 20}),
                     info, entry}}};
    // The catalogue, the room logic and the touch pick share one object and find each other
    // through references, some of them to the canvas that is listed later in the scene.
    json manager = {
        {"name", "Manager"},
        {"components",
         {{{"type", "DataRoom"}, {"AllRoom", catalogue}},
          {{"type", "RoomController"}, {"dataRoom", "@Manager#DataRoom"}, {"uiRoom", "@Canvas#UIRoomController"}},
          {{"type", "RaycastController"},
           {"cameraTransform", "@Camera"},
           {"camera", "@Camera#Camera"},
           {"roomController", "@Manager#RoomController"},
           {"typeSelecters", selecters}}}}};
    // Starts on the anchor of room 0, so the pixel positions used for touches are right from the
    // start when that room is the saved one.
    json camera = {{"name", "Camera"},
                   {"transform", {{"position", {0, 0, -10}}}},
                   {"components", {{{"type", "Camera"}, {"_depth", 10}}}}};
    return {{"objects", {camera, {{"name", "Rooms"}, {"children", rooms}}, manager, canvas}}};
}

// Each test describes its own rooms to Load and then drives them by three routes: injected
// touches, direct clicks on buttons, or Open, which skips the touch pick. What the player owns is
// read back through SaveRoom.
class RoomScreenTest : public RoomEngineTest {
protected:
    void Load(const std::vector<std::vector<int>>& variants) {
        std::string path = folder.File("room.json");
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before LoadScene reads it.
        std::ofstream(path) << RoomScene(variants).dump();
        engine.LoadScene("Room", path);
        Frames(2);
        ui = Find("Canvas")->GetComponent<UIRoomController>();
        room = Find("Manager")->GetComponent<RoomController>();
        raycast = Find("Manager")->GetComponent<RaycastController>();
    }
    // Looks the scene up by name on each call, so it needs a Load before it and must not be used
    // between UnloadScene and the next Load.
    GameObject* Find(const std::string& path) { return engine.FindScene("Room")->Find(path); }
    void Click(const std::string& path) {
        // Triggers the button's action directly, without a pointer event, so neither its position
        // nor anything drawn over it matters.
        Find(path)->GetComponent<::Button>()->Click();
        Frames(2);
    }
    // The picker of item `id` of the current room, as a touch opens it.
    void Open(int id) {
        // Goes straight to the RoomController, past the tag table and the RaycastController's
        // check, so it also works while another picker is open.
        room->ShowUISelectItemRoom(id);
        Frames(1);
    }
    std::vector<SelectItem*> Entries() {
        // The pointers belong to the picker as it is now. Fetch them again after another Open,
        // since clones are reused for other variants.
        std::vector<SelectItem*> entries;
        for (const auto& entry : *ui->selectItems) entries.push_back(entry.Get());
        return entries;
    }
    GameObject* Variant(int room, int item, int variant) {
        // For example, Variant(1, 0, 2) is Rooms/Room1/Item10/V2.
        return Find("Rooms/Room" + std::to_string(room) + "/Item" + std::to_string(room) + std::to_string(item) + "/V" +
                    std::to_string(variant));
    }
    // The reference pixel over item `item` of the current room (camera at its anchor, 100 px per unit).
    static Vec2 ScreenOverItem(int item) { return {360.f + (3 * item - 2) * 100.f, 640}; }

    // Set by Load and pointing into the loaded scene; after an unload they are stale until the
    // next Load.
    UIRoomController* ui = nullptr;
    RoomController* room = nullptr;
    RaycastController* raycast = nullptr;
};

TEST_F(RoomScreenTest, PurchaseNeedsTheFullPriceAndAnOwnedVariantIsFree) {
    struct Case {
        const char* name;
        float money;
        bool owned;
        bool bought;
        float moneyAfter;
    };
    // Variant 1 of item 0 costs 20.
    const Case cases[] = {
        {"exactly enough", 20, false, true, 0},
        {"0.5 short", 19.5f, false, false, 19.5f},
        {"owned, costs nothing", 5, true, true, 5},
    };
    Load({{3, 5}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The scene is loaded once for all cases, so purchases and choices of the previous case
        // have to be wiped before this one is set up.
        PreferenceStore::Current().DeleteAll();
        SaveRoom::SetMoney(c.money);
        // Variant 0 is owned and chosen at the start, so a sale has a choice to replace and a
        // refusal has one to leave alone.
        SaveRoom::UnLockItemType(0, 0, 0);
        SaveRoom::SetTypeItemRoomCurrent(0, 0, 0);
        if (c.owned) SaveRoom::UnLockItemType(0, 0, 1);
        Open(0);
        // Starts after the picker is open, so the count covers just the click and the frame that
        // follows it.
        LogCapture log;
        Entries()[1]->ClickItem();
        Frames(1);

        EXPECT_FLOAT_EQ(SaveRoom::Money(), c.moneyAfter);
        EXPECT_EQ(log.Count("[info] Hết tiền"), c.bought ? 0 : 1);
        EXPECT_EQ(SaveRoom::CheckUnlockItem(0, 0, 1), c.bought);
        EXPECT_EQ(SaveRoom::GetTypeItemRoomCurrent(0, 0), c.bought ? 1 : 0);
        EXPECT_EQ(Variant(0, 0, 1)->ActiveSelf(), c.bought);
        EXPECT_EQ(Variant(0, 0, 0)->ActiveSelf(), !c.bought);
        // An entry shows its price until it is owned, then "Active", and "Select" while it is the
        // chosen one. After a sale entry 1 is therefore "Select" and entry 0 falls back to
        // "Active".
        EXPECT_EQ(Entries()[1]->txtPrice->GetText(), c.bought ? "Select" : "20");
        EXPECT_EQ(Entries()[0]->txtPrice->GetText(), c.bought ? "Active" : "Select");
        EXPECT_TRUE(Find("Canvas/Info")->ActiveSelf()) << "the picker stays open";
        // A refusal says why by the price, and the tag shakes; a sale shows no notice and no coin any more.
        SelectItem* entry = Entries()[1];
        GameObject& tag = entry->imgBtnIcon->Object();
        EXPECT_EQ(entry->IsRefusedNoticeShown(), !c.bought);
        EXPECT_EQ(entry->Object().Find("State/Coin")->ActiveSelf(), !c.bought);
        if (!c.bought) {
            // A few frames take the tag into the shake, where its x differs from the 0 it was
            // authored with.
            Frames(6);
            EXPECT_NE(tag.LocalPosition().x, 0) << "shaking";
        }
        // Turns the notice's milliseconds into frames at 60 per second, with two to spare: a
        // notice of 1000 ms would be waited out for 62 frames.
        Frames(static_cast<int>(SelectItem::RefusedNoticeMs / 1000 * 60) + 2);
        EXPECT_FALSE(entry->IsRefusedNoticeShown());
        EXPECT_EQ(tag.LocalPosition(), Vec3(0, 28, 0)) << "the tag is back where it was authored";
        // Each case has to begin with the picker closed.
        Click("Canvas/Info/Close");
    }
}

// A child process buys one variant after another and is killed at a random instant, again and again: the
// money left and the variants owned must always agree (money + prices of the owned = the money given).
TEST_F(RoomScreenTest, AKillDuringPurchasesNeverTakesThePriceWithoutTheVariant) {
    constexpr int kItems = 4, kVariants = 5;
    // Each item costs 10 + 20 + 30 + 40 + 50 = 150, so four cost 600. The buyer can afford
    // everything in a round, and no click is refused for lack of money.
    constexpr float kAllPrices = kItems * 10.f * (1 + 2 + 3 + 4 + 5);
    constexpr int kKills = 25;
    Load({{kVariants, kVariants, kVariants, kVariants}});
    // One transaction around both steps, because the child also calls this and may be killed
    // inside it. Without it, a kill between them could leave the purchases gone and the money not
    // yet given back, which would break the sum checked below.
    auto reset = [this] {
        SaveTransaction fresh(save);
        PreferenceStore::Current().DeleteAll();
        SaveRoom::SetMoney(kAllPrices);
    };
    // Printed on failure so the same series of delays can be drawn again, although the exact
    // instant of each kill still depends on scheduling.
    unsigned seed = std::random_device{}();
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> delayUs(0, 30000);
    int killedAfterAPurchase = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        reset();
        // An open database handle must not be carried across a fork, so the save is closed first
        // and each process opens its own.
        save.Close();
        // The child writes one int after each click, which lets the parent wait for the first
        // purchase and count the rest.
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        // The child works on its forked copy of the loaded scene and never leaves this block: it
        // loops until it is killed, or ends through _exit, which skips the test framework's
        // teardown.
        if (pid == 0) {
            close(fds[0]);
            save.Open(folder.Path());
            for (int round = 0;; ++round) {
                for (int item = 0; item < kItems; ++item) {
                    Open(item);
                    for (int variant = 0; variant < kVariants; ++variant) {
                        Entries()[variant]->ClickItem();
                        // Written after ClickItem has returned, so a kill can land between a
                        // purchase and its report. The count may then be one short, which is why
                        // the check below relies on the save and not on the count.
                        if (write(fds[1], &variant, sizeof variant) != sizeof variant) _exit(3);
                    }
                }
                // After 20 clicks everything is owned and nothing is left to buy, so the round
                // starts over with full money.
                reset();
            }
        }
        // The parent must drop its own write end. While it stayed open, the reading loop after the
        // kill would never see the end of the pipe and would hang.
        close(fds[1]);
        int bought = 0, n = 0;
        // Blocks until the first click is reported, so the random delay starts when buying is
        // under way and is not used up by the child's start. If the child dies early, read returns
        // 0 and the status check reports it.
        if (read(fds[0], &n, sizeof n) == sizeof n) ++bought;
        // Up to 30 ms. The kill that follows is written ::kill because the loop counter hides the
        // function's name.
        usleep(static_cast<useconds_t>(delayUs(random)));
        ::kill(pid, SIGKILL);
        int status = 0;
        // Waits until the child is really gone, so the parent does not open the save while the
        // child still has it.
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the buyer ended by itself with status " << status;
        while (read(fds[0], &n, sizeof n) == sizeof n) ++bought;
        close(fds[0]);
        // The first click only started the delay, so a kill counts when at least one more click
        // was reported before it.
        if (bought > 1) ++killedAfterAPurchase;

        save.Open(folder.Path());
        ASSERT_EQ(Db().IntegrityCheck(), "ok");
        // Adds up what the save says is owned. With variants 0 and 1 of one item that is 10 + 20 =
        // 30, so 570 must be left; right after a reset it is 0 and 600.
        float owned = 0;
        for (int item = 0; item < kItems; ++item)
            for (int variant = 0; variant < kVariants; ++variant)
                if (SaveRoom::CheckUnlockItem(0, item, variant)) owned += 10.f * (variant + 1);
        ASSERT_FLOAT_EQ(SaveRoom::Money() + owned, kAllPrices) << "kill " << kill << " after " << bought << " clicks";
    }
    EXPECT_GT(killedAfterAPurchase, 0) << "no kill came after a purchase, so none was tested";
}

TEST_F(RoomScreenTest, APickerOfFiveAfterOneOfThreeShowsFiveEntriesOfItsOwn) {
    Load({{3, 5}});
    // Variants 2 and 4 are owned and 4 is the chosen one, so the picker of item 1 has entries in
    // all three states.
    SaveRoom::UnLockItemType(0, 1, 2);
    SaveRoom::UnLockItemType(0, 1, 4);
    SaveRoom::SetTypeItemRoomCurrent(0, 1, 4);

    Open(0);
    ASSERT_EQ(Entries().size(), 3u);
    Click("Canvas/Info/Close");
    EXPECT_FALSE(Find("Canvas/Info")->ActiveSelf());
    Open(1);

    std::vector<SelectItem*> entries = Entries();
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(Find("Canvas/Info/Title")->GetComponent<Text>()->GetText(), "Item01");
    // Variants 0, 1 and 3 are not owned and show their prices, 10, 20 and 40. Variant 2 is owned
    // but not chosen, variant 4 is chosen.
    const char* labels[] = {"10", "20", "Active", "40", "Select"};
    const char* states[] = {"buy.svg", "buy.svg", "active.svg", "buy.svg", "chosen.svg"};
    int activeChildren = 0;
    GameObject* container = Find("Canvas/Info/Entries");
    // Only active children count, so clones kept hidden for later use would not disturb the sum.
    for (int i = 0; i < container->ChildCount(); ++i) activeChildren += container->Child(i)->ActiveSelf();
    EXPECT_EQ(activeChildren, 5) << "the three clones of the first picker are reused, two more are made";
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(entries[i]->idItem, 1);
        EXPECT_EQ(entries[i]->idItemType, i);
        EXPECT_EQ(entries[i]->imgIcon->Sprite(), "v" + std::to_string(i) + ".svg");
        EXPECT_EQ(entries[i]->txtPrice->GetText(), labels[i]);
        EXPECT_EQ(entries[i]->imgBtnIcon->Sprite(), states[i]);
        EXPECT_EQ(entries[i]->Object().Parent(), container);
        // Compares each entry with those before it, ten pairs in all, so that no two lie on top of
        // each other.
        for (int j = 0; j < i; ++j)
            EXPECT_NE(entries[i]->Object().LocalPosition(), entries[j]->Object().LocalPosition());
    }
}

TEST_F(RoomScreenTest, BackIsHiddenOnTheFirstRoomAndNextOnTheLast) {
    struct Case {
        int rooms;
        int start;
        bool next, back;
    };
    const Case cases[] = {{1, 0, false, false}, {3, 0, true, false}, {3, 1, true, true}, {3, 2, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.rooms) + " rooms, room " + std::to_string(c.start));
        // Saved before Load, because the screen picks its first room from it while starting.
        SaveRoom::SetIdRoomSelecter(c.start);
        // {3} is one item with three variants, and the list is repeated once per room.
        Load(std::vector<std::vector<int>>(c.rooms, {3}));
        EXPECT_EQ(Find("Canvas/Next")->ActiveSelf(), c.next);
        EXPECT_EQ(Find("Canvas/Back")->ActiveSelf(), c.back);
        EXPECT_EQ(Find("Camera")->Position(), Vec3(10.f * c.start, 0, -10)) << "the camera starts on the saved room";
        // Each case loads a scene under the same name, so the old one has to go first for Find to
        // reach the new one.
        engine.UnloadScene("Room");
    }
}

TEST_F(RoomScreenTest, NextAndBackMoveTheCameraAndTheHighlightToTheRoomShown) {
    Load({{3, 3}, {3}});
    SaveRoom::SetTypeItemRoomCurrent(0, 1, 0);
    SaveRoom::SetTypeItemRoomCurrent(1, 0, 0);
    // Makes item 1 the one opened last, an index that room 1, with its single item, does not have.
    Open(1);
    Click("Canvas/Info/Close");

    Click("Canvas/Next");
    EXPECT_EQ(SaveRoom::IdRoomSelecter(), 1);
    EXPECT_EQ(Find("Camera")->Position(), Vec3(10, 0, -10));
    EXPECT_FALSE(Find("Canvas/Next")->ActiveSelf());
    EXPECT_TRUE(Find("Canvas/Back")->ActiveSelf());
    // Item 1 was opened last, and the new room has no item 1: nothing of it is tinted.
    for (int frame = 0; frame < 30; ++frame) {
        // Checked on every frame, since a tint that comes and goes could be missed by a single
        // look at the end.
        Frames(1);
        EXPECT_EQ(Variant(1, 0, 0)->GetComponent<SpriteRenderer>()->GetColor(), RoomController::ResetColor);
    }
    EXPECT_TRUE(Variant(1, 0, 0)->ActiveSelf()) << "the saved choice of the new room is shown";

    Click("Canvas/Back");
    EXPECT_EQ(SaveRoom::IdRoomSelecter(), 0);
    EXPECT_EQ(Find("Camera")->Position(), Vec3(0, 0, -10));
}

TEST_F(RoomScreenTest, ATouchOpensOnePickerThatPulsesUntilItIsClosed) {
    Load({{3, 3}});
    // Item 1 gets a choice and item 0 stays without one, so both marker states can be seen after
    // the next frame.
    SaveRoom::SetTypeItemRoomCurrent(0, 1, 2);
    Frames(1);
    EXPECT_FALSE(Find("Rooms/Room0/Item01/Marker")->ActiveSelf());
    EXPECT_TRUE(Find("Rooms/Room0/Item00/Marker")->ActiveSelf()) << "an item without a choice shows its marker";

    // Only the press is sent. The release comes much later, so the touch counts as held through
    // the frames in between.
    input->InjectPointer(TouchPhase::Began, ScreenOverItem(1));
    Frames(1);
    EXPECT_TRUE(Find("Canvas/Info")->ActiveSelf());
    EXPECT_FALSE(raycast->isCheck);
    EXPECT_EQ(SaveRoom::IdTypeSelecter(), 1);
    EXPECT_EQ(Entries().size(), 3u);

    // Held on the item for two seconds: the picker is not opened again, and the chosen variant pulses.
    SpriteRenderer* chosen = Variant(0, 1, 2)->GetComponent<SpriteRenderer>();
    // The highlight runs between the scene's white and black, so red moves between 1 and 0. A
    // colour that stands still could meet one of the two bounds below but not both.
    std::vector<float> reds;
    for (int frame = 0; frame < 120; ++frame) {
        Frames(1);
        reds.push_back(chosen->GetColor().r);
    }
    EXPECT_FALSE(raycast->isCheck);
    EXPECT_LT(*std::min_element(reds.begin(), reds.end()), 0.7f);
    EXPECT_GT(*std::max_element(reds.begin(), reds.end()), 0.95f);

    // The held touch is released first, so the press on item 0 is a new touch and not a
    // continuation.
    input->InjectPointer(TouchPhase::Ended, ScreenOverItem(1));
    Frames(1);
    input->InjectPointer(TouchPhase::Began, ScreenOverItem(0));
    Frames(2);
    EXPECT_EQ(SaveRoom::IdTypeSelecter(), 1) << "touches on the room are ignored while a picker is open";
    input->InjectPointer(TouchPhase::Ended, ScreenOverItem(0));
    Click("Canvas/Info/Close");
    EXPECT_TRUE(raycast->isCheck);
    EXPECT_FALSE(Find("Rooms/Room0/Item01/Marker")->ActiveSelf()) << "a chosen item's marker stays hidden";
    Frames(1);
    EXPECT_EQ(chosen->GetColor(), RoomController::ResetColor);

    // A press on a screen button is not a touch on the item behind it.
    Find("Canvas/Leave")->SetLocalPosition({ScreenOverItem(0).x, ScreenOverItem(0).y, 0});
    input->InjectPointer(TouchPhase::Began, ScreenOverItem(0));
    Frames(2);
    EXPECT_FALSE(Find("Canvas/Info")->ActiveSelf());
    EXPECT_TRUE(raycast->isCheck);
}

TEST_F(RoomScreenTest, AnUntaggedHitOpensTheItemOpenedLastAndAMissingOneOpensNothing) {
    Load({{3, 3}, {3}});
    // No row of the touch table has this tag, so the hit on item 0 gives no id of its own and the
    // saved one, item 1, is used.
    Find("Rooms/Room0/Item00")->SetTag("Untagged");
    SaveRoom::SetIdTypeSelecter(1);
    input->InjectPointer(TouchPhase::Began, ScreenOverItem(0));
    Frames(1);
    EXPECT_EQ(Find("Canvas/Info/Title")->GetComponent<Text>()->GetText(), "Item01");
    input->InjectPointer(TouchPhase::Ended, ScreenOverItem(0));
    Click("Canvas/Info/Close");

    // In the second room (one item) the last opened item 1 does not exist: the touch stays accepted.
    Click("Canvas/Next");
    // The touch point is the same as in room 0, because the camera has moved along: Item10 stands
    // at x = 10 - 2 = 8, two units left of the camera at 10, which is pixel 160 again.
    Find("Rooms/Room1/Item10")->SetTag("Untagged");
    input->InjectPointer(TouchPhase::Began, ScreenOverItem(0));
    Frames(2);
    EXPECT_FALSE(Find("Canvas/Info")->ActiveSelf());
    // A touch that finds no item must leave isCheck true, or the room would stop reacting with no
    // picker to close.
    EXPECT_TRUE(raycast->isCheck);
}

TEST_F(RoomScreenTest, TheMoneyLabelAndTheLeaveButton) {
    // The test scene has no holder of its own, so this one takes the flag that the leave button
    // clears.
    GameObject* holder = engine.CreateObject("SceneState");
    auto* state = holder->AddComponent<SceneStateManager>();
    state->IsDispRoomScene = true;
    // Set before Load so the label shows it from the start; the half coin checks that the fraction
    // is kept.
    SaveRoom::SetMoney(125.5f);
    Load({{3}});
    EXPECT_EQ(Find("Canvas/Money")->GetComponent<Text>()->GetText(), "125.5");
    Click("Canvas/Leave");
    EXPECT_FALSE(state->IsDispRoomScene);
}

TEST_F(RoomScreenTest, ASecondSceneStateManagerDestroysItsOwnObject) {
    GameObject* first = engine.CreateObject("First");
    auto* registered = first->AddComponent<SceneStateManager>();
    registered->IsDispRoomScene = true;
    GameObject* second = engine.CreateObject("Second");
    // Gives the second object a child, so the removal is tried on an object with something below
    // it.
    engine.CreateObject("Child", second);
    second->AddComponent<SceneStateManager>();
    // The frame gives the duplicate's removal time to take effect before the scene is searched.
    Frames(1);

    EXPECT_EQ(SceneStateManager::Instance(), registered);
    EXPECT_TRUE(registered->IsDispRoomScene);
    EXPECT_FALSE(first->IsDestroyed());
    EXPECT_EQ(engine.ActiveScene().Find("Second"), nullptr);

    // Takes effect within the call, so the instance can be checked on the next line without
    // running a frame.
    engine.DestroyImmediate(first);
    EXPECT_EQ(SceneStateManager::Instance(), nullptr);
    auto* next = engine.CreateObject("Third")->AddComponent<SceneStateManager>();
    EXPECT_EQ(SceneStateManager::Instance(), next) << "once the first is gone, a new one registers";
}

}  // namespace
