/*
 * Fills a fixed grid of level tiles and relays their taps to the controller. Initialize must run
 * before SetElementData, because the tiles draw their badges from the sprite names it hands out. A
 * tapped tile comes back through SelectStage with its level.
 */
#include "screens/StageListView.h"

#include "platform/AsyncEvent.h"
#include "platform/Fields.h"
#include "platform/ui/Button.h"
#include "screens/StageElement.h"
#include "screens/StageListController.h"

void StageListView::Reflect(Fields& f) {
    f("_stageElements", _stageElements);
    f("_toTitleButton", _toTitleButton);
    f("_stageListController", _stageListController);
    f("_cleardBadgeSprite", _cleardBadgeSprite);
    f("_notClearedBadgeSprite", _notClearedBadgeSprite);
    f("_newestBadgeSprite", _newestBadgeSprite);
}

void StageListView::Start() {
    if (!_toTitleButton) return;
    ForEachAwait(
        _toTitleButton->OnClick(),
        [this]() -> Task<void> {
            if (_stageListController) _stageListController->ToTitleScreen();
            co_await Delay(TitleClickWaitMs, DestroyToken());
        },
        DestroyToken())
        .Forget();
}

void StageListView::Initialize() {
    for (const Ref<StageElement>& element : _stageElements) {
        if (element) element->Initialize(this, _cleardBadgeSprite, _notClearedBadgeSprite, _newestBadgeSprite);
    }
}

void StageListView::SetElementData(int maxLv, int nowLv) {
    for (size_t i = 0; i < _stageElements.size(); ++i) {
        const int level = static_cast<int>(i) + 1;
        // With maxLv 3 and nowLv 3, tiles 1 to 3 are selectable and tile 4 is locked; with maxLv 3
        // and nowLv 4 the first test fails and all tiles are locked.
        const bool selectable = nowLv <= maxLv && level <= maxLv;
        // If maxLv is larger than the grid, no tile is the newest.
        const bool newest = selectable && level == maxLv;
        // An empty slot is skipped but still uses up its level number.
        if (_stageElements[i]) _stageElements[i]->SetElementData(level, selectable, newest);
    }
}

void StageListView::SelectStage(int stageLv) {
    if (_stageListController) _stageListController->SelectStage(stageLv);
}
