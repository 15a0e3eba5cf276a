#pragma once
// The failure panel inside the stage: replay, list and skip buttons, the stage's failure text and its
// animation. The skip button looks available, pulses and takes presses only while a rewarded ad can be
// shown (refreshed every 5 s by the rewarded-ad watch). Each button takes one push that starts an action
// per showing of the panel (re-armed when the panel is shown again; the skip also when its ad was not
// shown, since nothing was paid for).

#include "platform/Component.h"
#include "platform/Ref.h"
#include "screens/IUIButtonPush.h"

class FailTextView;
class FailUIView;
class GameObject;
class SpriteUIButton;
class StageManager;
class StageSettingManager;
class TextMesh;

class FailUIController : public Component, public IUIButtonPush {
public:
    void Reflect(Fields& f) override;

    void Initialize(StageManager* stageManager, StageSettingManager* stageSettingManager);
    void SetActiveFrame(bool enable);
    bool IsFrameShown() const;
    void PlayFailTextEffect();
    void SetActiveSkipButton(bool active);
    bool Push2dButton(ButtonKind kind) override;
    // Every button (or the skip button) takes a push again.
    void Rearm();
    void RearmSkipButton();

private:
    Ref<GameObject> _frame;
    Ref<SpriteUIButton> _replayButton;
    Ref<SpriteUIButton> _dispListButton;
    Ref<SpriteUIButton> _skipButton;
    Ref<TextMesh> _failText;
    Ref<FailTextView> _failTextView;
    Ref<FailUIView> _failUIView;
    Ref<StageManager> _stageManager;
};
