// Translucent fills blended straight into a software renderer's picture must give exactly the pixels SDL's
// own fill gives: every byte value under every alpha, and inside a draw list, between copies, clipped to
// the frame and to a region.

#include "platform/render/DrawList.h"
#include "platform/render/SoftwareBlend.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

namespace {

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
struct RendererFree {
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;
using Renderer = std::unique_ptr<SDL_Renderer, RendererFree>;

Surface MakePicture(int width, int height, Uint32 format = SDL_PIXELFORMAT_ARGB8888) {
    return Surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, format));
}

std::vector<Uint32> PixelsOf(SDL_Surface& picture) {
    std::vector<Uint32> pixels(static_cast<size_t>(picture.w) * picture.h);
    for (int y = 0; y < picture.h; ++y)
        std::memcpy(pixels.data() + static_cast<size_t>(y) * picture.w,
                    static_cast<const Uint8*>(picture.pixels) + y * picture.pitch, static_cast<size_t>(picture.w) * 4);
    return pixels;
}

// Every byte value in every channel, in varied combinations from row to row.
void FillWithEveryByte(SDL_Surface& picture) {
    for (int y = 0; y < picture.h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(picture.pixels) + y * picture.pitch);
        for (int x = 0; x < picture.w; ++x) {
            Uint32 v = static_cast<Uint32>(x + 37 * y);
            row[x] = ((v & 255) << 24) | (((v * 3) & 255) << 16) | (((v * 5 + 1) & 255) << 8) | ((v * 7 + 2) & 255);
        }
    }
}

class SoftwareBlendTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError(); }
    void TearDown() override { SDL_QuitSubSystem(SDL_INIT_VIDEO); }
};

TEST_F(SoftwareBlendTest, EveryByteUnderEveryAlphaComesOutAsSdlBlendsIt) {
    Surface bySdl = MakePicture(256, 4), byUs = MakePicture(256, 4);
    Renderer sdl(SDL_CreateSoftwareRenderer(bySdl.get()));
    ASSERT_TRUE(sdl);
    SDL_SetRenderDrawBlendMode(sdl.get(), SDL_BLENDMODE_BLEND);
    int colorsOff = 0;
    for (int alpha = 0; alpha < 256; ++alpha)
        for (int variant = 0; variant < 3; ++variant) {
            SDL_Color color{static_cast<Uint8>(alpha * 7 + variant * 85), static_cast<Uint8>(255 - alpha),
                            static_cast<Uint8>(variant * 127), static_cast<Uint8>(alpha)};
            FillWithEveryByte(*bySdl);
            FillWithEveryByte(*byUs);
            SDL_SetRenderDrawColor(sdl.get(), color.r, color.g, color.b, color.a);
            SDL_RenderFillRect(sdl.get(), nullptr);
            SDL_RenderFlush(sdl.get());
            ASSERT_TRUE(BlendFill(*byUs, {0, 0, 256, 4}, color));
            if (PixelsOf(*bySdl) != PixelsOf(*byUs)) ++colorsOff;
        }
    EXPECT_EQ(colorsOff, 0);
}

TEST_F(SoftwareBlendTest, OnlyTheRectangleInsideThePictureChangesAndOtherFormatsAreLeftToSdl) {
    Surface picture = MakePicture(40, 30);
    FillWithEveryByte(*picture);
    std::vector<Uint32> before = PixelsOf(*picture);
    ASSERT_TRUE(BlendFill(*picture, {30, -5, 20, 15}, {200, 10, 90, 128}));
    std::vector<Uint32> after = PixelsOf(*picture);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            bool inside = x >= 30 && y < 10;
            size_t i = static_cast<size_t>(y) * 40 + x;
            EXPECT_EQ(after[i] != before[i], inside) << x << "," << y;
        }

    Surface rgb = MakePicture(8, 8, SDL_PIXELFORMAT_RGB888);
    FillWithEveryByte(*rgb);
    std::vector<Uint32> rgbBefore = PixelsOf(*rgb);
    EXPECT_FALSE(BlendFill(*rgb, {0, 0, 8, 8}, {200, 10, 90, 128}));
    EXPECT_EQ(PixelsOf(*rgb), rgbBefore);
}

// A list with copies queued before and after translucent fills (one on whole pixels, one not), played
// in full and in a region, comes out the same with the fills blended into the picture as with SDL.
TEST_F(SoftwareBlendTest, AListPlayedIntoThePictureMatchesSdlInFullAndInARegion) {
    Surface texturePixels = MakePicture(50, 40);
    FillWithEveryByte(*texturePixels);
    DrawList list;
    list.Fill({0, 0, 120, 90}, {20, 40, 60, 255});
    DrawList::Command copy;
    copy.source = {0, 0, 50, 40};
    list.Copy(copy);  // its texture is set per renderer below
    list.Fill({-10, 20, 100, 50}, {250, 120, 0, 170});
    list.Fill({30.5f, 10.25f, 60, 40}, {0, 0, 255, 90});
    copy.target = {60, 45, 50, 40};
    list.Copy(copy);
    list.Fill({0, 0, 120, 90}, {5, 5, 5, 240});

    const SDL_Rect clip{0, 0, 120, 90}, region{25, 15, 50, 40};
    auto play = [&](bool intoPicture, const SDL_Rect* only) {
        Surface picture = MakePicture(120, 90);
        Renderer sdl(SDL_CreateSoftwareRenderer(picture.get()));
        SDL_Texture* texture = SDL_CreateTextureFromSurface(sdl.get(), texturePixels.get());
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        DrawList withTexture = list;
        withTexture.At(1).texture = withTexture.At(4).texture = texture;
        withTexture.At(1).target = {10, 5, 50, 40};
        withTexture.At(1).blend = withTexture.At(4).blend = SDL_BLENDMODE_BLEND;
        SDL_RenderSetClipRect(sdl.get(), &clip);
        withTexture.Play(sdl.get(), clip, nullptr, intoPicture ? picture.get() : nullptr);
        if (only) {
            // The region is drawn again over the full picture, as after a change there.
            withTexture.At(5).color.a = 200;
            SDL_RenderSetClipRect(sdl.get(), only);
            withTexture.Play(sdl.get(), clip, only, intoPicture ? picture.get() : nullptr);
        }
        SDL_RenderFlush(sdl.get());
        std::vector<Uint32> pixels = PixelsOf(*picture);
        SDL_DestroyTexture(texture);
        return pixels;
    };
    EXPECT_EQ(play(true, nullptr), play(false, nullptr));
    EXPECT_EQ(play(true, &region), play(false, &region));
}

}  // namespace
