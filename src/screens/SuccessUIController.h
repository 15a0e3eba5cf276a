#pragma once
// The success panel inside the stage: replay, list and next buttons, the stage's success text and the
// celebration effect. Its presses go to the stage controller; each button takes one push that starts an
// action per showing of the panel (re-armed when the panel is shown again).

#include "platform/Component.h"
#include "platform/Ref.h"
#include "screens/IUIButtonPush.h"

class GameObject;
class SpriteUIButton;
class StageManager;
class StageSettingManager;
class SuccessEffectView;
class TextMesh;

class SuccessUIController : public Component, public IUIButtonPush {
public:
    void Reflect(Fields& f) override;

    void Initialize(StageManager* stageManager, StageSettingManager* stageSettingManager);
    void SetActiveFrame(bool enable);
    bool IsFrameShown() const;
    void PlayEffect();
    bool Push2dButton(ButtonKind kind) override;
    // Every button takes a push again.
    void Rearm();

private:
    Ref<GameObject> _frame;
    Ref<SpriteUIButton> _replayButton;
    Ref<SpriteUIButton> _dispListButton;
    Ref<SpriteUIButton> _nextStageButton;
    Ref<TextMesh> _successText;
    Ref<SuccessEffectView> _successEffectView;
    Ref<StageManager> _stageManager;
};
