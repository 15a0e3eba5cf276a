#pragma once
// The stage list: a grid of stage elements (element i is level i + 1), each with a badge, and a button
// back to the title. The length of `_stageElements` fixes how many levels the list can show.

#include "platform/Component.h"
#include "platform/Ref.h"

#include <string>
#include <vector>

class Button;
class StageElement;
class StageListController;

class StageListView : public Component {
public:
    void Reflect(Fields& f) override;
    void Start() override;

    // Hands this view and the badge sprites to every element.
    void Initialize();
    void SetElementData(int maxLv, int nowLv);
    void SelectStage(int stageLv);

    const std::vector<Ref<StageElement>>& Elements() const { return _stageElements; }

    static constexpr float TitleClickWaitMs = 5000;

private:
    std::vector<Ref<StageElement>> _stageElements;
    Ref<Button> _toTitleButton;
    Ref<StageListController> _stageListController;
    std::string _cleardBadgeSprite;
    std::string _notClearedBadgeSprite;
    std::string _newestBadgeSprite;
};
