#pragma once
// The success panel's celebration: a particle burst (optional).

#include "platform/Component.h"
#include "platform/Ref.h"

class ParticleBurst;

class SuccessEffectView : public Component {
public:
    void Reflect(Fields& f) override;
    void Play();

    static constexpr int BurstCount = 40;

private:
    Ref<ParticleBurst> _particle;
};
