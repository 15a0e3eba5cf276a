// Scene and stage content: any text through the loader as a scene file and as a template file, and a
// template that loads is copied as Instantiate copies it. A load either works or raises one
// ContentError; a copy of something that loaded must always work.

#include "FuzzFolder.h"

#include "game/GameComponents.h"
#include "platform/ContentError.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SceneLoader.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

namespace {
FuzzFolder* g_folder = nullptr;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    RegisterGameComponents();
    // Reference paths and copies reach the running engine; one lives for the whole run.
    static Engine engine;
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
    // LoadTemplate would keep every template in the engine; BuildTemplate is the same build without that.
    nlohmann::json document = nlohmann::json::parse(data, data + size, nullptr, /*allow_exceptions=*/false);
    if (document.is_discarded()) return 0;
    std::shared_ptr<GameObject> root;
    try {
        root = SceneLoader::BuildTemplate(document, path);
    } catch (const ContentError&) {
        return 0;
    }
    SceneLoader::Clone(*root);
    return 0;
}
