// screencheck: proves the screens keep their layout rules (ScreenCheck.h) at several window shapes
// before they ship.
//
//   screencheck [--content DIR] [--size WxH]... [SCENE-FILES...]
//
// Without files it checks the main scene (with the UI it includes) and the room scene of the content
// folder beside the binary, and the house-ad screens (the rewarded and interstitial ads and the banner).
// Without --size it checks a 720x1280 window (the reference), a 9:19.5 phone (1080x2340) and a 3:4 tablet
// (1536x2048): the reference area is letterboxed into each, so only rounding at the window's scale moves
// text, and that is what can make a text that just fits at one size run over at another. One line per
// problem, then a summary; the exit status is 0 only when no rule is broken.

#include "ScreenCheck.h"

#include "game/GameComponents.h"
#include "platform/ContentError.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/Settings.h"
#include "platform/render/FontMetrics.h"
#include "platform/render/Renderer.h"
#include "platform/services/AdNetworkHouseScreen.h"
#include "platform/ui/SafeArea.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

struct WindowSize {
    int width = 0, height = 0;
    std::string Name() const { return std::to_string(width) + "x" + std::to_string(height); }
};

struct Options {
    std::string content;
    std::vector<WindowSize> sizes;
    std::vector<std::string> scenes;
};

void Usage() {
    std::cerr << "usage: screencheck [--content DIR] [--size WxH]... [SCENE-FILES...]" << std::endl;
}

bool ParseSize(const std::string& text, WindowSize& size) {
    size_t x = text.find('x');
    if (x == std::string::npos) return false;
    try {
        size.width = std::stoi(text.substr(0, x));
        size.height = std::stoi(text.substr(x + 1));
    } catch (const std::exception&) {
        return false;
    }
    return size.width > 0 && size.height > 0 && size.width <= 16384 && size.height <= 16384;
}

// Returns false (after a usage line) on a bad command line.
bool Parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--content" && i + 1 < argc) {
            options.content = argv[++i];
        } else if (arg == "--size" && i + 1 < argc) {
            WindowSize size;
            if (!ParseSize(argv[++i], size)) return Usage(), false;
            options.sizes.push_back(size);
        } else if (arg.size() > 1 && arg[0] == '-') {
            return Usage(), false;
        } else {
            options.scenes.push_back(arg);
        }
    }
    return true;
}

// The banner the game shows: its height from the settings, drawn above every game canvas.
ScreenCheck::Options Rules(const Settings& settings) {
    ScreenCheck::Options rules;
    rules.bannerHeight = SafeArea::BannerHeight(settings);
    rules.bannerSortingOrder = AdNetworkHouseScreen::BannerSortingOrder;
    return rules;
}

// The letterbox that texts are fitted at is the engine's renderer's: an off-screen one of the window's size.
void AddWindow(Engine& engine, const Options& options, WindowSize size) {
    RendererOptions window;
    window.headless = true;
    window.windowWidth = size.width;
    window.windowHeight = size.height;
    window.contentFolder = options.content;
    engine.AddSystem(std::make_unique<Renderer>(window));
}

// The problems of every scene at one window size.
std::vector<std::string> CheckScenes(const Options& options, const Settings& settings, WindowSize size) {
    FontMetrics metrics(options.content);
    ScreenCheck::Options rules = Rules(settings);

    std::vector<std::string> problems;
    Engine engine;
    engine.AddFoundationSystem(std::make_unique<Settings>(settings.Root(), settings.ContentDir()));
    AddWindow(engine, options, size);
    engine.SetSceneFolder(Files::Join(options.content, "scenes"));
    for (const std::string& file : options.scenes) {
        std::string name = std::filesystem::path(file).stem().string();
        Scene& scene = engine.LoadScene(name, file);
        for (std::string& line : ScreenCheck::CheckScene(
                 scene, std::filesystem::path(file).filename().string() + " at " + size.Name(), metrics, rules))
            problems.push_back(std::move(line));
    }
    return problems;
}

// The house network's screens, made in an engine of their own so nothing else is on screen: the longest
// title it shows, with the close button up, and the banner.
std::vector<std::string> CheckHouseAds(const Options& options, const Settings& settings, WindowSize size) {
    FontMetrics metrics(options.content);
    ScreenCheck::Options rules = Rules(settings);
    std::vector<std::string> problems;
    Engine engine;
    engine.AddFoundationSystem(std::make_unique<Settings>(settings.Root(), settings.ContentDir()));
    AddWindow(engine, options, size);
    {
        AdNetworkHouseScreen ads;
        ads.ShowFullScreen(engine, "Watch to the end for a reward", 0);
        ads.ShowBanner(engine);
        for (std::string& line :
             ScreenCheck::CheckScene(engine.ActiveScene(), "house ads at " + size.Name(), metrics, rules))
            problems.push_back(std::move(line));
    }
    return problems;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!Parse(argc, argv, options)) return 2;
    if (options.content.empty()) options.content = Files::BesideExecutable("content");
    bool withAds = options.scenes.empty();
    if (options.scenes.empty())
        for (const char* scene : {"main.json", "room.json"})
            options.scenes.push_back(Files::Join(Files::Join(options.content, "scenes"), scene));
    if (options.sizes.empty()) options.sizes = {{720, 1280}, {1080, 2340}, {1536, 2048}};

    std::vector<std::string> problems;
    try {
        std::unique_ptr<Settings> settings = Settings::Load(options.content);
        RegisterGameComponents();
        for (WindowSize size : options.sizes) {
            for (std::string& line : CheckScenes(options, *settings, size)) problems.push_back(std::move(line));
            if (!withAds) continue;
            for (std::string& line : CheckHouseAds(options, *settings, size)) problems.push_back(std::move(line));
        }
    } catch (const ContentError& error) {
        std::cerr << "screencheck: " << error.what() << std::endl;
        return 2;
    }
    for (const std::string& line : problems) std::cout << line << std::endl;
    std::cout << "screencheck: " << options.scenes.size() << " scene(s) at " << options.sizes.size()
              << " window size(s), " << problems.size() << " problem(s)" << std::endl;
    return problems.empty() ? 0 : 1;
}
