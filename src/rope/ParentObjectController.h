#pragma once
// The visible object that hookables belong to. It shows its framed sprite (the white frame) while the
// rope is wrapped around at least one of its hookables, and its plain sprite otherwise.

#include "platform/Component.h"
#include "platform/Ref.h"

#include <set>
#include <string>

class SpriteRenderer;

class ParentObjectController : public Component {
public:
    void Reflect(Fields& f) override;

    // Hookable `no` of this object became a bend point.
    void AddPinNo(int no);
    // Hookable `no` of this object stopped being a bend point.
    void RemovePinNo(int no);
    // Plain sprite back at the end of a stage; the bend-point set is kept.
    void ClearWhiteFrame();

    const std::set<int>& PinNoSet() const { return _pinNoSet; }

private:
    Ref<SpriteRenderer> _renderer;
    std::string _sprite;
    std::string _spriteWithFrame;
    std::set<int> _pinNoSet;
};
