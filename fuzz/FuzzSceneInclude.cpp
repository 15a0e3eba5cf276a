// Include nodes of scenes and stages as a content folder may hold them, beside prefab files that try to
// leave the folder: a link out, a link to /dev/zero, a FIFO, and a prefab outside the content folder. Any
// text gives objects or one ContentError, never a crash or a hang, and nothing loaded comes from outside
// the content folder.

#include "FuzzFolder.h"

#include "game/GameComponents.h"
#include "platform/ContentError.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/JsonFile.h"
#include "platform/SceneLoader.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

FuzzFolder* g_folder = nullptr;

// The prefab outside the content folder is known by where it puts its object: a place no input writes
// (compared as floats, which the fuzzer's comparison tracing does not learn).
constexpr float kOutsideX = 1234.5678f, kOutsideY = -8765.4321f;

bool FromOutside(const GameObject& object) {
    if (object.LocalPosition().x == kOutsideX && object.LocalPosition().y == kOutsideY) return true;
    for (int i = 0; i < object.ChildCount(); ++i)
        if (FromOutside(*object.Child(i))) return true;
    return false;
}

void Write(const std::string& relative, const std::string& text) {
    g_folder->Write(relative, text.data(), text.size());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    RegisterGameComponents();
    static Engine engine;
    static FuzzFolder folder("pinrope-fuzz-scene-include");
    g_folder = &folder;
    Write("content/prefabs/panel.json", R"({"name": "Panel", "children": [{"name": "Label"}]})");
    Write("content/prefabs/pair.json", R"({"objects": [{"name": "A"}, {"include": "panel.json"}]})");
    Write("outside.json", R"({"name": "Outside", "transform": {"position": [1234.5678, -8765.4321, 0]}})");
    fs::create_symlink(folder.Path("content/prefabs/panel.json"), folder.Path("content/prefabs/in.json"));
    fs::create_symlink(folder.Path("outside.json"), folder.Path("content/prefabs/out.json"));
    fs::create_symlink("/dev/zero", folder.Path("content/prefabs/zero.json"));
    mkfifo(folder.Path("content/prefabs/fifo.json").c_str(), 0600);
    fs::create_directories(folder.Path("content/scenes"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // As a scene of content/scenes and as a stage of content/stages: the same includes, other folders.
    const std::string scene = g_folder->Write("content/scenes/fuzz.json", data, size);
    try {
        for (const auto& root : SceneLoader::LoadFile(scene))
            if (FromOutside(*root)) std::abort();
    } catch (const ContentError&) {
    }
    const std::string stage = g_folder->Path("content/stages/fuzz.json");
    try {
        auto root = SceneLoader::BuildTemplate(JsonFile::Parse(std::string(data, data + size), stage), stage);
        if (root && FromOutside(*root)) std::abort();
    } catch (const ContentError&) {
    }
    return 0;
}
