#pragma once
// The in-game display's face: level and money labels, the four buttons' visibility, and their presses
// handed to the current stage's controller.

#include "platform/Component.h"
#include "platform/Ref.h"

class InGameUIView;
class StageManager;

class InGameUIController : public Component {
public:
    void Reflect(Fields& f) override;

    // Takes the new stage's controller and shows the hint button.
    void Initialize(StageManager* stageManager);
    // Showing also starts the icons' blinking (hiding does not stop it).
    void SetActiveInGameUI(bool active);
    void SetAvailableStageSkipButton(bool isAvailable);
    void SetActiveHint(bool active);
    // "LEVEL 7".
    void SetLevel(int level);
    // Whole units, truncated toward zero: 99.99 reads 99.
    void SetMoney(float price);
    void SetActiveRoomButton(bool active);

    // Button presses, forwarded to the stage controller.
    void DisplayStageList();
    void StageSkip();
    void DisplayHint();
    void OpenShop();

private:
    Ref<InGameUIView> _inGameUIView;
    Ref<StageManager> _stageManager;
};
