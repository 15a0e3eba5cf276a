#pragma once
// Two alternative objects take turns being present: _object1 for _startWaitMilSec + _durationMilSec at
// first, then each for _durationMilSec plus one frame. Runs from the component's start for as long as
// the component lives, whether or not the stage content is shown.

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Task.h"

class BlinkObjectController : public Component {
public:
    void Reflect(Fields& f) override;
    void Start() override;

    bool IsObject1Active() const { return _isObject1Active; }
    int DurationMilSec() const { return _durationMilSec; }
    int StartWaitMilSec() const { return _startWaitMilSec; }

private:
    Task<void> BlinkAsync();
    void Swap();

    Ref<GameObject> _object1;
    Ref<GameObject> _object2;
    int _durationMilSec = 1000;  // 0 or less becomes 1
    int _startWaitMilSec = 0;    // negative becomes 0
    bool _isObject1Active = true;
};
