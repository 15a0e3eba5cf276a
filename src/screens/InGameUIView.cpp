/*
 * Shows the level, the money and four buttons, and turns presses into calls on the
 * InGameUIController. Start gives each assigned button its own click loop, so the pause after one
 * press does not hold up the other buttons. Two further coroutines blink the video icons: each
 * runs a colour and a scale tween together, waits for both, holds, and then runs the way back,
 * until _isImageBlinking is cleared. Progress is kept in member flags that the coroutines reach by
 * reference, and the view's destroy token ends their waits.
 */
#include "screens/InGameUIView.h"

#include "platform/AsyncEvent.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTweens.h"
#include "screens/InGameUIController.h"

namespace {
// A half blink is a 0.5 s tween followed by a 500 ms hold, so a full one takes 2 * (0.5 + 0.5) = 2
// s.
constexpr float BlinkHalfSeconds = 0.5f;
constexpr float BlinkHoldMs = 500;
constexpr Vec3 BlinkLargeScale{0.7f, 0.7f, 1};
constexpr Vec3 BlinkSmallScale{0.5f, 0.5f, 1};
}  // namespace

void InGameUIView::Reflect(Fields& f) {
    f("_stageListButton", _stageListButton);
    f("_stageSkipButton", _stageSkipButton);
    f("_hintButton", _hintButton);
    f("_openShopButton", _openShopButton);
    f("_levelText", _levelText);
    f("_moneyText", _moneyText);
    f("_stageSkipImage", _stageSkipImage);
    f("_stageSkipButtonOn", _stageSkipButtonOn);
    f("_stageSkipButtonOff", _stageSkipButtonOff);
    f("_stageSkipBlickImageObj", _stageSkipBlickImageObj);
    f("_skipMovieImage", _skipMovieImage);
    f("_hintMovieImage", _hintMovieImage);
    f("_startImageColor", _startImageColor);
    f("_endImageColor", _endImageColor);
    f("_inGameUIController", _inGameUIController);
}

void InGameUIView::Start() {
    Subscribe(_stageListButton, [this] { _inGameUIController->DisplayStageList(); });
    Subscribe(_stageSkipButton, [this] {
        // A press that arrives while skipping is unavailable does nothing here, yet Subscribe
        // still waits out ClickWaitMs after it.
        if (_isSkipButtonEnable) _inGameUIController->StageSkip();
    });
    Subscribe(_hintButton, [this] { _inGameUIController->DisplayHint(); });
    Subscribe(_openShopButton, [this] { _inGameUIController->OpenShop(); });
    if (_skipMovieImage) _skipMovieImage->SetColor(_startImageColor);
    if (_hintMovieImage) _hintMovieImage->SetColor(_startImageColor);
}

// Handles one button's clicks one at a time: the awaited delay keeps the handler busy, and presses
// made meanwhile are lost. Presses at 0 s, 3 s and 6 s run the action at 0 s and 6 s.
void InGameUIView::Subscribe(const Ref<Button>& button, std::function<void()> action) {
    if (!button) return;
    ForEachAwait(
        button->OnClick(),
        [this, action = std::move(action)]() -> Task<void> {
            // The actions use the controller without a test of their own, so this one covers them
            // all.
            if (_inGameUIController) action();
            co_await Delay(ClickWaitMs, DestroyToken());
        },
        DestroyToken())
        .Forget();
}

// Availability lives in four places that have to agree: the blink image object, the flag read by
// the press handler, the button's enabled state and the sprite.
void InGameUIView::SetAvailableStageSkipButton(bool isAvailable) {
    if (_stageSkipBlickImageObj) _stageSkipBlickImageObj->SetActive(isAvailable);
    _isSkipButtonEnable = isAvailable;
    if (_stageSkipButton) _stageSkipButton->SetEnabled(isAvailable);
    if (_stageSkipImage) _stageSkipImage->SetSprite(isAvailable ? _stageSkipButtonOn : _stageSkipButtonOff);
}

void InGameUIView::SetActiveHintButton(bool active) {
    if (_hintButton) _hintButton->Object().SetActive(active);
}

void InGameUIView::SetActiveShopButton(bool active) {
    if (_openShopButton) _openShopButton->Object().SetActive(active);
}

void InGameUIView::SetLevelText(int level) {
    if (_levelText) _levelText->SetText("LEVEL " + std::to_string(level));
}

void InGameUIView::SetMoneyText(int price) {
    if (_moneyText) _moneyText->SetText(std::to_string(price));
}

// Switching off does not cut a blink short, since a loop tests the flag only at the top of its
// cycle. If blinking is switched on again before then, the old loop simply carries on, and its
// running flag keeps a second one off the same icon.
void InGameUIView::SetActiveMovieImageBlinking(bool active) {
    _isImageBlinking = active;
    if (!active) return;
    if (!_isSkipLoopRunning) {
        BlinkLoop(_skipMovieImage, {_isTweenEndSkipColor, _isTweenEndSkipScale, _isSkipLoopRunning}).Forget();
    }
    if (!_isHintLoopRunning) {
        BlinkLoop(_hintMovieImage, {_isTweenEndHintColor, _isTweenEndHintScale, _isHintLoopRunning}).Forget();
    }
}

// The flags struct is copied into the coroutine, but its members are references, so writes still
// land in the view's own fields.
Task<void> InGameUIView::BlinkLoop(Ref<Image> icon, BlinkFlags flags) {
    flags.running = true;
    while (_isImageBlinking) {
        co_await BlinkHalf(icon.Get(), _endImageColor, BlinkLargeScale, flags);
        co_await Delay(BlinkHoldMs, DestroyToken());
        co_await BlinkHalf(icon.Get(), _startImageColor, BlinkSmallScale, flags);
        co_await Delay(BlinkHoldMs, DestroyToken());
    }
    flags.running = false;
}

Task<void> InGameUIView::BlinkHalf(Image* icon, Color color, Vec3 scale, BlinkFlags flags) {
    // Both flags are still true from the previous half; left that way, the wait below would end at
    // once.
    flags.color = false;
    flags.scale = false;
    if (!icon) throw std::runtime_error("InGameUIView: a video icon is not assigned");
    // The tweens live on the icon's object (a child of this view), so they end with it.
    Tweens::ColorTo(*icon, color, BlinkHalfSeconds).OnComplete([&flag = flags.color] { flag = true; });
    // The capture binds to the view's field itself, so the callback does not depend on this
    // coroutine's frame.
    Tweens::Scale(icon->Object(), scale, BlinkHalfSeconds).OnComplete([&flag = flags.scale] { flag = true; });
    // A named wait: GCC 12 destroys a co_awaited temporary twice when the task is destroyed mid-wait.
    WaitUntil bothDone([flags] { return flags.color && flags.scale; }, DestroyToken());
    co_await bothDone;
}
