/*
 * Emits one burst of BurstCount particles per Play call, or nothing when no particle object is
 * set.
 */
#include "screens/SuccessEffectView.h"

#include "platform/Fields.h"
#include "platform/render/ParticleBurst.h"

void SuccessEffectView::Reflect(Fields& f) {
    f("_particle", _particle);
}

void SuccessEffectView::Play() {
    if (_particle) _particle->Emit(BurstCount);
}
