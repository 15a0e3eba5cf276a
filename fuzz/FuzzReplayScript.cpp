// Replay scripts (--replay FILE): any text either gives events or raises ContentError naming a line.

#include "platform/ContentError.h"
#include "platform/input/Input.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    try {
        ParseReplayScript(text, "fuzz.replay");
    } catch (const ContentError&) {
    }
    return 0;
}
