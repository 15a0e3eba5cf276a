#pragma once
// A scene setting kept with the scene-state holder; no code reads it.

#include "platform/Component.h"

class GameSetting : public Component {
public:
    void Reflect(Fields& f) override;
    void Start() override {}

    int indexSeceneMain = 0;
};
