#include "room/SelectItem.h"

#include "platform/AsyncEvent.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "room/PlainDecimal.h"
#include "room/RoomController.h"
#include "room/SaveRoom.h"
#include "sound/SoundMng.h"

void SelectItem::Reflect(Fields& f) {
    f("txtPrice", txtPrice);
    f("imgIcon", imgIcon);
    f("imgBtnIcon", imgBtnIcon);
    f("sActive", sActive);
    f("sSelecter", sSelecter);
    f("sBuy", sBuy);
    f("_button", _button);
}

void SelectItem::Start() {
    Object().SetLocalScale({1, 1, 1});
    if (!_button) return;
    ForEachAwait(
        _button->OnClick(),
        [this]() -> Task<void> {
            ClickItem();
            co_return;
        },
        DestroyToken())
        .Forget();
}

void SelectItem::SetInfoItem(int id, int idType, const TypeItem& typeItem, std::shared_ptr<SelectItemList> list) {
    selectItems = std::move(list);
    type = typeItem;
    idItem = id;
    idItemType = idType;
    money = typeItem.price;
    idRoom = SaveRoom::IdRoomSelecter();
    if (txtPrice) txtPrice->SetText(PlainDecimal(money));
    if (imgIcon) imgIcon->SetSprite(typeItem.icon);
    ShowState();
}

void SelectItem::UpdateIcon() {
    idRoom = SaveRoom::IdRoomSelecter();
    ShowState();
}

void SelectItem::ShowState() {
    if (!SaveRoom::CheckUnlockItem(idRoom, idItem, idItemType)) {
        if (imgBtnIcon) imgBtnIcon->SetSprite(sBuy);
        if (txtPrice) txtPrice->SetText(PlainDecimal(money));
        return;
    }
    if (SaveRoom::GetTypeItemRoomCurrent(idRoom, idItem) == idItemType) {
        ShowSelected();
        return;
    }
    if (txtPrice) txtPrice->SetText("Active");
    if (imgBtnIcon) imgBtnIcon->SetSprite(sActive);
}

void SelectItem::ShowSelected() {
    if (txtPrice) txtPrice->SetText("Select");
    if (imgBtnIcon) imgBtnIcon->SetSprite(sSelecter);
}

void SelectItem::ClickItem() {
    idRoom = SaveRoom::IdRoomSelecter();
    if (!SaveRoom::CheckUnlockItem(idRoom, idItem, idItemType)) {
        float saved = SaveRoom::Money();
        if (saved < type.price) {
            Log::Info("Hết tiền");
            SoundMng::Play(GameSound::Refused);
            RefreshAll();
            return;
        }
        SaveRoom::SetMoney(saved - type.price);
        SoundMng::Play(GameSound::Purchase);
    } else {
        SoundMng::Play(GameSound::Button);
    }
    SaveRoom::UnLockItemType(idRoom, idItem, idItemType);
    if (RoomController* room = RoomController::instance.Get()) room->SelectItemRoom(idItem, idItemType);
    ShowSelected();
    RefreshAll();
}

void SelectItem::RefreshAll() {
    if (!selectItems) return;
    for (const Ref<SelectItem>& entry : *selectItems)
        if (entry) entry->UpdateIcon();
}
