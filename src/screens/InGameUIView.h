#pragma once
// The in-game display: "LEVEL n", the money, and the list, skip, hint and shop buttons. The video icons on
// the skip and hint buttons blink (colour and scale 0.7 <-> 0.5, a 2 s cycle), one loop per icon, from
// the first showing on. Each button takes a press, then drops its own further presses for 5 s.

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Task.h"

#include <functional>
#include <stdexcept>
#include <string>

class Button;
class GameObject;
class Image;
class Text;
class InGameUIController;

class InGameUIView : public Component {
public:
    void Reflect(Fields& f) override;
    void Start() override;

    void SetAvailableStageSkipButton(bool isAvailable);
    void SetActiveHintButton(bool active);
    void SetActiveShopButton(bool active);
    void SetLevelText(int level);
    void SetMoneyText(int price);
    void SetActiveMovieImageBlinking(bool active);

    bool IsSkipButtonEnable() const { return _isSkipButtonEnable; }
    bool IsImageBlinking() const { return _isImageBlinking; }
    int RunningBlinkLoops() const { return (_isSkipLoopRunning ? 1 : 0) + (_isHintLoopRunning ? 1 : 0); }

    static constexpr float ClickWaitMs = 5000;

private:
    // The flags of one icon's loop; each loop waits only on its own pair.
    struct BlinkFlags {
        bool& color;
        bool& scale;
        bool& running;
    };
    Task<void> BlinkLoop(Ref<Image> icon, BlinkFlags flags);
    Task<void> BlinkHalf(Image* icon, Color color, Vec3 scale, BlinkFlags flags);
    void Subscribe(const Ref<Button>& button, std::function<void()> action);

    Ref<Button> _stageListButton;
    Ref<Button> _stageSkipButton;
    Ref<Button> _hintButton;
    Ref<Button> _openShopButton;
    Ref<Text> _levelText;
    Ref<Text> _moneyText;
    Ref<Image> _stageSkipImage;
    std::string _stageSkipButtonOn;
    std::string _stageSkipButtonOff;
    Ref<GameObject> _stageSkipBlickImageObj;
    Ref<Image> _skipMovieImage;
    Ref<Image> _hintMovieImage;
    Color _startImageColor{1, 1, 1, 1};
    Color _endImageColor{1, 1, 1, 1};
    Ref<InGameUIController> _inGameUIController;

    bool _isSkipButtonEnable = false;
    bool _isImageBlinking = false;
    bool _isTweenEndSkipColor = false;
    bool _isTweenEndSkipScale = false;
    bool _isTweenEndHintColor = false;
    bool _isTweenEndHintScale = false;
    bool _isSkipLoopRunning = false;
    bool _isHintLoopRunning = false;
};
