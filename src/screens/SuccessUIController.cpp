/*
 * Runs the panel shown after a success: it hands itself to its buttons as their parent and turns
 * each press into a StageManager call. Initialize has to come first, since presses are refused
 * while there is no stage manager. Showing the frame also re-arms the buttons, and PlayEffect is a
 * separate step that the caller triggers.
 */
#include "screens/SuccessUIController.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/render/TextMesh.h"
#include "screens/SpriteUIButton.h"
#include "screens/SuccessEffectView.h"
#include "stage/StageManager.h"
#include "stage/StageSettingManager.h"

void SuccessUIController::Reflect(Fields& f) {
    f("_frame", _frame);
    f("_replayButton", _replayButton);
    f("_dispListButton", _dispListButton);
    f("_nextStageButton", _nextStageButton);
    f("_successText", _successText);
    f("_successEffectView", _successEffectView);
}

void SuccessUIController::Initialize(StageManager* stageManager, StageSettingManager* stageSettingManager) {
    _stageManager = stageManager;
    _replayButton->Initialize(this);
    // The list button may be absent, while the frame, replay and next buttons are used unchecked
    // and must be set.
    if (_dispListButton) _dispListButton->Initialize(this);
    _nextStageButton->Initialize(this);
    if (_successText && stageSettingManager) _successText->SetText(stageSettingManager->SuccessText());
}

void SuccessUIController::SetActiveFrame(bool enable) {
    _frame->SetActive(enable);
    // Hiding leaves the buttons as they are, so a push already taken stays taken until the next
    // showing.
    if (enable) Rearm();
}

bool SuccessUIController::IsFrameShown() const {
    // Tests the whole hierarchy, so a frame under an inactive parent counts as not shown.
    return _frame && _frame->ActiveInHierarchy();
}

void SuccessUIController::Rearm() {
    for (const Ref<SpriteUIButton>& button : {_replayButton, _dispListButton, _nextStageButton})
        if (button) button->Rearm();
}

void SuccessUIController::PlayEffect() {
    if (_successEffectView) _successEffectView->Play();
}

bool SuccessUIController::Push2dButton(ButtonKind kind) {
    // false means that no action was started; otherwise the stage manager's own answer is
    // returned.
    if (kind == ButtonKind::None || !_stageManager) return false;
    switch (kind) {
        case ButtonKind::Replay:
            return _stageManager->ReplayStage(true);
        case ButtonKind::List:
            return _stageManager->DisplayStageSelectList();
        case ButtonKind::Next:
            return _stageManager->NextStage(false);
        default:
            return false;
    }
}
