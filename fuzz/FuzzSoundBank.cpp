// The sound bank (audio/sounds.json) as a content folder may hold it, beside sound files that try to
// leave the folder: a link out, a link to /dev/zero, a FIFO. Any text gives a bank or one ContentError,
// never a crash or a hang, and a bank that reads names only regular files inside the content folder, with
// levels from 0 to 1 and intervals of 0 or more.

#include "FuzzFolder.h"

#include "platform/ContentError.h"
#include "platform/audio/SoundBank.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

FuzzFolder* g_folder = nullptr;
fs::path g_content;  // real path

bool Inside(const std::string& file) {
    std::error_code error;
    fs::path real = fs::canonical(file, error);
    if (error) return true;  // not there: the bank may name a missing sound, which then does not play
    if (!fs::is_regular_file(real)) return false;
    auto [contentEnd, realAt] = std::mismatch(g_content.begin(), g_content.end(), real.begin(), real.end());
    return contentEnd == g_content.end();
}

bool Level(float level) {
    return level >= 0 && level <= 1;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static FuzzFolder folder("pinrope-fuzz-sound-bank");
    g_folder = &folder;
    const char ogg[] = "OggS";
    folder.Write("content/audio/tap.ogg", ogg, 4);
    folder.Write("secret.ogg", ogg, 4);
    fs::create_symlink(folder.Path("secret.ogg"), folder.Path("content/audio/out.ogg"));
    fs::create_symlink("/dev/zero", folder.Path("content/audio/zero.ogg"));
    mkfifo(folder.Path("content/audio/fifo.ogg").c_str(), 0600);
    g_content = fs::canonical(folder.Path("content"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    g_folder->Write("content/audio/sounds.json", data, size);
    SoundBank bank;
    try {
        bank = SoundBank::Read(g_folder->Path("content"));
    } catch (const ContentError&) {
        return 0;
    }
    if (!Level(bank.duckedMusicVolume)) std::abort();
    if (bank.music && !(Inside(bank.music->file) && Level(bank.music->volume))) std::abort();
    for (const auto& [name, sound] : bank.sounds)
        if (!Inside(sound.file) || !Level(sound.volume) || !(sound.minIntervalMs >= 0)) std::abort();
    return 0;
}
