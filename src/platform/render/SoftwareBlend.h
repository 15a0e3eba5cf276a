#pragma once
// Translucent fills blended straight into a software renderer's picture. SDL's software renderer blends
// a fill one pixel at a time, a few nanoseconds each: a fade over the whole screen then costs about as
// much as the rest of the frame together, on every frame of the fade. The same arithmetic over whole
// rows of bytes costs a fifth of that, with exactly SDL's result (its rounding included), so a frame
// comes out the same whichever draws the fill.

struct SDL_Color;
struct SDL_Rect;
struct SDL_Surface;

// Blends `color` over the part of `rect` inside `picture` as SDL_RenderFillRect does with
// SDL_BLENDMODE_BLEND on a 32-bit ARGB picture. False, with nothing drawn, for a picture of any other
// format (the caller lets SDL draw the fill then).
bool BlendFill(SDL_Surface& picture, const SDL_Rect& rect, SDL_Color color);
