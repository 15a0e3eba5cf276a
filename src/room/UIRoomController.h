#pragma once
// The room screen: the variant picker, the money label, the next/back room buttons with the camera moving
// between room anchors, the highlight pulse on the item whose picker is open, and the leave button.
//
// Bindings: btnUiNext -> CallNextRoom, btnUiBack -> CallBackRoom, _btnCloseItem -> HideListItemType,
// _btnLeave -> CallBack. Picker entries are clones of prefItemType taken from the object pool and laid out
// in rows of `_entriesPerRow` inside tfParentItemType (which is a widget). The picker stands at the bottom
// of the screen, or (if so authored) at the top when the item is in the lower half, so it stays in view.

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Tween.h"

#include <functional>
#include <memory>
#include <vector>

class Button;
class DataRoom;
class ItemRoom;
class SelectItem;
class Text;

class UIRoomController : public Component {
public:
    using SelectItemList = std::vector<Ref<SelectItem>>;

    void Reflect(Fields& f) override;
    void Start() override;
    void Update() override;
    void FixedUpdate() override;

    // Tints the chosen variant of item `idItem` of the current room: stColor, or while a picker is open
    // the blend toward endColor by PingPong(game time, 1). Nothing when the room has no such item.
    void VfxSelecter(int idItem);
    // Opens the picker for item `idItem` with one entry per variant; `icon` is the item's marker.
    void ShowListItemType(int idItem, const ItemRoom& itemRoom, GameObject* icon);
    // Closes the picker and accepts touches on the room again.
    void HideListItemType();
    void CallNextRoom();
    void CallBackRoom();
    // Next is hidden on the last room, back on the first.
    void CheckUi();
    // Leaves the room scene.
    void CallBack();
    // The back key: closes the open picker, else leaves the room.
    void Back();

    Ref<GameObject> objInfoItem;
    Ref<Text> txtNameItem;
    Ref<GameObject> tfParentItemType;
    Ref<GameObject> prefItemType;
    Color stColor = Color::White();
    Color endColor{1, 0.85f, 0.55f, 1};
    Ref<Text> txtMoney;
    Ref<GameObject> cameraTranfrom;
    Ref<Button> btnUiNext;
    Ref<Button> btnUiBack;
    Ref<DataRoom> dataRoom;
    Ref<GameObject> iconSelect;
    bool isVfx = false;
    int idItem = 0;
    // The open picker's entries in variant order; every entry holds the same list.
    std::shared_ptr<SelectItemList> selectItems = std::make_shared<SelectItemList>();

    // Seconds the camera takes to glide to the next room (0: it jumps).
    float CameraMoveSeconds() const { return _cameraMoveSeconds; }

private:
    void Bind(const Ref<Button>& button, std::function<void()> action);
    void MoveCameraToCurrentRoom(float seconds);
    void PlaceEntry(GameObject& entry, int index, int count) const;
    void PlacePicker(const GameObject* icon);
    void HideEntries();

    Ref<Button> _btnCloseItem;
    Ref<Button> _btnLeave;
    Ref<Text> _txtNameRoom;  // optional: the current room's name
    float _cameraMoveSeconds = 0.45f;
    int _entriesPerRow = 5;
    Vec2 _entrySpacing{132, 180};  // reference pixels between entry centres
    // With `_pickerMovesAway`, objInfoItem stands at its authored place for an item in the upper half of
    // the screen and at `_pickerTopPosition` for one in the lower half.
    bool _pickerMovesAway = false;
    Vec2 _pickerTopPosition{0, 0};
    Vec3 _pickerAuthoredPosition;
    Tween _cameraMove;
};
