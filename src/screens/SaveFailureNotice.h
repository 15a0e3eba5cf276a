#pragma once
// A short line on screen when the game could not store the player's progress (a full disk, a failing
// card): the game goes on with its state in memory and tries again at the next save, but the player
// should know before closing it. Shown for `_showSeconds` of game time each time saving starts to fail,
// never over touches (the label is no raycast target), hidden again by itself.

#include "platform/Component.h"
#include "platform/Ref.h"

class GameObject;

class SaveFailureNotice : public Component {
public:
    void Reflect(Fields& f) override;
    void Update() override;

    bool IsShown() const;

private:
    Ref<GameObject> _label;  // the notice's text object, inactive while nothing is to be told
    float _showSeconds = 3.0f;
    bool _wasFailing = false;
    float _shownFor = 0.0f;
};
