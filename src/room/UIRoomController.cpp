/*
 * Runs the room screen from the room index kept in SaveRoom: the buttons change that index, and
 * the camera, room name and button visibility are then derived from it again. Opening a picker
 * sets idItem and isVfx, which the fixed step turns into a tint on the item's chosen variant.
 * Start must come first: it connects the buttons and records the authored position that
 * PlacePicker returns to.
 */
#include "room/UIRoomController.h"

#include "game/SceneStateManager.h"
#include "platform/AsyncEvent.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "room/DataRoom.h"
#include "room/PlainDecimal.h"
#include "room/PoolingObject.h"
#include "room/RaycastController.h"
#include "room/SaveRoom.h"
#include "room/SelectItem.h"
#include "sound/SoundMng.h"

#include <algorithm>
#include <cmath>

namespace {

// 0 -> 1 -> 0 over 2 * length seconds.
float PingPong(double t, float length) {
    // With length 1, t = 0.25 gives 0.25, while t = 1.25 is past the peak and gives 2 - 1.25 =
    // 0.75. The remainder is taken in double, so a long game time keeps its fraction before the
    // narrowing to float.
    double cycle = std::fmod(t, 2.0 * length);
    return static_cast<float>(cycle <= length ? cycle : 2.0 * length - cycle);
}

}  // namespace

void UIRoomController::Reflect(Fields& f) {
    f("objInfoItem", objInfoItem);
    f("txtNameItem", txtNameItem);
    f("tfParentItemType", tfParentItemType);
    f("prefItemType", prefItemType);
    f("stColor", stColor);
    f("endColor", endColor);
    f("txtMoney", txtMoney);
    f("cameraTranfrom", cameraTranfrom);
    f("btnUiNext", btnUiNext);
    f("btnUiBack", btnUiBack);
    f("dataRoom", dataRoom);
    f("_btnCloseItem", _btnCloseItem);
    f("_btnLeave", _btnLeave);
    f("_txtNameRoom", _txtNameRoom);
    f("_cameraMoveSeconds", _cameraMoveSeconds);
    f("_entriesPerRow", _entriesPerRow);
    f("_entrySpacing", _entrySpacing);
    f("_pickerMovesAway", _pickerMovesAway);
    f("_pickerTopPosition", _pickerTopPosition);
}

void UIRoomController::Start() {
    // A catalogue that shrank since the last visit must not leave the camera nowhere.
    int rooms = dataRoom ? static_cast<int>(dataRoom->AllRoom.size()) : 0;
    // The index is clamped before the camera and buttons read it: a saved 5 with 3 rooms becomes
    // 2. An empty catalogue is left out, as it would store -1.
    if (rooms > 0 && SaveRoom::IdRoomSelecter() >= rooms) SaveRoom::SetIdRoomSelecter(rooms - 1);
    if (objInfoItem) _pickerAuthoredPosition = objInfoItem->LocalPosition();
    MoveCameraToCurrentRoom(0);
    CheckUi();
    Bind(btnUiNext, [this] { CallNextRoom(); });
    Bind(btnUiBack, [this] { CallBackRoom(); });
    Bind(_btnCloseItem, [this] { HideListItemType(); });
    Bind(_btnLeave, [this] { CallBack(); });
}

void UIRoomController::Bind(const Ref<Button>& button, std::function<void()> action) {
    if (!button) return;
    // The action runs for each click until the destroy token ends the loop, which matters because
    // the actions capture this.
    ForEachAwait(
        button->OnClick(),
        [action = std::move(action)]() -> Task<void> {
            action();
            co_return;
        },
        DestroyToken())
        .Forget();
}

void UIRoomController::Update() {
    if (txtMoney) txtMoney->SetText(PlainDecimal(SaveRoom::Money()));
}

void UIRoomController::FixedUpdate() {
    VfxSelecter(idItem);
}

void UIRoomController::VfxSelecter(int idItem) {
    if (!dataRoom) return;
    int idRoom = SaveRoom::IdRoomSelecter();
    ItemRoom* item = dataRoom->FindItem(idRoom, idItem);
    if (!item) return;
    int idType = SaveRoom::GetTypeItemRoomCurrent(idRoom, idItem);
    if (idType < 0 || idType >= static_cast<int>(item->typeItems.size())) return;
    SpriteRenderer* material = item->typeItems[idType].material.Get();
    if (!material) return;
    // Without a pulse stColor is written on each call, so clearing isVfx is enough to undo the
    // tint at the next fixed step. During a pulse, game time 1.5 gives a blend of 0.5.
    material->SetColor(isVfx ? Color::Lerp(stColor, endColor, PingPong(Time::GameTime(), 1)) : stColor);
}

void UIRoomController::ShowListItemType(int idItem, const ItemRoom& itemRoom, GameObject* icon) {
    this->idItem = idItem;
    isVfx = true;
    VfxSelecter(idItem);
    if (iconSelect) iconSelect->SetActive(true);
    // The last picker's entries are hidden first, or a change from five variants to three would
    // leave old ones showing.
    HideEntries();
    if (objInfoItem) objInfoItem->SetActive(true);
    PlacePicker(icon);
    if (txtNameItem) txtNameItem->SetText(itemRoom.nameItem);

    selectItems->clear();
    int count = static_cast<int>(itemRoom.typeItems.size());
    for (int i = 0; i < count; ++i) {
        GameObject* entry = PoolingObject::GetFreeObject(prefItemType.Get());
        entry->SetParent(tfParentItemType.Get(), true);
        PlaceEntry(*entry, i, count);
        selectItems->emplace_back(entry->GetComponent<SelectItem>());
    }
    // A second pass, so that SetInfoItem gets the list with every variant's entry already in it.
    // An entry without a SelectItem keeps an empty slot, so list index and variant index stay
    // equal.
    for (int i = 0; i < count; ++i)
        if (SelectItem* entry = (*selectItems)[i].Get())
            entry->SetInfoItem(idItem, i, itemRoom.typeItems[i], selectItems);
    iconSelect = icon;
}

void UIRoomController::PlacePicker(const GameObject* icon) {
    Camera* camera = cameraTranfrom ? cameraTranfrom->GetComponent<Camera>() : nullptr;
    if (!_pickerMovesAway || !objInfoItem || !icon || !camera) return;
    // Screen y grows downward here, so a value above half the reference height means the lower
    // half.
    bool itemInLowerHalf = camera->WorldToScreenPoint(icon->Position()).y > Screen::ReferenceHeight / 2;
    objInfoItem->SetLocalPosition(itemInLowerHalf ? Vec3(_pickerTopPosition, _pickerAuthoredPosition.z)
                                                  : _pickerAuthoredPosition);
}

void UIRoomController::PlaceEntry(GameObject& entry, int index, int count) const {
    int perRow = std::max(1, _entriesPerRow);
    // Rounds up, so a part-filled row counts; each row is then centred on its own entries. With 7
    // entries, 5 per row and spacing 132 x 180, index 6 is second of 2 in row 1 of rows 0 and 1: x
    // = (1 - 0.5) * 132 = 66, y = (1 - 0.5) * 180 = 90.
    int rows = (count + perRow - 1) / perRow;
    int row = index / perRow;
    int inRow = std::min(perRow, count - row * perRow);
    float x = (static_cast<float>(index % perRow) - (inRow - 1) / 2.f) * _entrySpacing.x;
    float y = (static_cast<float>(row) - (rows - 1) / 2.f) * _entrySpacing.y;
    entry.SetLocalPosition({x, y, 0});
}

void UIRoomController::HideEntries() {
    GameObject* parent = tfParentItemType.Get();
    if (!parent) return;
    for (int i = 0; i < parent->ChildCount(); ++i) parent->Child(i)->SetActive(false);
}

void UIRoomController::HideListItemType() {
    isVfx = false;
    if (objInfoItem) objInfoItem->SetActive(false);
    // The marker comes back only for an item still without a choice: the room would hide it again in
    // the next frame, after it had flashed for one.
    if (iconSelect && !SaveRoom::CheckExistItem(SaveRoom::IdRoomSelecter(), idItem)) iconSelect->SetActive(true);
    HideEntries();
    if (RaycastController* raycast = RaycastController::intset.Get()) raycast->isCheck = true;
}

void UIRoomController::CallNextRoom() {
    // Stored first, since CheckUi and the camera move both read the index back from SaveRoom. No
    // upper bound is checked here; CheckUi hides the button on the last room.
    SaveRoom::SetIdRoomSelecter(SaveRoom::IdRoomSelecter() + 1);
    SoundMng::Play(GetEngine(), GameSound::RoomSwitch);
    CheckUi();
    MoveCameraToCurrentRoom(_cameraMoveSeconds);
}

void UIRoomController::CallBackRoom() {
    SaveRoom::SetIdRoomSelecter(SaveRoom::IdRoomSelecter() - 1);
    SoundMng::Play(GetEngine(), GameSound::RoomSwitch);
    CheckUi();
    MoveCameraToCurrentRoom(_cameraMoveSeconds);
}

void UIRoomController::MoveCameraToCurrentRoom(float seconds) {
    Room* room = dataRoom ? dataRoom->FindRoom(SaveRoom::IdRoomSelecter()) : nullptr;
    GameObject* camera = cameraTranfrom.Get();
    if (!room || !room->transformRoom || !camera) return;
    Vec3 anchor = room->transformRoom->Position();
    // A glide still under way is stopped first, or it would keep pulling the camera toward the old
    // room.
    _cameraMove.Kill();
    if (seconds <= 0) {
        camera->SetPosition(anchor);
        return;
    }
    _cameraMove = Tweens::Move(*camera, anchor, seconds).SetEase(Ease::InOutQuad);
}

void UIRoomController::CheckUi() {
    int room = SaveRoom::IdRoomSelecter();
    int rooms = dataRoom ? static_cast<int>(dataRoom->AllRoom.size()) : 0;
    if (btnUiNext) btnUiNext->Object().SetActive(room + 1 != rooms);
    if (btnUiBack) btnUiBack->Object().SetActive(room != 0);
    Room* current = dataRoom ? dataRoom->FindRoom(room) : nullptr;
    if (_txtNameRoom && current) _txtNameRoom->SetText(current->nameRoom);
}

void UIRoomController::CallBack() {
    if (SceneStateManager* state = SceneStateManager::Instance()) state->IsDispRoomScene = false;
}

void UIRoomController::Back() {
    // The picker object's own active flag decides, so one press closes the picker and the next one
    // leaves.
    if (objInfoItem && objInfoItem->ActiveSelf()) {
        HideListItemType();
        return;
    }
    CallBack();
}
