/*
 * Start ties the widgets to handlers bound to this object's destroy token. The handlers share two
 * fields: _isDispUI, whether the stage jump is open, and _stageLv, the level that OK sends. The
 * slider writes the level and OK passes it to the controller. Unassigned widgets are skipped one
 * by one.
 */
#include "screens/DebugUIView.h"

#include "platform/AsyncEvent.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "screens/DebugUIController.h"

void DebugUIView::Reflect(Fields& f) {
    f("_debugUIController", _debugUIController);
    f("_toggleButton", _toggleButton);
    f("_infoText", _infoText);
    f("_descText", _descText);
    f("_stageSlider", _stageSlider);
    f("_stageSelectNumParent", _stageSelectNumParent);
    f("_stageSelectNumText", _stageSelectNumText);
    f("_okButtonForSlider", _okButtonForSlider);
}

void DebugUIView::Start() {
    if (_toggleButton) {
        ForEachAwait(
            _toggleButton->OnClick(),
            [this]() -> Task<void> {
                _isDispUI = !_isDispUI;
                ShowStageJump(_isDispUI);
                co_await Delay(ClickWaitMs, DestroyToken());
            },
            DestroyToken())
            .Forget();
    }
    if (_stageSlider) {
        ForEachAwait<float>(
            _stageSlider->OnValueChanged(),
            [this](float value) -> Task<void> {
                // The cast cuts off the fraction: 3.9 selects stage 3.
                _stageLv = static_cast<int>(value);
                SetStageLvText(_stageLv);
                co_return;
            },
            DestroyToken())
            .Forget();
    }
    if (_okButtonForSlider) {
        ForEachAwait(
            _okButtonForSlider->OnClick(),
            [this]() -> Task<void> {
                if (_debugUIController) _debugUIController->DebugGotoStage(_stageLv);
                co_await Delay(ClickWaitMs, DestroyToken());
            },
            DestroyToken())
            .Forget();
    }
    // The flag and the widgets must change together, here and in HideStageJump; if they drifted
    // apart, the next toggle press would seem to do nothing.
    _isDispUI = false;
    ShowStageJump(false);
}

void DebugUIView::ShowStageJump(bool shown) {
    if (_stageSlider) _stageSlider->Object().SetActive(shown);
    if (_stageSelectNumParent) _stageSelectNumParent->SetActive(shown);
    if (_okButtonForSlider) _okButtonForSlider->Object().SetActive(shown);
}

// An open stage jump inside an inactive panel counts as not shown: the answer is false and the
// flag stays set.
bool DebugUIView::HideStageJump() {
    if (!_isDispUI || !Object().ActiveInHierarchy()) return false;
    _isDispUI = false;
    ShowStageJump(false);
    return true;
}

void DebugUIView::SetActiveView(bool active) {
    Object().SetActive(active);
}

void DebugUIView::InitializeDebugMode(bool isDebugMode, int maxStageLv) {
    if (!isDebugMode || !_stageSlider) return;
    _stageSlider->SetMaxValue(static_cast<float>(maxStageLv));
    _stageSlider->SetMinValue(1);
    _stageSlider->SetValue(1);
    // Written directly so that OK has a valid level even when no change event reaches the slider's
    // handler; the field starts at 0, below the slider's minimum of 1.
    _stageLv = 1;
}

void DebugUIView::SetInfoText(const std::string& info) {
    if (_infoText) _infoText->SetText(info);
}

void DebugUIView::SetInfoDescText(const std::string& desc) {
    if (_descText) _descText->SetText(desc);
}

void DebugUIView::SetStageLvText(int lv) {
    if (_stageSelectNumText) _stageSelectNumText->SetText(std::to_string(lv));
}
