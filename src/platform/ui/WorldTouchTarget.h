#pragma once
// Something in the world that takes touches of its own, an in-world button for instance. It registers
// with the UiSystem while it can be touched (UiSystem::AddTarget in OnEnable, RemoveTarget in OnDisable);
// a touch that begins on it, and on no screen widget, is then its own (see UiSystem.h).

#include "platform/Math.h"

class WorldTouchTarget {
public:
    // Whether a screen point (reference pixels) lies on the target now.
    virtual bool HitsScreenPoint(Vec2 referencePoint) const = 0;
    // A target with a higher order is drawn over, and touched before, one with a lower order.
    virtual int TouchSortingOrder() const = 0;

protected:
    ~WorldTouchTarget() = default;
};
