// Paths written in content and the files they name, as hostile content writes them: every sprite path is
// resolved inside the content folder (no absolute path, no "..", no symbolic link out), and only a
// regular file within its size limit is read; anything else is a content error naming the sprite.

#include "platform/ContentError.h"
#include "platform/Files.h"
#include "platform/Settings.h"
#include "platform/render/SpriteCache.h"
#include "support/TempFolder.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

const char* kSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 10 20"><rect width="10" height="20"/></svg>)";

TEST(ContentAccessTest, SpritePathsStayInsideTheContentFolderAndReadOnlyRegularFilesWithinTheLimit) {
    TempFolder outside;
    TempFolder content;
    fs::create_directories(content.File("sprites"));
    std::ofstream(content.File("sprites/ok.svg")) << kSvg;
    std::ofstream(outside.File("secret.svg")) << kSvg;
    fs::create_symlink(outside.File("secret.svg"), content.File("sprites/link_out.svg"));
    fs::create_symlink(content.File("sprites/ok.svg"), content.File("sprites/link_in.svg"));
    fs::create_symlink("/dev/zero", content.File("sprites/zero.svg"));
    ASSERT_EQ(mkfifo(content.File("sprites/fifo.svg").c_str(), 0600), 0);
    std::ofstream(content.File("sprites/big.svg")) << std::string(4096, ' ') << kSvg;
    Settings::Set({{"contentLimits", {{"svgBytes", 4096}}}});

    SpriteCache cache(nullptr, content.Path());
    EXPECT_EQ(cache.NaturalSize("sprites/ok.svg"), (Vec2{10, 20}));
    EXPECT_EQ(cache.NaturalSize("sprites/link_in.svg"), (Vec2{10, 20})) << "a link that stays inside is fine";
    struct Case {
        std::string sprite;
        const char* why;
    };
    const Case refused[] = {
        {"../../../../etc/passwd", "leaves the content folder"},
        {outside.File("secret.svg"), "is not a path inside the content folder"},
        {"sprites/link_out.svg", "outside the content folder through a symbolic link"},
        {"sprites/zero.svg", "outside the content folder"},
        {"sprites/fifo.svg", "is not a regular file"},
        {"sprites/big.svg", "is larger than 4096 bytes"},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.sprite);
        try {
            cache.NaturalSize(c.sprite);
            ADD_FAILURE() << "read";
        } catch (const ContentError& error) {
            EXPECT_NE(std::string(error.what()).find(c.why), std::string::npos) << error.what();
            EXPECT_NE(std::string(error.what()).find("sprite"), std::string::npos) << error.what();
        }
    }
    Settings::Set(nlohmann::json::object());
}

}  // namespace
