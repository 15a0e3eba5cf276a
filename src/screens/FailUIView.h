#pragma once
// The failure panel's skip button face: the "on" sprite with its video icon, outline, base and arrow while
// a rewarded ad can be shown, the "off" sprite without them otherwise.

#include "platform/Component.h"
#include "platform/Ref.h"

#include <string>

class GameObject;
class SpriteRenderer;

class FailUIView : public Component {
public:
    void Reflect(Fields& f) override;

    void SetActiveSkipButton(bool active);

private:
    Ref<SpriteRenderer> _skipButtonRenderer;
    std::string _skipButtonOnSprite;
    std::string _skipButtonOffSprite;
    Ref<GameObject> _skipButtonMovieSprite;
    Ref<GameObject> _skipButtonOutLineImage;
    Ref<GameObject> _skipButtonBaseSquareImage;
    Ref<GameObject> _skipButtonArrowIgame;
};
