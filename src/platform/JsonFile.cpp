#include "platform/JsonFile.h"

#include "platform/ContentError.h"
#include "platform/ContentLimits.h"
#include "platform/Files.h"

nlohmann::json JsonFile::Read(const std::string& path) {
    Files::BoundedRead read = Files::ReadBounded(path, ContentLimits::JsonBytes());
    if (!read.text) throw ContentError(path + ": " + read.error);
    return Parse(*read.text, path);
}

namespace {

// Whether arrays and objects nest deeper than `limit` anywhere in the text: one pass that skips strings
// (with their escapes). A callback on nlohmann's parser would do the same check but makes it rescan
// every object it filters, which is quadratic in the number of children.
bool NestsDeeperThan(const std::string& text, int limit) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

}  // namespace

nlohmann::json JsonFile::Parse(const std::string& text, const std::string& path) {
    if (NestsDeeperThan(text, MaxDepth))
        throw ContentError(path + ": nested deeper than " + std::to_string(MaxDepth) + " levels");
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {  // parse_error, or out_of_range for a number like 1e400
        throw ContentError(path + ": not valid JSON: " + error.what());
    }
}
