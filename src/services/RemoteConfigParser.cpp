/*
 * Reads the stage order out of JSON text and fills in the list only after every entry has passed
 * its checks.
 */
#include "services/RemoteConfigParser.h"

#include <nlohmann/json.hpp>

#include <limits>

RemoteConfigJson RemoteConfigParser::ToRemoteConfigObject(const std::string& jsonStr) {
    RemoteConfigJson record;
    if (jsonStr.empty()) return record;
    // With exceptions off, malformed text yields a discarded value, which is not an object, so the
    // next check covers it too.
    nlohmann::json document = nlohmann::json::parse(jsonStr, nullptr, /*allow_exceptions=*/false);
    if (!document.is_object()) return record;
    auto found = document.find("stagelist");
    if (found == document.end() || !found->is_array()) return record;
    std::vector<int32_t> list;
    for (const auto& entry : *found) {
        if (!entry.is_number_integer()) return record;
        int64_t value = entry.get<int64_t>();
        if (value < std::numeric_limits<int32_t>::min() || value > std::numeric_limits<int32_t>::max()) return record;
        list.push_back(static_cast<int32_t>(value));
    }
    record.stagelist = std::move(list);
    return record;
}
