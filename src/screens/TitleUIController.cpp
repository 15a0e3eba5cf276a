/*
 * Holds the start tap as a flag that stays set until DisplayTitleUI clears it, and switches the
 * title view and its pulse.
 */
#include "screens/TitleUIController.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "screens/TitleUIView.h"

void TitleUIController::Reflect(Fields& f) {
    f("_titleUIView", _titleUIView);
}

void TitleUIController::DisplayTitleUI() {
    // Cleared before the view appears, so a tap from an earlier showing cannot count for this one.
    _isStartButtonPushed = false;
    _titleUIView->Object().SetActive(true);
    _titleUIView->SetActiveMoveButton(true);
}

void TitleUIController::PushStartButton() {
    // A repeated tap only writes a log line.
    if (_isStartButtonPushed) {
        Log::Info("PushStartButton = true ");
        return;
    }
    Log::Info("PushStartButton -> true ");
    _isStartButtonPushed = true;
}

void TitleUIController::SetActiveStartUIView(bool active) {
    _titleUIView->StopMoveButton();
    _titleUIView->Object().SetActive(active);
}
