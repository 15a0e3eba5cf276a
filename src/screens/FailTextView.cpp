#include "screens/FailTextView.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/Tween.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"

#include <stdexcept>

namespace {
constexpr float DropSeconds = 1.0f;
constexpr float PauseMs = 100;
constexpr float BlinkSeconds = 0.5f;
}  // namespace

void FailTextView::Reflect(Fields& f) {
    f("_textSpriteObj", _textSpriteObj);
    f("_textLabel", _textLabel);
}

Task<void> FailTextView::MoveFailTextAsync() {
    if (!_textSpriteObj) throw std::runtime_error("FailTextView: _textSpriteObj is not assigned");
    // A skip or replay from the failure panel destroys the stage mid-animation: its tweens end with the
    // object, and the animation must end there too instead of going on with a destroyed view.
    Ref<FailTextView> self(this);
    Vec3 rest = Object().LocalPosition();
    rest.y = RestY;
    co_await Tweens::LocalMove(Object(), rest, DropSeconds).SetEase(Ease::OutBounce);
    if (!self) co_return;
    co_await Delay(PauseMs, DestroyToken());
    for (float alpha : {0.f, 1.f, 0.f, 1.f}) {
        if (!self) co_return;
        co_await FadeTo(alpha);
    }
}

Task<void> FailTextView::FadeTo(float alpha) {
    // One tween drives the image and its words together; it is bound to the image's object.
    Ref<FailTextView> self(this);
    SpriteRenderer* sprite = _textSpriteObj.Get();
    if (!sprite) co_return;
    // Named, not awaited as a temporary: GCC 12 destroys the temporaries of a co_await expression twice,
    // and the setter's captured Ref would be released twice.
    Tween fade = Tweens::Float(
        &sprite->Object(), [sprite] { return sprite->Alpha(); },
        [self](float a) {
            if (self) self->SetAlpha(a);
        },
        alpha, BlinkSeconds);
    co_await fade;
}

void FailTextView::SetAlpha(float alpha) {
    if (_textSpriteObj) _textSpriteObj->SetAlpha(alpha);
    if (_textLabel) {
        Color c = _textLabel->GetColor();
        _textLabel->SetColor(c.WithAlpha(alpha));
    }
}
