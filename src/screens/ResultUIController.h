#pragma once
// The money result view's face: shown instead of the in-game display at the end of a stage, "$250", and
// after a clear the reward arriving as a coin flight with a count-up.

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Task.h"

class ResultUIView;

class ResultUIController : public Component {
public:
    void Reflect(Fields& f) override;

    void SetActiveResultUI(bool active);
    void SetMoney(int money);
    // The coin flight; the count-up it starts may still run when this completes.
    Task<void> StartSuccessGetMoneyAsync(int nowMoney, int gotMoney);

private:
    Ref<ResultUIView> _resultUIView;
};
