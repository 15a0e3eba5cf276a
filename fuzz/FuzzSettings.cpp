// The settings file: any text as content/settings.json and as the --settings file merged over the
// shipped one. Loading either works or raises ContentError; the values read afterwards never fail.

#include "FuzzFolder.h"

#include "platform/ContentError.h"
#include "platform/Settings.h"

#include <cstdint>
#include <memory>
#include <string>

namespace {

FuzzFolder* g_folder = nullptr;

// What the game reads at start-up.
void ReadEverything(const Settings& settings) {
    for (const char* key :
         {"/cipherKey", "/defaultCipherKey", "/attributionSdkKey", "/adAppKey", "/remoteConfig/source"})
        settings.String(key);
    for (const char* key : {"/ads/fillRate", "/ads/loadLatencyMs", "/ads/interstitialSeconds", "/ads/rewardedSeconds",
                            "/ads/seed", "/ads/revenue"})
        settings.Number(key);
    settings.Bool("/debugPanel");
    settings.String("not a pointer");
}

void LoadAndRead(const std::string& contentDir, const std::string& overridePath) {
    std::unique_ptr<Settings> settings;
    try {
        settings = Settings::Load(contentDir, overridePath);
    } catch (const ContentError&) {
        return;
    }
    ReadEverything(*settings);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static FuzzFolder folder("pinrope-fuzz-settings");
    g_folder = &folder;
    const char shipped[] = R"({"cipherKey": "QuietHarborPins", "ads": {"fillRate": 1.0, "seed": 1},
                              "remoteConfig": {"source": "remote/remote_config.json"}})";
    folder.Write("shipped/settings.json", shipped, sizeof shipped - 1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string fuzzed = g_folder->Write("fuzzed/settings.json", data, size);
    LoadAndRead(g_folder->Path("fuzzed"), {});
    LoadAndRead(g_folder->Path("shipped"), fuzzed);
    return 0;
}
