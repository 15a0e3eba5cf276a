/*
 * Runs one picker entry from sale to choice. SetInfoItem fills the entry and ShowState picks its
 * look from SaveRoom, while a click goes through ClickItem, which pays if needed, unlocks the
 * variant, applies it through RoomController and refreshes the entries in the shared list.
 * Ownership and choice are read from SaveRoom at each refresh, so an entry follows changes made by
 * its neighbours. A refused purchase shows a notice and shakes the price tag instead.
 */
#include "room/SelectItem.h"

#include "platform/AsyncEvent.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SaveDatabase.h"
#include "platform/SaveTransaction.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "room/PlainDecimal.h"
#include "room/RoomController.h"
#include "room/SaveRoom.h"
#include "sound/SoundMng.h"

#include <cmath>
#include <memory>

void SelectItem::Reflect(Fields& f) {
    f("txtPrice", txtPrice);
    f("imgIcon", imgIcon);
    f("imgBtnIcon", imgBtnIcon);
    f("sActive", sActive);
    f("sSelecter", sSelecter);
    f("sBuy", sBuy);
    f("_button", _button);
    f("_priceCoin", _priceCoin);
    f("_labelShiftWithoutCoin", _labelShiftWithoutCoin);
    f("_refusedNotice", _refusedNotice);
}

void SelectItem::Start() {
    Object().SetLocalScale({1, 1, 1});
    if (_refusedNotice) _refusedNotice->SetActive(false);
    if (!_button) return;
    // The loop takes DestroyToken because its lambda captures `this` and must not outlive the
    // component.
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
    // Ownership is tested before the choice: an unset choice reads as 0, so variant 0 would
    // otherwise look selected while still for sale.
    bool forSale = !SaveRoom::CheckUnlockItem(idRoom, idItem, idItemType);
    ShowPriceCoin(forSale);
    if (forSale) {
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
    {
        // The payment, the ownership and the choice are one stored event: a kill never takes the price
        // without the variant.
        SaveTransaction purchase(SaveDatabase::For(GetEngine()));
        if (!SaveRoom::CheckUnlockItem(idRoom, idItem, idItemType)) {
            float saved = SaveRoom::Money();
            // An exact balance is enough: 120 saved against a price of 120 buys and leaves 0,
            // while 119 is refused before any money or ownership is written.
            if (saved < type.price) {
                Log::Info("Hết tiền");
                SoundMng::Play(GetEngine(), GameSound::Refused);
                RefreshAll();
                ShowRefused();
                return;
            }
            SaveRoom::SetMoney(saved - type.price);
            SoundMng::Play(GetEngine(), GameSound::Purchase);
        } else {
            SoundMng::Play(GetEngine(), GameSound::Button);
        }
        SaveRoom::UnLockItemType(idRoom, idItem, idItemType);
        // SelectItemRoom stores the choice itself, so this call has to stay within the
        // transaction's scope.
        if (RoomController* room = RoomController::instance.Get()) room->SelectItemRoom(idItem, idItemType);
    }
    ShowSelected();
    RefreshAll();
}

void SelectItem::RefreshAll() {
    if (!selectItems) return;
    for (const Ref<SelectItem>& entry : *selectItems)
        if (entry) entry->UpdateIcon();
}

void SelectItem::RecordRestPositions() {
    // Only this class moves the label and the tag, so their first places are the authored ones.
    if (_restRecorded) return;
    _restRecorded = true;
    if (txtPrice) _priceLabelPosition = txtPrice->Object().LocalPosition();
    if (imgBtnIcon) _priceTagPosition = imgBtnIcon->Object().LocalPosition();
}

void SelectItem::ShowPriceCoin(bool shown) {
    RecordRestPositions();
    if (_priceCoin) _priceCoin->SetActive(shown);
    // The shift starts from the recorded place, not the current one, so repeated refreshes do not
    // add up: a label at x 40 with a shift of -12 stays at 28.
    if (txtPrice && _priceCoin)
        txtPrice->Object().SetLocalPosition(_priceLabelPosition + Vec3{shown ? 0 : _labelShiftWithoutCoin, 0, 0});
}

bool SelectItem::IsRefusedNoticeShown() const {
    return _refusedNotice && _refusedNotice->ActiveSelf();
}

void SelectItem::ShowRefused() {
    if (_refusedNotice) {
        _refusedNotice->SetActive(true);
        HideRefusedLater(++_refusedShowings).Forget();
    }
    if (!imgBtnIcon) return;
    RecordRestPositions();
    // A decaying side-to-side shake of the price tag, back exactly where it was.
    GameObject& tag = imgBtnIcon->Object();
    // Taken from the record because a refusal during a shake would otherwise adopt the displaced
    // position as the resting place.
    Vec3 rest = _priceTagPosition;
    _shake.Kill();
    tag.SetLocalPosition(rest);
    // Both lambdas outlive this call and must see the same value, so it is held on the heap and
    // shared.
    auto progress = std::make_shared<float>(0.f);
    _shake = Tweens::Float(
                 &tag, [progress] { return *progress; },
                 [&tag, rest, progress](float t) {
                     *progress = t;
                     // As t goes from 0 to 1 the sine makes three full swings while (1 - t)
                     // shrinks them to zero. At t = 0.25 the sine is -1, so the offset is -1 *
                     // 0.75 * 10 = -7.5 pixels.
                     float offset = std::sin(t * 6.f * Math::Pi) * (1.f - t) * ShakePixels;
                     tag.SetLocalPosition(rest + Vec3{offset, 0, 0});
                 },
                 1.f, ShakeSeconds)
                 .SetEase(Ease::Linear);
}

// `showing` is the count at the refusal that started this wait. With refusals at 0 and 1000 ms,
// the first wait ends at 1500 ms, finds 2 instead of its 1 and does nothing; the second hides the
// notice at 2500 ms.
Task<void> SelectItem::HideRefusedLater(int showing) {
    co_await Delay(RefusedNoticeMs, DestroyToken());
    // A later refusal keeps the notice up for its own full time.
    if (showing == _refusedShowings && _refusedNotice) _refusedNotice->SetActive(false);
}
