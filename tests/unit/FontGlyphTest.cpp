// The shipped fonts are cut down to the characters the game shows (tools/content/subset_fonts.py). This
// checks, against the content and code as they are now, that every text has its glyphs in both fonts:
// every string in the content's JSON, and every string literal in a statement of the code that sets a
// label's text (SetText, AddText). A text added anywhere else in code that needs a new character shows
// up here as soon as it is set through one of those.

#include <SDL_ttf.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Code points of UTF-8 text (the sources and content are UTF-8).
std::set<char32_t> CodePoints(const std::string& text) {
    std::set<char32_t> points;
    for (size_t i = 0; i < text.size();) {
        unsigned char lead = static_cast<unsigned char>(text[i]);
        int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t point = length == 1 ? lead : lead & (0x7F >> length);
        for (int k = 1; k < length && i + k < text.size(); ++k)
            point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        if (point >= 0x20) points.insert(point);
        i += static_cast<size_t>(length);
    }
    return points;
}

void CollectStrings(const nlohmann::json& value, std::string& out) {
    if (value.is_string()) out += value.get<std::string>();
    if (value.is_object())
        for (auto it = value.begin(); it != value.end(); ++it) {
            out += it.key();
            CollectStrings(it.value(), out);
        }
    if (value.is_array())
        for (const auto& item : value) CollectStrings(item, out);
}

// Where each character the game shows comes from: file -> its characters.
std::map<std::string, std::set<char32_t>> ShownCharacters() {
    std::map<std::string, std::set<char32_t>> shown;
    const fs::path source = PINROPE_SOURCE_DIR;
    for (const auto& entry : fs::recursive_directory_iterator(source / "content")) {
        if (entry.path().extension() != ".json") continue;
        std::string strings;
        CollectStrings(nlohmann::json::parse(ReadFile(entry.path())), strings);
        shown[fs::relative(entry.path(), source).string()] = CodePoints(strings);
    }
    // A statement that sets a label's text, up to its semicolon, and the string literals in it.
    static const std::regex setter(R"((SetText|AddText)\s*\([^;]*;)");
    static const std::regex literal(R"re("((?:[^"\\]|\\.)*)")re");
    for (const auto& entry : fs::recursive_directory_iterator(source / "src")) {
        if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
        const std::string code = ReadFile(entry.path());
        std::string strings;
        for (auto it = std::sregex_iterator(code.begin(), code.end(), setter); it != std::sregex_iterator(); ++it) {
            const std::string statement = it->str();
            for (auto lit = std::sregex_iterator(statement.begin(), statement.end(), literal);
                 lit != std::sregex_iterator(); ++lit)
                strings += (*lit)[1].str();
        }
        if (!strings.empty()) shown[fs::relative(entry.path(), source).string()] = CodePoints(strings);
    }
    return shown;
}

class FontGlyphTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(TTF_Init(), 0); }
    void TearDown() override { TTF_Quit(); }
};

TEST_F(FontGlyphTest, EveryTextOfTheContentAndCodeHasItsGlyphsInBothShippedFonts) {
    const auto shown = ShownCharacters();
    ASSERT_GT(shown.size(), 30u) << "the content and the code were found";
    for (const char* name : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
        const std::string path = std::string(PINROPE_CONTENT_DIR) + "/fonts/" + name;
        TTF_Font* font = TTF_OpenFont(path.c_str(), 16);
        ASSERT_NE(font, nullptr) << path;
        for (const auto& [file, characters] : shown)
            for (char32_t c : characters)
                EXPECT_TRUE(TTF_GlyphIsProvided32(font, static_cast<Uint32>(c)))
                    << name << " has no glyph for U+" << std::hex << static_cast<uint32_t>(c) << " used in " << file;
        // The check can fail: the subset drops what the game never shows.
        EXPECT_FALSE(TTF_GlyphIsProvided32(font, 0x6587)) << name << " still holds CJK glyphs: not subset";
        TTF_CloseFont(font);
    }
}

}  // namespace
