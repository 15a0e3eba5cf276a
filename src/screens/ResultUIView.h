#pragma once
// The money label ("$250") and the reward's arrival: the coins fly one after another (100 ms apart,
// 0.8 s each) from the start marker to the end marker beside the label; from the first landing the label
// counts up by one per frame to the new total. A new count-up replaces one still running, so the label
// is never written by two.

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Task.h"

#include <memory>
#include <vector>

class Button;
class GameObject;
class Image;
class Text;

class ResultUIView : public Component {
public:
    void Reflect(Fields& f) override;
    void Start() override;

    void SetMoneyText(int money);
    // Fails with TimeoutError when the coins have not all landed 10 s after the last launch.
    Task<void> MoveMoney(int fromMoney, int toMoney);

    int CoinCount() const { return _coinCount; }
    const std::vector<Ref<Image>>& Coins() const { return _moneyImageArray; }

    static constexpr float FlightSeconds = 0.8f;
    static constexpr float LaunchIntervalMs = 100;
    static constexpr float ArrivalTimeoutMs = 10000;

private:
    struct MoveRecord {
        int fromMoney = 0;
        int toMoney = 0;
        bool isFirstMoneyMoveEnd = false;
        bool isMoveEnd = false;
    };
    void LaunchCoin(Image& coin, const std::shared_ptr<MoveRecord>& record);
    void OnCoinArrived(MoveRecord& record);
    Task<void> CountUp(int fromMoney, int toMoney);

    Ref<Text> _moneyText;
    std::vector<Ref<Image>> _moneyImageArray;
    Ref<GameObject> _startPosObj;
    Ref<GameObject> _endPosObj;
    Ref<Button> _debugMoveMoneyButton;
    int _coinCount = 0;
    // Bumped by every count-up; an older one stops at its next step.
    int _countUpGeneration = 0;
};
