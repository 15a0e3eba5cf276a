// The renderer through the frame loop, headless: what lands where in the screenshot, the letterbox
// mapping of the camera, and a broken sprite that must not stop the frame.

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Painter.h"
#include "platform/render/RasterDiskCache.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/GameHarness.h"
#include "support/TempFolder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr float kFrame = 1.f / 60.f;

struct Rgb {
    int r, g, b;
};

// A PNG read back, for looking at single pixels.
class Picture {
public:
    explicit Picture(const std::string& path) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (!loaded) return;
        _surface = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
    }
    ~Picture() { SDL_FreeSurface(_surface); }
    bool Loaded() const { return _surface != nullptr; }
    int Width() const { return _surface->w; }
    int Height() const { return _surface->h; }
    Rgb At(int x, int y) const {
        auto* row = static_cast<const Uint8*>(_surface->pixels) + y * _surface->pitch;
        Uint32 pixel = reinterpret_cast<const Uint32*>(row)[x];
        return {static_cast<int>((pixel >> 16) & 255), static_cast<int>((pixel >> 8) & 255),
                static_cast<int>(pixel & 255)};
    }
    int CountNot(Rgb colour, int x0, int y0, int x1, int y1) const {
        int count = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (!Near(At(x, y), colour)) ++count;
        return count;
    }
    static bool Near(Rgb a, Rgb b, int tolerance = 12) {
        return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
    }

private:
    SDL_Surface* _surface = nullptr;
};

constexpr Rgb kBackground{51, 102, 153};  // #336699

// The renderer's picture as it stands, without drawing anything.
std::vector<Uint32> PictureNow(Renderer& renderer) {
    SDL_Renderer* sdl = renderer.GetPainter().Sdl();
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(sdl, &width, &height);
    std::vector<Uint32> pixels(static_cast<size_t>(width) * height);
    SDL_RenderReadPixels(sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4);
    return pixels;
}

int PixelsOff(const std::vector<Uint32>& a, const std::vector<Uint32>& b) {
    int off = 0;
    for (size_t i = 0; i < a.size() && i < b.size(); ++i) off += a[i] != b[i];
    return off + static_cast<int>(std::max(a.size(), b.size()) - std::min(a.size(), b.size()));
}

class RenderTest : public ::testing::Test {
protected:
    Renderer& StartRenderer(int width, int height) { return StartRenderer(engine, width, height); }
    static Renderer& StartRenderer(Engine& engine, int width, int height) {
        RendererOptions options;
        options.headless = true;
        options.windowWidth = width;
        options.windowHeight = height;
        options.contentFolder = PINROPE_CONTENT_DIR;
        // The renderer draws the canvases listed with the engine's UI system.
        engine.AddSystem(std::make_unique<UiSystem>());
        return engine.AddSystem(std::make_unique<Renderer>(options));
    }
    Camera* AddCamera(Vec3 position = {0, 0, -10}, float orthographicSize = 6.4f) {
        return AddCamera(engine, position, orthographicSize);
    }
    static Camera* AddCamera(Engine& engine, Vec3 position = {0, 0, -10}, float orthographicSize = 6.4f) {
        GameObject* object = engine.CreateObject("Main Camera");
        object->SetTag("MainCamera");
        object->SetPosition(position);
        auto* camera = object->AddComponent<Camera>();
        camera->SetOrthographicSize(orthographicSize);
        camera->SetBackgroundColor(Color::FromHex("#336699"));
        return camera;
    }
    SpriteRenderer* AddSprite(const std::string& sprite, Vec2 position, Color color, int order = 0) {
        return AddSprite(engine, sprite, position, color, order);
    }
    static SpriteRenderer* AddSprite(Engine& engine, const std::string& sprite, Vec2 position, Color color,
                                     int order = 0) {
        GameObject* object = engine.CreateObject("Sprite");
        object->SetPosition({position, 0});
        auto* renderer = object->AddComponent<SpriteRenderer>();
        renderer->SetSprite(sprite);
        renderer->SetColor(color);
        renderer->SetSortingOrder(order);
        return renderer;
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.Frame(kFrame);
    }

    Engine engine;
    TempFolder folder;
};

TEST_F(RenderTest, SceneWithSpritesLineTextAndButtonLandsWhereTheCameraPutsIt) {
    Renderer& renderer = StartRenderer(720, 1280);
    AddCamera();  // 100 reference px per world unit, world origin at the screen centre
    AddSprite("sprites/particle_dot.svg", {2, 3}, {1, 0, 0, 1});      // -> (560, 340)
    AddSprite("sprites/particle_dot.svg", {-2, 3}, {1, 0, 0, 1}, 0);  // below the yellow one
    AddSprite("sprites/particle_dot.svg", {-2, 3}, {1, 1, 0, 1}, 1)->SetSize({0.5f, 0.5f});

    auto* line = engine.CreateObject("Rope")->AddComponent<LineRenderer>();
    line->SetPositions({{-3, -3, 0}, {0, -3, 0}, {0, -5, 0}});  // a right-angle bend at (360, 940)
    line->SetStartWidth(0.2f);
    line->SetEndWidth(0.2f);
    line->SetStartColor({0, 1, 0, 1});
    line->SetEndColor({0, 1, 0, 1});

    auto* label = engine.CreateObject("Label")->AddComponent<TextMesh>();
    label->Object().SetPosition({0, 5, 0});  // -> (360, 140)
    label->SetText("Pinrope");
    label->SetFontSize(0.6f);

    GameObject* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* button = engine.CreateObject("Start", canvas);
    button->SetLocalPosition({0, 400, 0});  // centre (360, 1040)
    auto* face = button->AddComponent<Image>();
    face->SetSprite("sprites/button_pill_blue.svg");
    face->SetSize({300, 100});
    button->AddComponent<Button>();
    auto* caption = engine.CreateObject("Label", button)->AddComponent<Text>();
    caption->SetText("START");
    caption->SetSize({300, 100});

    Frames(2);
    std::string path = folder.File("frame.png");
    ASSERT_TRUE(renderer.Screenshot(path));
    Picture picture(path);
    ASSERT_TRUE(picture.Loaded());
    ASSERT_EQ(picture.Width(), 720);
    ASSERT_EQ(picture.Height(), 1280);

    EXPECT_TRUE(Picture::Near(picture.At(10, 10), kBackground));
    EXPECT_TRUE(Picture::Near(picture.At(560, 340), {255, 0, 0})) << "sprite centre";
    EXPECT_TRUE(Picture::Near(picture.At(560 + 42, 340), {255, 0, 0})) << "a 1x1 unit disc is 100 px wide";
    EXPECT_TRUE(Picture::Near(picture.At(560 + 56, 340), kBackground));
    EXPECT_TRUE(Picture::Near(picture.At(160, 340), {255, 255, 0})) << "higher sorting order on top";
    EXPECT_TRUE(Picture::Near(picture.At(160 + 35, 340), {255, 0, 0})) << "the half-size sprite leaves the rim";
    EXPECT_TRUE(Picture::Near(picture.At(200, 940), {0, 255, 0})) << "line segment";
    EXPECT_TRUE(Picture::Near(picture.At(366, 934), {0, 255, 0})) << "outer corner of the bend is filled";
    EXPECT_TRUE(Picture::Near(picture.At(360, 1140), {0, 255, 0})) << "second segment";
    EXPECT_GT(picture.CountNot(kBackground, 260, 110, 460, 170), 200) << "world text drawn";
    EXPECT_TRUE(Picture::Near(picture.At(230, 1030), {90, 169, 230}, 30)) << "button face (sky)";
    EXPECT_GT(picture.CountNot({90, 169, 230}, 300, 1015, 420, 1060), 200) << "caption drawn over the face";
}

TEST_F(RenderTest, LetterboxKeepsTheReferenceAreaCentredWithBlackBars) {
    Renderer& renderer = StartRenderer(900, 800);  // wide: bars left and right
    AddCamera({1, 2, -10}, 5);
    AddSprite("sprites/particle_dot.svg", {1, 2}, {1, 0, 0, 1});
    Frames(1);
    EXPECT_EQ(Screen::DrawableWidth(), 900);
    EXPECT_FLOAT_EQ(Screen::Scale(), 800.f / 1280.f);

    std::string path = folder.File("wide.png");
    ASSERT_TRUE(renderer.Screenshot(path));
    Picture picture(path);
    ASSERT_TRUE(picture.Loaded());
    EXPECT_TRUE(Picture::Near(picture.At(100, 400), {0, 0, 0})) << "left bar";
    EXPECT_TRUE(Picture::Near(picture.At(800, 400), {0, 0, 0})) << "right bar";
    EXPECT_TRUE(Picture::Near(picture.At(240, 400), kBackground));
    EXPECT_TRUE(Picture::Near(picture.At(450, 400), {255, 0, 0})) << "the camera's centre is the window's centre";
}

TEST_F(RenderTest, ScreenAndWorldPointsRoundTripThroughTheLetterbox) {
    StartRenderer(900, 800);
    Camera* camera = AddCamera({1, 2, -10}, 5);
    Frames(1);
    EXPECT_EQ(Camera::Main(), camera);
    EXPECT_FLOAT_EQ(camera->PixelsPerUnit(), 128.f);

    struct Case {
        Vec2 drawable;
        Vec3 world;
    };
    // The reference area spans x 225..675 of the 900x800 drawable; 80 drawable px per world unit.
    const Case cases[] = {{{450, 400}, {1, 2, 0}}, {{225, 0}, {1 - 2.8125f, 7, 0}}, {{530, 480}, {2, 1, 0}}};
    for (const Case& c : cases) {
        Vec2 reference = Screen::DrawableToReference(c.drawable);
        Vec3 world = camera->ScreenToWorldPoint({reference, 10});
        EXPECT_NEAR(world.x, c.world.x, 1e-4f);
        EXPECT_NEAR(world.y, c.world.y, 1e-4f);
        EXPECT_NEAR(world.z, 0, 1e-4f) << "z is the distance in front of the camera";
        Vec3 back = camera->WorldToScreenPoint(world);
        Vec2 drawable = Screen::ReferenceToDrawable(back.xy());
        EXPECT_NEAR(drawable.x, c.drawable.x, 1e-3f);
        EXPECT_NEAR(drawable.y, c.drawable.y, 1e-3f);
        EXPECT_NEAR(back.z, 10, 1e-4f);
    }
    Ray3 ray = camera->ScreenPointToRay({360, 640});
    EXPECT_EQ(ray.origin, (Vec3{1, 2, -10}));
    EXPECT_EQ(ray.direction, (Vec3{0, 0, 1}));
}

TEST_F(RenderTest, MissingSpriteIsReportedOnceAndTheRestStillDraws) {
    Renderer& renderer = StartRenderer(360, 640);
    AddCamera();
    LogCapture log;  // the sprite is read as soon as it is named
    AddSprite("sprites/does_not_exist.svg", {0, 0}, Color::White());
    AddSprite("sprites/particle_dot.svg", {0, 0}, {1, 0, 0, 1}, 1);
    Frames(3);
    std::string path = folder.File("missing.png");
    ASSERT_TRUE(renderer.Screenshot(path));
    int mentions = 0;
    for (const std::string& line : log.Lines())
        if (line.find("sprites/does_not_exist.svg") != std::string::npos) ++mentions;
    EXPECT_EQ(mentions, 1);
    EXPECT_TRUE(Picture::Near(Picture(path).At(180, 320), {255, 0, 0}));
}

// A sprite at a steady size gets a raster of exactly that size; while its size keeps changing it is
// drawn from the raster it has (or a bucket), and gets its exact raster once the size holds.
TEST_F(RenderTest, SteadySpritesGetExactRastersAndAResizingOneIsScaledUntilItSettles) {
    Renderer& renderer = StartRenderer(720, 1280);
    AddCamera();
    SpriteRenderer* sprite = AddSprite("sprites/pin.svg", {0, 0}, Color::White());
    SpriteCache& cache = renderer.GetPainter().Sprites();
    Frames(3);
    EXPECT_EQ(cache.TextureCount(), 1);
    EXPECT_EQ(cache.Bytes(), 100u * 100u * 4u) << "pin.svg is 1x1 world units: 100x100 px, exactly";

    for (int frame = 0; frame < 60; ++frame) {
        float scale = 1 + 0.02f * static_cast<float>(frame);  // a zoom from 100 to 218 px
        sprite->Object().SetLocalScale({scale, scale, 1});
        Frames(1);
    }
    EXPECT_LE(cache.TextureCount(), 3) << "60 sizes: the first raster, scaled, then one bucket";

    Frames(SpriteCache::SteadyFrames);
    const SpriteCache::Raster* raster = cache.Get("sprites/pin.svg", {218, 218});
    ASSERT_NE(raster, nullptr);
    EXPECT_EQ(raster->width, 218) << "steady at the last size: its exact raster";
    EXPECT_FALSE(raster->opaque) << "a round pin leaves its corners clear";
}

TEST_F(RenderTest, SpriteCacheFreesRastersNothingDrawsOverItsBudgetOrAfterALongIdle) {
    RendererOptions options;
    options.headless = true;
    options.windowWidth = 720;
    options.windowHeight = 1280;
    options.contentFolder = PINROPE_CONTENT_DIR;
    options.spriteCacheBytes = 60'000;  // less than one 200x200 raster
    Renderer& renderer = engine.AddSystem(std::make_unique<Renderer>(options));
    AddCamera();
    SpriteRenderer* big = AddSprite("sprites/pin.svg", {0, 0}, Color::White());
    big->SetSize({2, 2});
    SpriteRenderer* small = AddSprite("sprites/coin.svg", {2, 0}, Color::White());
    SpriteCache& cache = renderer.GetPainter().Sprites();
    Frames(2);
    EXPECT_EQ(cache.TextureCount(), 2) << "over budget, but both are drawn";

    big->Object().SetActive(false);
    Frames(3);
    EXPECT_EQ(cache.TextureCount(), 1) << "the pin nothing draws any more is freed";
    EXPECT_LE(cache.Bytes(), options.spriteCacheBytes);

    small->Object().SetActive(false);
    Frames(SpriteCache::UnusedFramesFreed - 10);
    EXPECT_EQ(cache.TextureCount(), 1) << "within budget, kept for a while";
    Frames(20);
    EXPECT_EQ(cache.TextureCount(), 0) << "not drawn for ten seconds: freed";
}

// Frames that would draw what the last one drew are not drawn; any change is.
TEST_F(RenderTest, AnUnchangedFrameIsNotDrawnAgain) {
    Renderer& renderer = StartRenderer(360, 640);
    AddCamera();
    SpriteRenderer* sprite = AddSprite("sprites/particle_dot.svg", {0, 0}, {1, 0, 0, 1});
    Frames(3);
    const int drawn = renderer.FramesDrawn();
    Frames(20);
    EXPECT_EQ(renderer.FramesDrawn(), drawn);
    EXPECT_EQ(renderer.FramesRendered(), 23);

    sprite->Object().SetPosition({1, 0, 0});
    Frames(1);
    EXPECT_EQ(renderer.FramesDrawn(), drawn + 1) << "moved";
    sprite->SetColor({0, 0, 1, 1});
    Frames(1);
    EXPECT_EQ(renderer.FramesDrawn(), drawn + 2) << "recoloured";
    Frames(5);
    EXPECT_EQ(renderer.FramesDrawn(), drawn + 2);

    std::string path = folder.File("moved.png");
    ASSERT_TRUE(renderer.Screenshot(path));
    Picture picture(path);
    // Half scale: the dot moved 50 px to the right and is 50 px wide.
    EXPECT_TRUE(Picture::Near(picture.At(230, 320), {0, 0, 255})) << "the picture is the current state";
    EXPECT_TRUE(Picture::Near(picture.At(175, 320), kBackground));
}

// A frame that changes a few items is drawn in the region they cover before and after, over the last
// picture, and comes out pixel for pixel as the same scene in a twin engine that draws every changed frame
// in full: the old place of a moved item is cleaned, what blends with a changed item is blended again in
// order, and a scaled item the region would cut is drawn whole.
TEST_F(RenderTest, AFrameChangedInPlacesIsDrawnThereAloneAndMatchesAFullRedraw) {
    struct Scene {
        Renderer* renderer;
        SpriteRenderer *mover, *under, *over, *grower, *scaled, *beside;
    };
    auto build = [](Engine& engine) {
        Scene scene{};
        scene.renderer = &StartRenderer(engine, 360, 640);  // half scale: 50 px per world unit
        AddCamera(engine);
        scene.mover = AddSprite(engine, "sprites/particle_dot.svg", {-2, 4}, {1, 1, 0, 1});
        scene.under = AddSprite(engine, "sprites/particle_dot.svg", {0, 0}, {1, 0, 0, 1});
        scene.over = AddSprite(engine, "sprites/particle_dot.svg", {0.4f, 0}, {0, 0, 1, 0.5f}, 1);
        auto* line = engine.CreateObject("Rope")->AddComponent<LineRenderer>();
        line->SetPositions({{-3, -3, 0}, {3, -3.2f, 0}});
        line->SetStartWidth(0.3f);
        line->SetEndWidth(0.3f);
        line->SetStartColor({0, 1, 0, 0.7f});
        line->SetEndColor({0, 1, 0, 0.7f});
        scene.grower = AddSprite(engine, "sprites/particle_dot.svg", {2, -3}, {1, 1, 1, 1}, 2);
        scene.scaled = AddSprite(engine, "sprites/particle_dot.svg", {-2, -1}, {1, 0, 1, 1}, 3);
        scene.beside = AddSprite(engine, "sprites/particle_dot.svg", {-1.4f, -1}, {0, 1, 1, 0.6f}, 4);
        return scene;
    };
    Engine twin;
    Scene mine = build(engine), full = build(twin);
    full.renderer->SetDrawsByRegion(false);
    auto frames = [&](int count) {
        for (int i = 0; i < count; ++i) {
            engine.Frame(kFrame);
            twin.Frame(kFrame);
        }
    };

    struct Case {
        const char* what;
        std::function<void(Scene&)> before, change;
    } cases[] = {
        {"an item moves",
         {},
         [](Scene& s) {
             s.mover->Object().SetPosition({-1, 4, 0});
         }},
        {"a translucent item over another fades in",
         {},
         [](Scene& s) {
             s.over->SetColor({0, 0, 1, 0.8f});
         }},
        {"the item under a translucent one changes colour",
         {},
         [](Scene& s) {
             s.under->SetColor({0, 1, 0, 1});
         }},
        // Scaled from its raster while the size is new, over the line's triangles.
        {"an item grows over a line",
         {},
         [](Scene& s) {
             s.grower->SetSize({1.2f, 1.2f});
         }},
        // Still scaled on its second frame at a new size, when the item over part of it changes.
        {"an item over part of a scaled one changes",
         [](Scene& s) {
             s.scaled->SetSize({1.3f, 1.3f});
         },
         [](Scene& s) {
             s.beside->SetColor({1, 1, 1, 0.6f});
         }},
        {"an item is hidden", {}, [](Scene& s) { s.mover->SetEnabled(false); }},
    };
    Renderer& renderer = *mine.renderer;
    for (const Case& c : cases) {
        frames(3);
        if (c.before) {
            c.before(mine);
            c.before(full);
            frames(1);
        }
        int regionFrames = renderer.RegionFramesDrawn();
        long long pixels = renderer.PixelsDrawn();
        c.change(mine);
        c.change(full);
        frames(1);
        EXPECT_EQ(renderer.RegionFramesDrawn(), regionFrames + 1) << c.what;
        EXPECT_LT(renderer.PixelsDrawn() - pixels, 360 * 640 / 4) << c.what;
        EXPECT_EQ(PixelsOff(PictureNow(renderer), PictureNow(*full.renderer)), 0) << c.what;
    }
}

// The title's start button and its glow pulse, so every frame changes: only their region is drawn again,
// and each frame's picture is the one a twin game that draws every frame in full shows.
TEST(RenderTitleTest, ThePulsingStartButtonIsDrawnAloneAndTheTitleStaysAsAFullRedrawDrawsIt) {
    GameHarness game, twin;
    Renderer& renderer = *game.GetEngine().GetSystem<Renderer>();
    Renderer& inFull = *twin.GetEngine().GetSystem<Renderer>();
    inFull.SetDrawsByRegion(false);
    ASSERT_TRUE(game.WaitForTitle());
    ASSERT_TRUE(twin.WaitForTitle());
    ASSERT_EQ(game.GetEngine().FrameCount(), twin.GetEngine().FrameCount());
    game.Frames(120);  // the pulse's text sizes settle, after which textures are rarely made
    twin.Frames(120);

    int drawn = renderer.FramesDrawn(), regionFrames = renderer.RegionFramesDrawn();
    long long pixels = renderer.PixelsDrawn();
    int framesOff = 0;
    for (int frame = 0; frame < 120; ++frame) {
        game.Frames(1);
        twin.Frames(1);
        if (PixelsOff(PictureNow(renderer), PictureNow(inFull)) != 0) ++framesOff;
    }
    EXPECT_EQ(framesOff, 0);
    drawn = renderer.FramesDrawn() - drawn;
    EXPECT_EQ(inFull.RegionFramesDrawn(), 0);
    EXPECT_GE(drawn, 60) << "the button pulses";
    EXPECT_GE(renderer.RegionFramesDrawn() - regionFrames, drawn - 3);
    int width = renderer.GetLetterbox().DrawableWidth(), height = renderer.GetLetterbox().DrawableHeight();
    EXPECT_LT((renderer.PixelsDrawn() - pixels) / drawn, width * height / 5) << "the button and its glow";
}

// The title is displayed under the opaque start-up fade a few frames before the fade lifts: no sprite is
// looked up, read or rasterised for those frames, and the first frame that shows the title through the
// fade shows all of it.
TEST(RenderTitleTest, NoSpriteIsReadUnderTheOpaqueStartFadeAndTheFirstTitleFrameIsWhole) {
    GameHarness game;
    Renderer& renderer = *game.GetEngine().GetSystem<Renderer>();
    const SpriteCache& sprites = renderer.GetPainter().Sprites();
    auto fadeAlpha = [&] {
        GameObject* fade = game.Find("FadeCanvas/Fade");
        return fade && fade->ActiveInHierarchy() ? fade->GetComponent<Image>()->GetColor().a : 0.f;
    };
    int titleFramesUnderTheFade = 0;
    for (int frame = 0; frame < 120 && fadeAlpha() >= 1; ++frame) {
        game.Frames(1);
        if (fadeAlpha() < 1) break;
        if (game.Find("Canvas/Title")->ActiveInHierarchy()) ++titleFramesUnderTheFade;
        EXPECT_EQ(sprites.TextureCount(), 0) << "frame " << frame;
        EXPECT_EQ(sprites.RasterisedCount() + sprites.ReadFromDiskCount(), 0) << "frame " << frame;
    }
    ASSERT_GT(titleFramesUnderTheFade, 0);
    ASSERT_LT(fadeAlpha(), 1);
    EXPECT_GE(sprites.TextureCount(), 5) << "the title's sprites, on the frame that shows them";

    std::vector<Uint32> shown = PictureNow(renderer);
    DrawList drawn = renderer.GetPainter().Frame();
    renderer.Redraw();
    ASSERT_TRUE(drawn == renderer.GetPainter().Frame()) << "the redraw recorded another frame";
    EXPECT_EQ(PixelsOff(shown, PictureNow(renderer)), 0);
}

TEST_F(RenderTest, NothingUnderAnOpaqueFullScreenFadeIsDrawn) {
    Renderer& renderer = StartRenderer(360, 640);
    AddCamera();
    AddSprite("sprites/particle_dot.svg", {0, 0}, {1, 0, 0, 1});
    GameObject* canvas = engine.CreateObject("FadeCanvas");
    canvas->AddComponent<Canvas>();
    auto* fade = engine.CreateObject("Fade", canvas)->AddComponent<Image>();
    fade->SetSize({720, 1280});
    fade->SetColor({0.1f, 0.1f, 0.2f, 1});
    Frames(1);
    EXPECT_EQ(renderer.GetPainter().Frame().CommandCount(), 1u) << "the fade alone";
    // A label under the fade gets its picture (a texture is made), yet the frame shows the fade alone
    // as before, so nothing is drawn.
    GameObject* labelCanvas = engine.CreateObject("Canvas");
    labelCanvas->AddComponent<Canvas>()->SetSortingOrder(-1);
    GameObject* label = engine.CreateObject("Label", labelCanvas);
    label->SetPosition({0, 500, 0});  // clear of the sprite at the centre
    label->AddComponent<Text>()->SetText("under the fade");
    const int drawn = renderer.FramesDrawn();
    Frames(2);
    EXPECT_EQ(renderer.FramesDrawn(), drawn);
    EXPECT_EQ(renderer.GetPainter().Texts().EntryCount(), 1);

    fade->SetColor({0.1f, 0.1f, 0.2f, 0.5f});
    Frames(1);
    EXPECT_EQ(renderer.GetPainter().Frame().CommandCount(), 4u) << "background, sprite, label, fade";
    std::string path = folder.File("half.png");
    ASSERT_TRUE(renderer.Screenshot(path));
    Picture picture(path);
    EXPECT_TRUE(Picture::Near(picture.At(180, 320), {140, 13, 26}, 16)) << "the sprite shows through";
}

// Sprites get their rasters when the frame's recording ends, so one under an opaque full-screen picture
// is never rasterised, while one drawn over it is.
TEST_F(RenderTest, ASpriteUnderAnOpaqueFullScreenPictureIsNotRasterised) {
    Renderer& renderer = StartRenderer(360, 640);
    AddCamera();
    AddSprite("sprites/coin.svg", {0, 0}, {1, 1, 1, 1});
    GameObject* canvas = engine.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    auto* cover = engine.CreateObject("Backdrop", canvas)->AddComponent<Image>();
    cover->SetSprite("sprites/stage_bg.svg");
    cover->SetSize({720, 1280});
    auto* over = engine.CreateObject("Dot", canvas)->AddComponent<Image>();
    over->SetSprite("sprites/particle_dot.svg");
    Frames(2);
    const SpriteCache& sprites = renderer.GetPainter().Sprites();
    EXPECT_EQ(renderer.GetPainter().Frame().CommandCount(), 2u) << "the picture and the dot over it";
    EXPECT_EQ(sprites.TextureCount(), 2) << "the coin under the picture is not rasterised";
    EXPECT_EQ(sprites.RasterisedCount(), 2);

    cover->SetColor({1, 1, 1, 0.5f});
    Frames(1);
    EXPECT_EQ(renderer.GetPainter().Frame().CommandCount(), 4u) << "background, coin, picture, dot";
    EXPECT_EQ(sprites.TextureCount(), 3);
}

// Pulsing labels are rasterised at a few sizes and scaled in between, from one face per font file.
TEST_F(RenderTest, PulsingTextUsesOneFacePerStyleAndFewPictures) {
    Renderer& renderer = StartRenderer(720, 1280);
    AddCamera();
    auto* label = engine.CreateObject("Label")->AddComponent<TextMesh>();
    label->SetText("PLAY");
    label->SetFontSize(0.5f);
    auto* title = engine.CreateObject("Title")->AddComponent<TextMesh>();
    title->SetText("Pinrope");
    title->Object().SetPosition({0, 3, 0});
    for (int frame = 0; frame < 60; ++frame) {
        float pulse = 1 + 0.1f * std::sin(static_cast<float>(frame) * 0.3f);
        label->Object().SetLocalScale({pulse, pulse, 1});
        title->Object().SetLocalScale({pulse, pulse, 1});
        Frames(1);
    }
    TextCache& texts = renderer.GetPainter().Texts();
    EXPECT_GT(renderer.GetPainter().Metrics().LineWidth("PLAY", 37, false), 0);
    EXPECT_EQ(renderer.GetPainter().Faces().Count(), 1) << "one face, whatever the sizes, measuring included";
    EXPECT_LE(texts.EntryCount(), 2 * (ResizeWatch::MaxNewSizes + 2)) << "60 sizes of two labels";

    std::string path = folder.File("pulse.png");
    ASSERT_TRUE(renderer.Screenshot(path));
    EXPECT_GT(Picture(path).CountNot(kBackground, 300, 610, 420, 670), 100) << "the scaled label is drawn";
}

// A count-up shows each number for a frame; the pictures of the numbers gone by go once the text cache is
// over its budget, the rest of them and what the painter noted of their sizes after a while, so neither is
// kept until the cache is full or for the rest of the run.
TEST_F(RenderTest, TextPicturesOfACountUpStayWithinTheBudgetAndGoAfterALongIdle) {
    Renderer& renderer = StartRenderer(360, 640);
    AddCamera();
    auto* count = engine.CreateObject("Count")->AddComponent<TextMesh>();
    count->SetFontSize(2);  // 100 pixels high
    count->SetText("1000");
    Frames(2);
    TextCache& texts = renderer.GetPainter().Texts();
    const int picturesOfOneText = texts.EntryCount();
    const size_t bytesOfOneText = texts.Bytes();
    constexpr int kNumbers = 100;
    ASSERT_GT(kNumbers * bytesOfOneText, 2 * TextCache::BudgetBytes);

    size_t mostBytes = 0;
    for (int money = 1001; money <= 1000 + kNumbers; ++money) {
        count->SetText(std::to_string(money));
        Frames(1);
        mostBytes = std::max(mostBytes, texts.Bytes());
    }
    EXPECT_LE(mostBytes, TextCache::BudgetBytes + 2 * bytesOfOneText) << "this frame's and the last one's over it";
    Frames(TextCache::UnusedFramesFreed - 10);
    EXPECT_GT(texts.EntryCount(), picturesOfOneText) << "within the budget, kept for a while";
    Frames(20);
    EXPECT_EQ(texts.EntryCount(), picturesOfOneText) << "only the number still shown";
    EXPECT_EQ(renderer.GetPainter().TextResizes().KeyCount(), 0) << "no size history of texts gone by";

    std::string path = folder.File("count.png");
    ASSERT_TRUE(renderer.Screenshot(path));
    EXPECT_GT(Picture(path).CountNot(kBackground, 0, 0, 360, 640), 100) << "and it still draws";
}

}  // namespace

namespace {

std::string ReadAll(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

// Rasters are kept on disk between runs: a second start rasterises nothing and gets the same pixels, a
// changed file is rasterised again, and a damaged or cut-short cache file is ignored and replaced.
TEST_F(RenderTest, ASecondStartReadsItsRastersFromDiskAndTrustsNoDamagedFile) {
    Renderer& renderer = StartRenderer(360, 640);
    const std::string content = folder.File("content");
    std::filesystem::create_directories(content + "/sprites");
    const std::string svgPath = content + "/sprites/pin.svg";
    std::string svg = ReadAll(std::string(PINROPE_CONTENT_DIR) + "/sprites/pin.svg");
    WriteAll(svgPath, svg);
    const RasterDiskCache disk(folder.File("rasters"));

    struct Start {
        int rasterised, readFromDisk;
    };
    // One start of the game: a fresh cache showing the pin 80 px wide.
    auto start = [&]() -> Start {
        SpriteCache cache(renderer.GetPainter().Sdl(), content);
        cache.SetDiskCache(disk);
        cache.BeginFrame(1);
        const SpriteCache::Raster* raster = cache.Get("sprites/pin.svg", {80, 80});
        EXPECT_NE(raster, nullptr);
        if (raster) {
            EXPECT_EQ(raster->width, 80);
        }
        return {cache.RasterisedCount(), cache.ReadFromDiskCount()};
    };
    auto cacheFile = [&] { return disk.PathOf(RasterDiskCache::HashOf(svg), svg.size(), 80, 80); };

    Start first = start();
    EXPECT_EQ(first.rasterised, 1);
    Start second = start();
    EXPECT_EQ(second.rasterised, 0) << "a second start rasterises nothing";
    EXPECT_EQ(second.readFromDisk, 1);

    // The pixels read back are the ones rasterised.
    SDL_RWops* stream = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* made = IMG_LoadSizedSVG_RW(stream, 80, 80);
    SDL_RWclose(stream);
    ASSERT_NE(made, nullptr);
    SDL_Surface* madeArgb = SDL_ConvertSurfaceFormat(made, SDL_PIXELFORMAT_ARGB8888, 0);
    SurfaceHandle stored = disk.Load(RasterDiskCache::HashOf(svg), svg.size(), 80, 80).surface;
    ASSERT_NE(stored, nullptr);
    for (int y = 0; y < 80; ++y)
        EXPECT_EQ(std::memcmp(static_cast<char*>(stored->pixels) + y * stored->pitch,
                              static_cast<char*>(madeArgb->pixels) + y * madeArgb->pitch, 80 * 4),
                  0)
            << "row " << y;
    SDL_FreeSurface(madeArgb);
    SDL_FreeSurface(made);

    std::string bytes = ReadAll(cacheFile());
    bytes[bytes.size() / 2] ^= 0x5a;
    WriteAll(cacheFile(), bytes);
    EXPECT_EQ(start().rasterised, 1) << "a damaged pixel is found by the checksum";
    EXPECT_EQ(start().rasterised, 0) << "and the file was replaced";

    bytes = ReadAll(cacheFile());
    bytes[24] ^= 1;  // the opaque flag, after the magic, the size and the checksum
    WriteAll(cacheFile(), bytes);
    EXPECT_EQ(start().rasterised, 1) << "a flipped opaque flag is found by the checksum";

    WriteAll(cacheFile(), ReadAll(cacheFile()).substr(0, 100));
    EXPECT_EQ(start().rasterised, 1) << "a file cut short is ignored";

    svg += "<!-- changed -->\n";
    WriteAll(svgPath, svg);
    EXPECT_EQ(start().rasterised, 1) << "a changed file is rasterised again";
    EXPECT_EQ(start().rasterised, 0);
}

// The texts a start shows are kept on disk: a second start draws the same pixels with no font opened (nor
// the font library loaded), and a changed font, another outline or a damaged file opens the font again.
TEST_F(RenderTest, ASecondStartShowsItsTextsWithNoFontOpenedAndTrustsNoStaleFile) {
    const std::string content = folder.File("content");
    std::filesystem::create_directories(content + "/fonts");
    for (const char* font : {"/fonts/DejaVuSans.ttf", "/fonts/DejaVuSans-Bold.ttf"})
        WriteAll(content + font, ReadAll(std::string(PINROPE_CONTENT_DIR) + font));
    const std::string cacheFile = folder.File("texts") + "/texts.cache";

    struct Start {
        int facesOpened = 0;
        std::vector<Uint32> picture;
    };
    // One start of the game showing a title fitted into its box (measured, then drawn) for a few frames.
    auto start = [&](const std::function<void(Painter&)>& more = nullptr) -> Start {
        Engine game;
        RendererOptions options;
        options.headless = true;
        options.windowWidth = 360;
        options.windowHeight = 640;
        options.contentFolder = content;
        options.textCacheFolder = folder.File("texts");
        game.AddSystem(std::make_unique<UiSystem>());
        Renderer& renderer = game.AddSystem(std::make_unique<Renderer>(options));
        AddCamera(game);
        auto* title = game.CreateObject("Title")->AddComponent<TextMesh>();
        title->SetText("Pinrope rope puzzle");
        title->SetFontSize(0.9f);
        title->SetBoxSize({3, 2});
        for (int frame = 0; frame < 3; ++frame) game.Frame(kFrame);
        if (more) more(renderer.GetPainter());
        return {renderer.GetPainter().Faces().Count(), PictureNow(renderer)};
    };

    const Start first = start();
    ASSERT_GE(first.facesOpened, 1);
    ASSERT_TRUE(std::filesystem::exists(cacheFile));
    const Start second = start([](Painter& painter) {
        EXPECT_EQ(painter.Faces().Count(), 0) << "no font opened for the stored texts";
        EXPECT_NE(painter.Texts().Get("Pinrope rope puzzle", 40, false, 3).texture, nullptr);
        EXPECT_EQ(painter.Faces().Count(), 1) << "an outline is another picture";
    });
    EXPECT_EQ(PixelsOff(first.picture, second.picture), 0);
    EXPECT_EQ(start().facesOpened, 0) << "a start that asked for nothing new left the file as it was";

    const std::string stored = ReadAll(cacheFile);
    struct Damage {
        const char* what;
        std::function<void()> apply;
    };
    const std::vector<Damage> damages = {
        {"a byte changed",
         [&] {
             std::string bytes = stored;
             bytes[bytes.size() / 2] ^= 0x5a;
             WriteAll(cacheFile, bytes);
         }},
        {"a file cut short", [&] { WriteAll(cacheFile, stored.substr(0, stored.size() / 2)); }},
        {"a changed font file",
         [&] {
             WriteAll(cacheFile, stored);
             std::ofstream(content + "/fonts/DejaVuSans.ttf", std::ios::binary | std::ios::app) << "changed";
         }},
    };
    for (const Damage& damage : damages) {
        damage.apply();
        const Start again = start();
        EXPECT_GE(again.facesOpened, 1) << damage.what << " is not trusted";
        EXPECT_EQ(PixelsOff(first.picture, again.picture), 0) << damage.what;
        EXPECT_EQ(start().facesOpened, 0) << damage.what << ": the file was written again";
    }
}

// A returning start reads the rasters of the sprites a scene names on a worker while the scene loads: what
// is drawn gets the pixels and the opacity stored, and what is named but not drawn soon is let go.
TEST_F(RenderTest, NamedSpritesAreReadAheadWithTheirOpacityAndUndrawnOnesAreDropped) {
    Renderer& renderer = StartRenderer(360, 640);
    const RasterDiskCache disk(folder.File("rasters"));
    const std::string content = PINROPE_CONTENT_DIR;
    struct Drawn {
        std::string sprite;
        Vec2 size;
        bool opaque;
    };
    const std::vector<Drawn> drawn = {{"sprites/stage_bg.svg", {90, 160}, true}, {"sprites/pin.svg", {80, 80}, false}};
    const std::string undrawn = "sprites/coin.svg";
    {
        SpriteCache first(renderer.GetPainter().Sdl(), content);
        first.SetDiskCache(disk);
        first.BeginFrame(1);
        for (const Drawn& sprite : drawn) ASSERT_NE(first.Get(sprite.sprite, sprite.size), nullptr);
        ASSERT_NE(first.Get(undrawn, {40, 40}), nullptr);
        ASSERT_EQ(first.RasterisedCount(), 3);
    }

    SpriteCache second(renderer.GetPainter().Sdl(), content);
    second.SetDiskCache(disk);
    for (const Drawn& sprite : drawn) second.NaturalSize(sprite.sprite);
    second.NaturalSize(undrawn);
    second.BeginFrame(1);
    for (const Drawn& sprite : drawn) {
        const SpriteCache::Raster* raster = second.Get(sprite.sprite, sprite.size);
        ASSERT_NE(raster, nullptr) << sprite.sprite;
        EXPECT_EQ(raster->opaque, sprite.opaque) << sprite.sprite;
    }
    EXPECT_EQ(second.RasterisedCount(), 0);
    EXPECT_EQ(second.ReadFromDiskCount(), 2);

    // The coin was named on frame 0 and never drawn; once the worker has read it, it is held until
    // ReadAheadKeptFrames have passed.
    for (int wait = 0; wait < 1000 && second.ReadAheadHeldCount() == 0; ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(second.ReadAheadHeldCount(), 1);
    second.BeginFrame(SpriteCache::ReadAheadKeptFrames);
    EXPECT_EQ(second.ReadAheadHeldCount(), 1);
    second.BeginFrame(SpriteCache::ReadAheadKeptFrames + 1);
    EXPECT_EQ(second.ReadAheadHeldCount(), 0);
}
