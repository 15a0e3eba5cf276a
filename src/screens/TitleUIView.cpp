#include "screens/TitleUIView.h"

#include "platform/AsyncEvent.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiTweens.h"
#include "screens/TitleUIController.h"

namespace {
constexpr float PulseHalfSeconds = 0.5f;
constexpr float PulseHoldMs = 500;
}  // namespace

void TitleUIView::Reflect(Fields& f) {
    f("_startButton", _startButton);
    f("_circleImage", _circleImage);
    f("_titleUIController", _titleUIController);
    f("_startColor", _startColor);
    f("_endColor", _endColor);
}

void TitleUIView::Start() {
    if (!_startButton) return;
    ForEachAwait(
        _startButton->OnClick(),
        [this]() -> Task<void> {
            if (_titleUIController) _titleUIController->PushStartButton();
            co_await Delay(StartClickWaitMs, DestroyToken());
        },
        DestroyToken())
        .Forget();
}

void TitleUIView::SetActiveMoveButton(bool active) {
    if (!active) {
        _isMoveButton = false;
        return;
    }
    if (_isMoveButton) return;
    _isMoveButton = true;
    // A loop still finishing its last cycle sees the flag again and simply carries on.
    if (!_isLoopRunning) PulseLoop().Forget();
}

Task<void> TitleUIView::PulseLoop() {
    _isLoopRunning = true;
    while (_isMoveButton) {
        co_await PulseHalf({1.2f, 1.2f, 1}, _endColor);
        co_await Delay(PulseHoldMs, DestroyToken());
        co_await PulseHalf({1, 1, 1}, _startColor);
    }
    _isLoopRunning = false;
}

Task<void> TitleUIView::PulseHalf(Vec3 scale, Color color) {
    _isTweenEndColor = false;
    _isTweenEndScale = false;
    // The callbacks may outlive this view (the button could be elsewhere), so they hold a weak handle.
    Ref<TitleUIView> self(this);
    if (_startButton) {
        Tweens::Scale(_startButton->Object(), scale, PulseHalfSeconds).OnComplete([self] {
            if (self) self->_isTweenEndScale = true;
        });
    }
    if (_circleImage) {
        Tweens::ColorTo(*_circleImage, color, PulseHalfSeconds).OnComplete([self] {
            if (self) self->_isTweenEndColor = true;
        });
    }
    // A named wait: GCC 12 destroys a co_awaited temporary twice when the task is destroyed mid-wait.
    WaitUntil bothDone([this] { return _isTweenEndScale && _isTweenEndColor; }, DestroyToken());
    co_await bothDone;
}
