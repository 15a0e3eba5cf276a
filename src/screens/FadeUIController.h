#pragma once
// The face of the fade overlay that the game controller calls. The fade never switches the overlay on or
// off by itself: callers do that around it.

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Task.h"

class FadeUIView;

class FadeUIController : public Component {
public:
    void Reflect(Fields& f) override;

    // To fully transparent: the scene fades in.
    Task<void> FadeIn();
    // To fully opaque: the scene fades out to dark.
    Task<void> FadeOut();
    void SetDark();
    void SetClear();
    void SetActiveFadeUI(bool active);
    // The overlay's alpha: 1 hides the screen, 0 shows it.
    float Alpha() const;

private:
    FadeUIView& View() const;

    Ref<FadeUIView> _fadeUIView;
};
