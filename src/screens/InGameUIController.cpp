/*
 * Passes calls between the in-game view and the current stage's controller. Display changes go to
 * the view, which must be assigned before any of them; button presses go to the stage manager and
 * do nothing until Initialize has supplied one.
 */
#include "screens/InGameUIController.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "screens/InGameUIView.h"
#include "stage/StageManager.h"

void InGameUIController::Reflect(Fields& f) {
    f("_inGameUIView", _inGameUIView);
}

void InGameUIController::Initialize(StageManager* stageManager) {
    _stageManager = stageManager;
    // Undoes a SetActiveHint(false) left over from an earlier stage.
    _inGameUIView->SetActiveHintButton(true);
}

void InGameUIController::SetActiveInGameUI(bool active) {
    _inGameUIView->Object().SetActive(active);
    // Showing twice in a row starts no second blink, because the view checks for each icon whether
    // its loop is already running.
    if (active) _inGameUIView->SetActiveMovieImageBlinking(true);
}

void InGameUIController::SetAvailableStageSkipButton(bool isAvailable) {
    _inGameUIView->SetAvailableStageSkipButton(isAvailable);
}

void InGameUIController::SetActiveHint(bool active) {
    _inGameUIView->SetActiveHintButton(active);
}

void InGameUIController::SetLevel(int level) {
    _inGameUIView->SetLevelText(level);
}

void InGameUIController::SetMoney(float price) {
    _inGameUIView->SetMoneyText(static_cast<int>(price));
}

void InGameUIController::SetActiveRoomButton(bool active) {
    _inGameUIView->SetActiveShopButton(active);
}

void InGameUIController::DisplayStageList() {
    if (_stageManager) _stageManager->DisplayStageSelectList();
}

void InGameUIController::StageSkip() {
    // The press handler does not wait for the skip to finish; the task runs on by itself.
    if (_stageManager) _stageManager->StageSkip().Forget();
}

void InGameUIController::DisplayHint() {
    if (_stageManager) _stageManager->DisplayHintLine().Forget();
}

void InGameUIController::OpenShop() {
    if (_stageManager) _stageManager->OpenRoomShop();
}
