#pragma once
// The debug panel's widgets: the two status lines, and the stage jump (slider, number, OK) that the
// toggle button shows and hides. The toggle and OK drop further presses for 250 ms.

#include "platform/Component.h"
#include "platform/Ref.h"

#include <string>

class Button;
class GameObject;
class Slider;
class Text;
class DebugUIController;

class DebugUIView : public Component {
public:
    void Reflect(Fields& f) override;
    void Start() override;

    void SetActiveView(bool active);
    // Hides the stage-jump controls; whether they were shown.
    bool HideStageJump();
    void InitializeDebugMode(bool isDebugMode, int maxStageLv);
    void SetInfoText(const std::string& info);
    void SetInfoDescText(const std::string& desc);
    void SetStageLvText(int lv);

    bool IsDispUI() const { return _isDispUI; }
    int StageLv() const { return _stageLv; }

    static constexpr float ClickWaitMs = 250;

private:
    void ShowStageJump(bool shown);

    Ref<DebugUIController> _debugUIController;
    Ref<Button> _toggleButton;
    Ref<Text> _infoText;
    Ref<Text> _descText;
    Ref<Slider> _stageSlider;
    Ref<GameObject> _stageSelectNumParent;
    Ref<Text> _stageSelectNumText;
    Ref<Button> _okButtonForSlider;
    bool _isDispUI = false;
    int _stageLv = 0;
};
