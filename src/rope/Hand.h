#pragma once
// On the hand object (tag "hand", with its rigid body and circle collider). Tells the hand manager while
// the hand presses against an object tagged "Placement", plays the clear's size-up animation and turns the
// hand's collider into a trigger when the stage ends.

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Ref.h"
#include "platform/Task.h"

#include <string>

class LineRenderingManager;
class SpriteRenderer;

class Hand : public Component {
public:
    static constexpr float SizeUpSeconds = 1.0f;
    static constexpr int HoldAfterSizeUpMs = 500;

    void Reflect(Fields& f) override;
    void OnCollisionEnter2D(const Contact& contact) override;
    void OnCollisionExit2D(const Contact& contact) override;

    // The sprite grows to _changeSizeVec in 1 s, switches to _spriteChangeOn and holds 500 ms.
    Task<void> ChangeHandSizeAsync();
    void StageEnd();

private:
    Ref<LineRenderingManager> _lineRenderingManager;
    Ref<SpriteRenderer> _childObjSpriteRenderer;
    std::string _spriteChangeOn;
    Vec3 _changeSizeVec{1, 1, 1};
};
