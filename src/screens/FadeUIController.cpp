/*
 * Forwards the game controller's fade calls to the overlay view, which holds the image and its
 * alpha; no fade state is kept here.
 */
#include "screens/FadeUIController.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "screens/FadeUIView.h"

#include <stdexcept>

void FadeUIController::Reflect(Fields& f) {
    f("_fadeUIView", _fadeUIView);
}

// The fade calls go through here, so an unassigned view fails with a named error instead of a null
// dereference.
FadeUIView& FadeUIController::View() const {
    if (!_fadeUIView) throw std::runtime_error("FadeUIController: _fadeUIView is not assigned");
    return *_fadeUIView;
}

Task<void> FadeUIController::FadeIn() {
    co_await View().FadeIn();
}

Task<void> FadeUIController::FadeOut() {
    co_await View().FadeOut();
}

void FadeUIController::SetDark() {
    View().SetColorAlpha(1);
}

void FadeUIController::SetClear() {
    View().SetColorAlpha(0);
}

float FadeUIController::Alpha() const {
    return View().Alpha();
}

void FadeUIController::SetActiveFadeUI(bool active) {
    View().Object().SetActive(active);
}
