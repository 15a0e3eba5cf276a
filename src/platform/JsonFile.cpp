#include "platform/JsonFile.h"

#include "platform/ContentError.h"
#include "platform/ContentLimits.h"
#include "platform/Files.h"

nlohmann::json JsonFile::Read(const std::string& path) {
    Files::BoundedRead read = Files::ReadBounded(path, ContentLimits::JsonBytes());
    if (!read.text) throw ContentError(path + ": " + read.error);
    return Parse(*read.text, path);
}

nlohmann::json JsonFile::Parse(const std::string& text, const std::string& path) {
    auto limitDepth = [&path](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
        if (depth > MaxDepth) throw ContentError(path + ": nested deeper than " + std::to_string(MaxDepth) + " levels");
        return true;
    };
    try {
        return nlohmann::json::parse(text, limitDepth);
    } catch (const nlohmann::json::exception& error) {  // parse_error, or out_of_range for a number like 1e400
        throw ContentError(path + ": not valid JSON: " + error.what());
    }
}
