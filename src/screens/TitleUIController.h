#pragma once
// The title screen's face: shows the title and records the start button's tap, which the game controller
// polls once per frame.

#include "platform/Component.h"
#include "platform/Ref.h"

class TitleUIView;

class TitleUIController : public Component {
public:
    void Reflect(Fields& f) override;

    // Clears the tap, shows the view and starts its pulse.
    void DisplayTitleUI();
    // True once start has been tapped since the title was last displayed.
    bool IsStartButtonPushed() const { return _isStartButtonPushed; }
    void PushStartButton();
    // Stops the pulse (after its current cycle) and shows or hides the view; showing does not pulse.
    void SetActiveStartUIView(bool active);

private:
    Ref<TitleUIView> _titleUIView;
    bool _isStartButtonPushed = false;
};
