#pragma once
// The failure panel's title: it drops to y 2.45 with a bounce, then blinks twice (3.1 s in all). The
// optional `_textLabel` (the words on the title image) blinks with the image.

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Task.h"

class SpriteRenderer;
class TextMesh;

class FailTextView : public Component {
public:
    void Reflect(Fields& f) override;

    Task<void> MoveFailTextAsync();

    static constexpr float RestY = 2.45f;

private:
    Task<void> FadeTo(float alpha);
    void SetAlpha(float alpha);

    Ref<SpriteRenderer> _textSpriteObj;
    Ref<TextMesh> _textLabel;
};
