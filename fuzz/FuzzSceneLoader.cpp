// Scene and stage content: any text through the loader as a scene file and as a template file, and a
// template that loads is copied as Instantiate copies it. A load either works or raises one
// ContentError; a copy of something that loaded must always work.

#include "FuzzFolder.h"

#include "game/GameComponents.h"
#include "platform/ContentError.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/JsonFile.h"
#include "platform/SceneLoader.h"

#include <cstdint>
#include <string>

namespace {
FuzzFolder* g_folder = nullptr;
Engine* g_engine = nullptr;
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    RegisterGameComponents();
    // Reference paths and copies are looked up in an engine; one lives for the whole run.
    static Engine engine;
    g_engine = &engine;
    static FuzzFolder folder("pinrope-fuzz-scene");
    g_folder = &folder;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string path = g_folder->Write("fuzz.json", data, size);
    try {
        SceneLoader::LoadFile(path);
    } catch (const ContentError&) {
    }
    // LoadTemplate would keep every template in the engine; this is the same read and build without that.
    std::shared_ptr<GameObject> root;
    try {
        root = SceneLoader::BuildTemplate(JsonFile::Parse(std::string(data, data + size), path), path);
    } catch (const ContentError&) {
        return 0;
    }
    SceneLoader::Clone(*root, *g_engine);
    return 0;
}
