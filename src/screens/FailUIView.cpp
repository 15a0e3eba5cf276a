/*
 * Switches the skip button between its two looks from one boolean. Reflect binds the renderer, the
 * sprite names and the decoration objects, and a single call then swaps the sprite and toggles the
 * decorations together.
 */
#include "screens/FailUIView.h"

#include "platform/Fields.h"
#include "platform/GameObject.h"
#include "platform/render/SpriteRenderer.h"

void FailUIView::Reflect(Fields& f) {
    f("_skipButtonRenderer", _skipButtonRenderer);
    f("_skipButtonOnSprite", _skipButtonOnSprite);
    f("_skipButtonOffSprite", _skipButtonOffSprite);
    f("_skipButtonMovieSprite", _skipButtonMovieSprite);
    f("_skipButtonOutLineImage", _skipButtonOutLineImage);
    f("_skipButtonBaseSquareImage", _skipButtonBaseSquareImage);
    f("_skipButtonArrowIgame", _skipButtonArrowIgame);
}

void FailUIView::SetActiveSkipButton(bool active) {
    if (_skipButtonRenderer) _skipButtonRenderer->SetSprite(active ? _skipButtonOnSprite : _skipButtonOffSprite);
    // Each part is tested by itself, so an unassigned one is skipped while the others still follow
    // the flag.
    for (const Ref<GameObject>& part :
         {_skipButtonMovieSprite, _skipButtonOutLineImage, _skipButtonBaseSquareImage, _skipButtonArrowIgame}) {
        if (part) part->SetActive(active);
    }
}
