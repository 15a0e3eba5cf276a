/*
 * Sets up the failure panel's buttons and turns their pushes into stage manager actions.
 * Initialize has to come first: it stores the manager and hands this object to the buttons. After
 * that SetActiveFrame shows the panel with its buttons re-armed, and Push2dButton passes back the
 * stage manager's answer to a push.
 */
#include "screens/FailUIController.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/render/TextMesh.h"
#include "screens/FailTextView.h"
#include "screens/FailUIView.h"
#include "screens/SpriteUIButton.h"
#include "stage/StageManager.h"
#include "stage/StageSettingManager.h"

void FailUIController::Reflect(Fields& f) {
    f("_frame", _frame);
    f("_replayButton", _replayButton);
    f("_dispListButton", _dispListButton);
    f("_skipButton", _skipButton);
    f("_failText", _failText);
    f("_failTextView", _failTextView);
    f("_failUIView", _failUIView);
}

// The replay and skip buttons must be assigned, while the list button may be absent.
void FailUIController::Initialize(StageManager* stageManager, StageSettingManager* stageSettingManager) {
    _stageManager = stageManager;
    _replayButton->Initialize(this);
    if (_dispListButton) _dispListButton->Initialize(this);
    _skipButton->Initialize(this);
    if (_failText && stageSettingManager) _failText->SetText(stageSettingManager->FailText());
    if (_failUIView) _failUIView->SetActiveSkipButton(false);
}

// Hiding leaves the buttons as they are; only showing re-arms them.
void FailUIController::SetActiveFrame(bool enable) {
    _frame->SetActive(enable);
    if (enable) Rearm();
}

bool FailUIController::IsFrameShown() const {
    return _frame && _frame->ActiveInHierarchy();
}

void FailUIController::Rearm() {
    for (const Ref<SpriteUIButton>& button : {_replayButton, _dispListButton, _skipButton})
        if (button) button->Rearm();
}

void FailUIController::RearmSkipButton() {
    if (_skipButton) _skipButton->Rearm();
}

// The animation runs on by itself; the caller does not wait for it.
void FailUIController::PlayFailTextEffect() {
    _failTextView->MoveFailTextAsync().Forget();
}

// Look, press handling and pulse change together; without the view none of them does.
void FailUIController::SetActiveSkipButton(bool active) {
    if (!_failUIView) return;
    _failUIView->SetActiveSkipButton(active);
    _skipButton->SetEnable(active);
    _skipButton->SetActiveButtonZoomInOut(active);
}

bool FailUIController::Push2dButton(ButtonKind kind) {
    Log::Info("Fail Push2dButton kind = " + ToString(kind));
    if (!_stageManager) return false;
    switch (kind) {
        case ButtonKind::Skip:
            return _stageManager->TryStageSkipInFail();
        case ButtonKind::List:
            return _stageManager->DisplayStageSelectList();
        case ButtonKind::Replay:
            return _stageManager->ReplayStage(false);
        // None and Next have no action on this panel.
        default:
            return false;
    }
}
