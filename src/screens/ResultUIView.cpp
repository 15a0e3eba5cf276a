/*
 * Animates a reward from flying coins to the money label. MoveMoney launches the coins at
 * intervals and then waits; a landing calls OnCoinArrived, which starts the count-up the first
 * time, hides a coin, and marks the MoveRecord finished once the landings reach the array's size.
 * The record is shared with the tween callbacks, so a landing after MoveMoney has ended still
 * finds valid data. _coinCount belongs to the view and restarts with each MoveMoney.
 */
#include "screens/ResultUIView.h"

#include "platform/AsyncEvent.h"
#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "sound/SoundMng.h"

namespace {
constexpr Vec3 CoinScale{0.5f, 0.5f, 0.5f};
constexpr Vec3 CoinPeakScale{0.75f, 0.75f, 0.75f};
// Growing and shrinking take 2 * 0.4 = 0.8 s, the same as FlightSeconds, so a coin is back at its
// normal size as it lands. Change the two together.
constexpr float CoinPulseSeconds = 0.4f;
constexpr int DebugFromMoney = 573;
constexpr int DebugToMoney = 765;
constexpr float DebugClickWaitMs = 1000;
}  // namespace

void ResultUIView::Reflect(Fields& f) {
    f("_moneyText", _moneyText);
    f("_moneyImageArray", _moneyImageArray);
    f("_startPosObj", _startPosObj);
    f("_endPosObj", _endPosObj);
    f("_debugMoveMoneyButton", _debugMoveMoneyButton);
}

void ResultUIView::Start() {
    if (!_debugMoveMoneyButton) return;
    ForEachAwait(
        _debugMoveMoneyButton->OnClick(),
        [this]() -> Task<void> {
            co_await MoveMoney(DebugFromMoney, DebugToMoney);
            co_await Delay(DebugClickWaitMs, DestroyToken());
        },
        DestroyToken())
        .Forget();
}

void ResultUIView::SetMoneyText(int money) {
    if (_moneyText) _moneyText->SetText("$" + std::to_string(money));
}

// The interval also follows the last coin. With 10 coins the launch phase takes 1 s, so the first
// coin lands, at about 0.8 s, while others are still being launched.
Task<void> ResultUIView::MoveMoney(int fromMoney, int toMoney) {
    auto record = std::make_shared<MoveRecord>();
    record->fromMoney = fromMoney;
    record->toMoney = toMoney;
    _coinCount = 0;
    for (const Ref<Image>& coin : _moneyImageArray) {
        if (coin) LaunchCoin(*coin, record);
        co_await Delay(LaunchIntervalMs, DestroyToken());
    }
    // A named wait: GCC 12 destroys a co_awaited temporary twice when the task is destroyed mid-wait.
    WaitUntil allLanded([record] { return record->isMoveEnd; }, DestroyToken(), ArrivalTimeoutMs);
    co_await allLanded;
}

void ResultUIView::LaunchCoin(Image& coin, const std::shared_ptr<MoveRecord>& record) {
    GameObject& object = coin.Object();
    object.SetActive(true);
    object.SetLocalScale(CoinScale);
    object.SetLocalPosition(_startPosObj->LocalPosition());
    // The landing callback tests this Ref before it calls back into the view.
    Ref<ResultUIView> self(this);
    Tweens::LocalMove(object, _endPosObj->LocalPosition(), FlightSeconds).OnComplete([self, record] {
        if (self) self->OnCoinArrived(*record);
    });
    Sequence()
        .Append(Tweens::Scale(object, CoinPeakScale, CoinPulseSeconds))
        .Append(Tweens::Scale(object, CoinScale, CoinPulseSeconds));
}

void ResultUIView::OnCoinArrived(MoveRecord& record) {
    Log::Info(std::string("isFirst = ") + (record.isFirstMoneyMoveEnd ? "True" : "False"));
    // The flag sits in the record rather than the view, so each MoveMoney starts a count-up of its
    // own.
    if (!record.isFirstMoneyMoveEnd) {
        CountUp(record.fromMoney, record.toMoney).Forget();
        record.isFirstMoneyMoveEnd = true;
    }
    // Coins are hidden by landing number, relying on launches in array order and equal flight
    // times: the first landing hides index 0, the second index 1.
    if (_coinCount < static_cast<int>(_moneyImageArray.size()) && _moneyImageArray[_coinCount]) {
        _moneyImageArray[_coinCount]->Object().SetActive(false);
    }
    ++_coinCount;
    if (_coinCount >= static_cast<int>(_moneyImageArray.size())) record.isMoveEnd = true;
}

// Spends one frame per unit: 573 to 765 takes 192 frames, about 3.2 s at 60 frames per second. The
// generation is compared after each frame's wait, and an outdated count-up leaves without writing
// its total.
Task<void> ResultUIView::CountUp(int fromMoney, int toMoney) {
    const int generation = ++_countUpGeneration;
    int value = fromMoney;
    while (value < toMoney) {
        ++value;
        SetMoneyText(value);
        SoundMng::Play(GetEngine(), GameSound::CoinTick);
        co_await NextFrame(DestroyToken());
        if (generation != _countUpGeneration) co_return;
    }
    // Also covers a total at or below the starting value, where the loop does not run at all.
    SetMoneyText(toMoney);
}
