#include "platform/Screen.h"

#include <algorithm>

namespace {
int g_width = static_cast<int>(Screen::ReferenceWidth);
int g_height = static_cast<int>(Screen::ReferenceHeight);
}  // namespace

namespace Screen {

void SetDrawableSize(int widthPixels, int heightPixels) {
    g_width = std::max(1, widthPixels);
    g_height = std::max(1, heightPixels);
}

int DrawableWidth() {
    return g_width;
}
int DrawableHeight() {
    return g_height;
}

float Scale() {
    return std::min(g_width / ReferenceWidth, g_height / ReferenceHeight);
}

Vec2 Offset() {
    float scale = Scale();
    return {(g_width - ReferenceWidth * scale) / 2.f, (g_height - ReferenceHeight * scale) / 2.f};
}

Vec2 DrawableToReference(Vec2 drawablePixels) {
    return (drawablePixels - Offset()) / Scale();
}

Vec2 ReferenceToDrawable(Vec2 referencePixels) {
    return referencePixels * Scale() + Offset();
}

}  // namespace Screen
