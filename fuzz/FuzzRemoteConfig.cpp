// The remote configuration document and the stage order text inside it: any text as the document
// (a JSON object of key -> value), each of its values read as the game reads them, and any text as
// the stage order. Bad input gives "no values" or the default order, never an exception.

#include "platform/services/RemoteConfig.h"
#include "platform/services/RemoteConfigLocal.h"
#include "services/RemoteConfigParser.h"

#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    RemoteConfigParser::ToRemoteConfigObject(text);
    auto values = RemoteConfigLocal::ParseDocument(text);
    if (!values) return 0;
    for (const auto& [key, value] : *values) {
        RemoteConfigValue remote{value, RemoteValueSource::Remote};
        remote.LongValue();
        RemoteConfigParser::ToRemoteConfigObject(value);
    }
    return 0;
}
