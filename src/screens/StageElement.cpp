/*
 * Shows one tile of a level grid and forwards its taps. The list view first calls Initialize,
 * which hands over a back reference and three sprite names, then SetElementData, which chooses
 * among those sprites by the level's state. The level stored there is what a later tap sends to
 * StageListView::SelectStage.
 */
#include "screens/StageElement.h"

#include "platform/AsyncEvent.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/StageListView.h"

namespace {
// The look of a locked element: the whole tile is drawn at this alpha.
constexpr float LockedAlpha = 0.55f;
}  // namespace

void StageElement::Reflect(Fields& f) {
    f("_button", _button);
    f("_text", _text);
    f("_clearBadgeImage", _clearBadgeImage);
}

void StageElement::Start() {
    if (!_button) return;
    ForEachAwait(
        _button->OnClick(),
        [this]() -> Task<void> {
            // _level is read at the moment of the tap, so a tile that has been refilled reports
            // its current number.
            if (_stageListView) _stageListView->SelectStage(_level);
            // The loop body is still running during this wait, which is why further taps are lost.
            co_await Delay(ClickWaitMs, DestroyToken());
        },
        DestroyToken())
        .Forget();
}

void StageElement::Initialize(StageListView* stageListView, std::string clearedSprite, std::string notClearedSprite,
                              std::string newestSprite) {
    _stageListView = stageListView;
    _clearedSprite = std::move(clearedSprite);
    _notClearedSprite = std::move(notClearedSprite);
    _newestSprite = std::move(newestSprite);
    ShowBadge(_notClearedSprite);
}

void StageElement::SetElementData(int level, bool isCleared, bool isNewest) {
    if (_text) _text->SetText(std::to_string(level));
    _isCleared = isCleared;
    _level = level;
    if (_button) {
        // isCleared works as "selectable" here: StageListView passes true for the newest level as
        // well, which must stay tappable.
        _button->SetInteractable(isCleared);
        if (auto* tile = _button->Object().GetComponent<Image>()) tile->SetAlpha(isCleared ? 1.f : LockedAlpha);
    }
    // The newest level is also selectable, so it has to be tested before the plain cleared case.
    if (isCleared && isNewest) {
        ShowBadge(_newestSprite);
    } else if (isCleared) {
        ShowBadge(_clearedSprite);
    } else {
        ShowBadge(_notClearedSprite);
    }
}

const std::string& StageElement::BadgeSprite() const {
    // Static, so the returned reference stays valid when there is no badge image.
    static const std::string none;
    return _clearBadgeImage ? _clearBadgeImage->Sprite() : none;
}

void StageElement::ShowBadge(const std::string& sprite) {
    if (_clearBadgeImage) _clearBadgeImage->SetSprite(sprite);
}
