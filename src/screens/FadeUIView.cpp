/*
 * Steps the image's alpha frame by frame and writes it through WriteColor, which keeps touch
 * blocking in line with it. A fade works on its own copy of the colour, read once at the start, so
 * a SetColorAlpha made meanwhile is overwritten by the next step.
 */
#include "screens/FadeUIView.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/ui/Image.h"

#include <stdexcept>

void FadeUIView::Reflect(Fields& f) {
    f("_fadeImage", _fadeImage);
    f("_fadeDelta", _fadeDelta);
}

void FadeUIView::WriteColor(Color color) {
    if (!_fadeImage) throw std::runtime_error("FadeUIView: _fadeImage is not assigned");
    _fadeImage->SetColor(color);
    _fadeImage->SetRaycastTarget(color.a > 0);
}

void FadeUIView::SetColorAlpha(float a) {
    if (!_fadeImage) throw std::runtime_error("FadeUIView: _fadeImage is not assigned");
    WriteColor(_fadeImage->GetColor().WithAlpha(a));
}

Task<void> FadeUIView::FadeIn() {
    if (!_fadeImage) throw std::runtime_error("FadeUIView: _fadeImage is not assigned");
    Color color = _fadeImage->GetColor();
    do {
        co_await NextFrame(DestroyToken());
        color.a -= _fadeDelta;
        WriteColor(color);
    } while (color.a > 0);
    // The last step can overshoot: from 1 with the default 0.042, 24 steps end at about -0.008, so
    // the exact 0 is written in the same frame.
    color.a = 0;
    WriteColor(color);
}

Task<void> FadeUIView::FadeOut() {
    if (!_fadeImage) throw std::runtime_error("FadeUIView: _fadeImage is not assigned");
    Color color = _fadeImage->GetColor();
    while (true) {
        color.a += _fadeDelta;
        WriteColor(color);
        // Tested before the wait, so an overlay that is already dark finishes without waiting a
        // frame.
        if (color.a >= 1) break;
        co_await NextFrame(DestroyToken());
    }
    color.a = 1;
    WriteColor(color);
}

float FadeUIView::Alpha() const {
    if (!_fadeImage) throw std::runtime_error("FadeUIView: _fadeImage is not assigned");
    return _fadeImage->GetColor().a;
}

void FadeUIView::SetActiveView(bool active) {
    Object().SetActive(active);
}
