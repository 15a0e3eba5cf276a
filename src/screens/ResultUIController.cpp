/*
 * Forwards visibility, money and reward calls to the result view, which must be assigned first.
 */
#include "screens/ResultUIController.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "screens/ResultUIView.h"

void ResultUIController::Reflect(Fields& f) {
    f("_resultUIView", _resultUIView);
}

void ResultUIController::SetActiveResultUI(bool active) {
    _resultUIView->Object().SetActive(active);
}

void ResultUIController::SetMoney(int money) {
    _resultUIView->SetMoneyText(money);
}

Task<void> ResultUIController::StartSuccessGetMoneyAsync(int nowMoney, int gotMoney) {
    // The view takes totals, not gains: 250 held and 50 gained runs from 250 to 300.
    co_await _resultUIView->MoveMoney(nowMoney, nowMoney + gotMoney);
}
