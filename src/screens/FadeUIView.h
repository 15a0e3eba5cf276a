#pragma once
// The full-screen fade overlay: an image whose alpha is stepped by `_fadeDelta` once per frame. Only the
// alpha is ever written; the overlay's colour comes from the scene. While the alpha is 0 the image lets
// touches through, so the transparent overlay never blocks the screens beneath it (the room screen).

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Task.h"

class Image;

class FadeUIView : public Component {
public:
    void Reflect(Fields& f) override;

    // Alpha = `a` (not clamped), colour unchanged.
    void SetColorAlpha(float a);
    // From the current alpha down to exactly 0; waits a frame before each step, the first included.
    Task<void> FadeIn();
    // From the current alpha up to exactly 1; the first step is taken at once.
    Task<void> FadeOut();
    void SetActiveView(bool active);
    float Alpha() const;

    float FadeDelta() const { return _fadeDelta; }

private:
    void WriteColor(Color color);

    Ref<Image> _fadeImage;
    float _fadeDelta = 0.042f;
};
