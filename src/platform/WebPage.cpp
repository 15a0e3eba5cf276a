#include "platform/WebPage.h"

#if defined(__EMSCRIPTEN__)

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>
#include <nlohmann/json.hpp>

#include <memory>

namespace {

// The engine whose frames the page runs: the page's callbacks into the game carry no engine of their own.
Engine* g_pageEngine = nullptr;

struct FrameLoop {
    std::function<bool()> frame;
    std::function<int(const std::string&)> failed;
    bool firstFrameShown = false;
};

void Stop(FrameLoop* loop) {
    emscripten_cancel_main_loop();
    delete loop;
    g_pageEngine = nullptr;
}

void BrowserFrame(void* argument) {
    auto* loop = static_cast<FrameLoop*>(argument);
    bool goesOn = false;
    try {
        goesOn = loop->frame();
    } catch (const std::exception& e) {
        loop->failed(e.what());
        EM_ASM(
            {
                if (Module.onGameStopped) Module.onGameStopped(UTF8ToString($0));
            },
            e.what());
        Stop(loop);
        return;
    }
    if (!goesOn) {
        Stop(loop);
        return;
    }
    if (!loop->firstFrameShown) {
        loop->firstFrameShown = true;
        WebPage::FirstFrameShown();
    }
}

// A hidden page gets no animation frames, so the pause (reminders scheduled, progress saved) is taken at
// once, from the browser's event, instead of in a frame that would come only when the page is back.
int PageVisibility(void*, SDL_Event* event) {
    if (event->type != SDL_WINDOWEVENT || !g_pageEngine) return 0;
    if (event->window.event == SDL_WINDOWEVENT_HIDDEN) g_pageEngine->SetApplicationPaused(true);
    if (event->window.event == SDL_WINDOWEVENT_SHOWN) g_pageEngine->SetApplicationPaused(false);
    return 0;
}

}  // namespace

namespace WebPage {

std::string SaveFolder() {
    return "/data";
}

void RunFrames(Engine& engine, std::function<bool()> frame, std::function<int(const std::string&)> failed) {
    g_pageEngine = &engine;
    SDL_AddEventWatch(PageVisibility, nullptr);
    auto* loop = new FrameLoop{std::move(frame), std::move(failed)};
    // 0 frames a second: the browser's animation frames; false: this call returns.
    emscripten_set_main_loop_arg(BrowserFrame, loop, 0, false);
}

void SaveCommitted() {
    EM_ASM({
        if (Module.pinropeSaveSoon) Module.pinropeSaveSoon();
    });
}

void FirstFrameShown() {
    EM_ASM({
        if (Module.onGameReady) Module.onGameReady();
    });
}

}  // namespace WebPage

namespace {

nlohmann::json TextEntry(const Component& component, const std::string& text, Vec2 reference, const char* kind) {
    return {
        {"text", text}, {"path", component.Object().Path()}, {"x", reference.x}, {"y", reference.y}, {"kind", kind}};
}

}  // namespace

// What the page's tests read back: the texts on screen (screen widgets and world labels, with their
// objects' paths and their centres in reference pixels, 720x1280, y down), and where the reference area
// sits in the canvas, in CSS pixels. The text stays valid until
// the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* pinrope_page_state() {
    static std::string state;
    const Engine* engine = g_pageEngine;
    nlohmann::json texts = nlohmann::json::array();
    if (UiSystem* ui = engine ? engine->GetSystem<UiSystem>() : nullptr)
        for (Widget* widget : ui->VisibleWidgetsTopmostFirst())
            if (auto* text = dynamic_cast<Text*>(widget); text && !text->GetText().empty())
                texts.push_back(TextEntry(*text, text->GetText(), text->ScreenRect().center, "ui"));
    Renderer* renderer = engine ? engine->GetSystem<Renderer>() : nullptr;
    if (Camera* camera = renderer ? renderer->MainCamera() : nullptr) {
        for (Drawable* drawable : renderer->Drawables()) {
            auto* mesh = dynamic_cast<TextMesh*>(drawable);
            if (!mesh || !mesh->IsActiveAndEnabled() || mesh->Text().empty()) continue;
            Vec3 screen = camera->WorldToScreenPoint(mesh->Object().Position());
            texts.push_back(TextEntry(*mesh, mesh->Text(), {screen.x, screen.y}, "world"));
        }
    }
    const double pixelRatio = emscripten_get_device_pixel_ratio();
    const Letterbox letterbox = renderer ? renderer->GetLetterbox() : Letterbox();
    const Vec2 offset = letterbox.Offset();
    nlohmann::json result = {
        {"frame", engine ? engine->FrameCount() : 0},
        {"paused", engine && engine->IsApplicationPaused()},
        {"texts", texts},
        {"referenceToCss",
         {{"scale", letterbox.Scale() / pixelRatio}, {"x", offset.x / pixelRatio}, {"y", offset.y / pixelRatio}}}};
    state = result.dump();
    return state.c_str();
}

#else

namespace WebPage {

std::string SaveFolder() {
    return {};
}
void RunFrames(Engine&, std::function<bool()>, std::function<int(const std::string&)>) {}
void SaveCommitted() {}
void FirstFrameShown() {}

}  // namespace WebPage

#endif
