// Software-rendered frames of the real game: stage 1 of the content with the main scene's UI (HUD,
// buttons, banner), the built-in player dragging the hand along the hint line, at three window sizes.
// Each iteration draws the whole frame from the current state (Renderer::Redraw), with the caches warm as
// they are in play. The baseline is the floor of any full frame on the same renderer: one opaque
// full-window picture copied one to one, then nothing else.

#include "BootedGame.h"

#include "platform/render/Painter.h"
#include "platform/render/Renderer.h"
#include "platform/render/SdlHandles.h"

#include <SDL.h>

#include <benchmark/benchmark.h>

namespace {

void BM_RealStageFrameWithUi(benchmark::State& state) {
    BootedGame game(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    if (!game.RunUntilDragging()) {
        state.SkipWithError("no stage was played");
        return;
    }
    Renderer& renderer = game.GetRenderer();
    for (auto _ : state) renderer.Redraw();
    state.counters["commands"] = static_cast<double>(renderer.GetPainter().Frame().CommandCount());
}
BENCHMARK(BM_RealStageFrameWithUi)
    ->Args({450, 800})
    ->Args({720, 1280})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond);

void BM_BareSdlOpaqueFullWindowCopy(benchmark::State& state) {
    int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
    SurfaceHandle target(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    RendererHandle renderer(SDL_CreateSoftwareRenderer(target.get()));
    SurfaceHandle picture(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888));
    SDL_FillRect(picture.get(), nullptr, SDL_MapRGBA(picture->format, 200, 230, 240, 255));
    TextureHandle texture(SDL_CreateTextureFromSurface(renderer.get(), picture.get()));
    SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_NONE);
    for (auto _ : state) {
        SDL_RenderClear(renderer.get());
        SDL_RenderCopy(renderer.get(), texture.get(), nullptr, nullptr);
        SDL_RenderFlush(renderer.get());
    }
}
BENCHMARK(BM_BareSdlOpaqueFullWindowCopy)
    ->Args({450, 800})
    ->Args({720, 1280})
    ->Args({1080, 1920})
    ->Unit(benchmark::kMillisecond);

}  // namespace
