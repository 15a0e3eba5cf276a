#pragma once
// One entry of the variant picker: the variant's icon, and a state button that reads "Select" (chosen),
// "Active" (owned) or the price (for sale). Clicking it buys the variant when the money is there (else
// logs "Hết tiền" and changes nothing), then makes it the item's choice.
//
// Optional look: `_priceCoin` is shown beside the price only while the variant is for sale; the label is
// authored beside the coin and moves `_labelShiftWithoutCoin` reference pixels sideways while it is hidden;
// `_refusedNotice` ("Not enough coins") appears by the price for `RefusedNoticeMs` when a purchase is refused, while
// the price tag shakes, so the player sees why nothing happened.

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Task.h"
#include "platform/Tween.h"
#include "room/TypeItem.h"

#include <memory>
#include <string>
#include <vector>

class Button;
class Image;
class Text;

class SelectItem : public Component {
public:
    using SelectItemList = std::vector<Ref<SelectItem>>;

    void Reflect(Fields& f) override;
    void Start() override;

    void SetInfoItem(int id, int idType, const TypeItem& typeItem, std::shared_ptr<SelectItemList> selectItems);
    // Shows the entry's state for the saved current room.
    void UpdateIcon();
    void ClickItem();
    // Whether the "Not enough coins" notice is up.
    bool IsRefusedNoticeShown() const;

    static constexpr float RefusedNoticeMs = 1500;
    static constexpr float ShakeSeconds = 0.4f;
    static constexpr float ShakePixels = 10;

    Ref<Text> txtPrice;
    Ref<Image> imgIcon;
    Ref<Image> imgBtnIcon;
    std::string sActive;    // owned, not chosen
    std::string sSelecter;  // chosen
    std::string sBuy;       // for sale
    int idItem = 0;
    int idItemType = 0;
    int idRoom = 0;
    float money = 0;
    TypeItem type;
    std::shared_ptr<SelectItemList> selectItems;

private:
    void ShowState();
    void ShowSelected();
    void RefreshAll();
    void RecordRestPositions();
    void ShowPriceCoin(bool shown);
    void ShowRefused();
    Task<void> HideRefusedLater(int showing);

    Ref<Button> _button;  // the entry's button; ClickItem on each click
    Ref<GameObject> _priceCoin;
    float _labelShiftWithoutCoin = 0;
    Ref<GameObject> _refusedNotice;
    Vec3 _priceLabelPosition;
    Vec3 _priceTagPosition;
    Tween _shake;
    int _refusedShowings = 0;
    bool _restRecorded = false;
};
