#pragma once
// One entry of the variant picker: the variant's icon, and a state button that reads "Select" (chosen),
// "Active" (owned) or the price (for sale). Clicking it buys the variant when the money is there (else
// logs "Hết tiền" and changes nothing), then makes it the item's choice.

#include "platform/Component.h"
#include "platform/Ref.h"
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

    Ref<Button> _button;  // the entry's button; ClickItem on each click
};
