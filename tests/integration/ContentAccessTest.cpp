// Paths written in content and the files they name, as hostile content writes them: every path a content
// file gives (a sprite, a sound in the sound bank, an include of a scene) and every file the game opens by
// its own name (the fonts) is resolved inside the content folder (no absolute path, no "..", no symbolic
// link out), and only a regular file within its kind's size limit is read; anything else is a content
// error naming the file and the field.

#include "platform/ContentError.h"
#include "platform/Engine.h"
#include "platform/Files.h"
#include "platform/SceneLoader.h"
#include "platform/Settings.h"
#include "platform/audio/Audio.h"
#include "platform/render/FontMetrics.h"
#include "platform/render/SpriteCache.h"
#include "support/TempFolder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

namespace {

namespace fs = std::filesystem;

const char* kSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 20"><rect width="10" height="20"/></svg>)";
constexpr int kLimitBytes = 65536;  // every kind's limit here: above the shipped font, below "big"

// A content folder with a usable file of each kind and, beside each, the hostile ones: a link out of the
// folder, a link to /dev/zero, a FIFO (which would block a reader) and a file over the limit.
class HostileContent {
public:
    HostileContent() {
        const std::string shipped = PINROPE_CONTENT_DIR;
        for (const char* folder : {"sprites", "audio", "fonts", "prefabs", "scenes"})
            fs::create_directories(content.File(folder));
        std::ofstream(content.File("sprites/ok.svg")) << kSvg;
        fs::copy_file(shipped + "/audio/button.ogg", content.File("audio/ok.ogg"));
        fs::copy_file(shipped + "/fonts/DejaVuSans.ttf", content.File("fonts/ok.ttf"));
        std::ofstream(content.File("prefabs/ok.json")) << R"({"name": "Prefab"})";
        fs::copy_file(shipped + "/audio/button.ogg", outside.File("secret"));
        AddHostile("sprites", ".svg");
        AddHostile("audio", ".ogg");
        AddHostile("fonts", ".ttf");
        AddHostile("prefabs", ".json");
    }

    // The content error of each kind's reader given `written` (what content writes), or "(accepted)".
    std::string SpriteError(const std::string& written) {
        return ErrorOf([&](Engine&) { SpriteCache(nullptr, content.Path()).NaturalSize(written); });
    }
    std::string SoundError(const std::string& written) {
        std::ofstream(content.File("audio/sounds.json")) << nlohmann::json{{"sounds", {{"tap", {{"file", written}}}}}};
        return ErrorOf([&](Engine& engine) {
            AudioOptions options;
            options.contentFolder = content.Path();
            options.headless = true;
            engine.AddSystem(std::make_unique<Audio>(options));
            for (int frame = 0; frame < 3; ++frame) engine.Frame(1.f / 60.f);
        });
    }
    // Fonts have fixed names: the hostile file takes the regular face's place, as a link to it.
    std::string FontError(const std::string& written) {
        fs::remove(content.File("fonts/DejaVuSans.ttf"));
        fs::create_symlink(content.File("fonts/" + written), content.File("fonts/DejaVuSans.ttf"));
        return ErrorOf([&](Engine&) { FontMetrics(content.Path()).LineWidth("Play", 32, false); });
    }
    std::string IncludeError(const std::string& written) {
        std::ofstream(content.File("scenes/main.json"))
            << nlohmann::json{{"objects", {{{"name", "Holder"}, {"children", {{{"include", written}}}}}}}};
        return ErrorOf([&](Engine&) { SceneLoader::LoadFile(content.File("scenes/main.json")); });
    }

    TempFolder outside;
    TempFolder content;

private:
    void AddHostile(const std::string& folder, const std::string& extension) {
        const std::string at = content.File(folder + "/");
        fs::create_symlink(outside.File("secret"), at + "link_out" + extension);
        fs::create_symlink(content.File(folder + "/ok" + extension), at + "link_in" + extension);
        fs::create_symlink("/dev/zero", at + "zero" + extension);
        EXPECT_EQ(mkfifo((at + "fifo" + extension).c_str(), 0600), 0);
        std::ofstream(at + "big" + extension) << std::string(kLimitBytes + 1, ' ');
    }
    // Reads in an engine whose settings set every content limit to kLimitBytes.
    static std::string ErrorOf(const std::function<void(Engine&)>& read) {
        Engine engine;
        engine.AddFoundationSystem(std::make_unique<Settings>(nlohmann::json{{"contentLimits",
                                                                              {{"svgBytes", kLimitBytes},
                                                                               {"jsonBytes", kLimitBytes},
                                                                               {"audioBytes", kLimitBytes},
                                                                               {"fontBytes", kLimitBytes}}}}));
        try {
            read(engine);
        } catch (const ContentError& error) {
            return error.what();
        }
        return "(accepted)";
    }
};

TEST(ContentAccessTest, ContentPathsStayInsideTheContentFolderAndReadOnlyRegularFilesWithinTheLimit) {
    HostileContent hostile;
    using Reader = std::string (HostileContent::*)(const std::string&);
    struct Kind {
        const char* name;
        Reader read;
        std::string folder;  // how content written in this kind's file reaches the hostile files
        const char* named;   // what every error of this kind names (the field, or the file)
    };
    const Kind kinds[] = {
        {"sprite", &HostileContent::SpriteError, "sprites/", "sprite"},
        {"sound", &HostileContent::SoundError, "", "sounds/tap/file"},
        {"font", &HostileContent::FontError, "", "DejaVuSans.ttf"},
        {"include", &HostileContent::IncludeError, "../prefabs/", ".include"},
    };
    const char* extensions[] = {".svg", ".ogg", ".ttf", ".json"};
    struct Case {
        std::string file;       // the name in the kind's folder; "X" stands for the kind's extension
        const char* why;        // "" when the file must be accepted
        bool pathOnly = false;  // a path written in content (fonts are named by the game, so have none)
    };
    const Case cases[] = {
        {"ok.X", ""},
        {"link_in.X", ""},  // a link that stays inside is fine
        {"../../../../../../etc/passwd", "leaves the content folder", true},
        {"/etc/hostname", "", true},  // the why differs by kind, see below
        {"link_out.X", "outside the content folder through a symbolic link"},
        {"zero.X", "outside the content folder"},
        {"fifo.X", "is not a regular file"},
        {"big.X", "is larger than 65536 bytes"},
    };
    for (size_t k = 0; k < std::size(kinds); ++k) {
        const Kind& kind = kinds[k];
        for (const Case& c : cases) {
            if (c.pathOnly && kind.read == &HostileContent::FontError) continue;
            std::string file = c.file;
            if (auto x = file.find(".X"); x != std::string::npos) file.replace(x, 2, extensions[k]);
            const bool isAbsolute = file.front() == '/';
            const std::string written = c.pathOnly ? file : kind.folder + file;
            SCOPED_TRACE(std::string(kind.name) + " " + written);
            const std::string error = (hostile.*kind.read)(written);
            std::string why = c.why;
            if (isAbsolute)
                why = kind.read == &HostileContent::IncludeError ? "the path is relative"
                                                                 : "is not a path inside the content folder";
            if (why.empty()) {
                EXPECT_EQ(error, "(accepted)");
                continue;
            }
            EXPECT_NE(error.find(why), std::string::npos) << error;
            EXPECT_NE(error.find(kind.named), std::string::npos) << error;
        }
    }
}

}  // namespace
