#pragma once
// Reading a content file (scene, stage, settings) as JSON, with the faults raised as ContentError naming
// the file: it cannot be read, it is not JSON (a number too large for a double counts), or it nests
// deeper than MaxDepth. The shipped content nests about 15 levels; the limit keeps the recursive code
// that walks documents and object trees (copies, merges, loading, destruction) off the end of the stack.

#include <nlohmann/json.hpp>

#include <string>

class JsonFile {
public:
    static constexpr int MaxDepth = 128;

    static nlohmann::json Read(const std::string& path);
    // The same checks on text already in memory; `path` only names it in errors.
    static nlohmann::json Parse(const std::string& text, const std::string& path);
};
