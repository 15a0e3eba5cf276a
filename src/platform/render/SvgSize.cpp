/*
 * Finds the size by scanning text instead of parsing XML. ReadSvgSize cuts out the root tag, looks
 * up attributes in it, and has FromViewBox or Side turn them into checked numbers. The views
 * passed between these functions point into the caller's text; only the error messages are copies.
 * A viewBox that is present decides alone: when it is bad, width and height are not tried.
 */
#include "platform/render/SvgSize.h"

#include "platform/NumberText.h"

#include <charconv>
#include <cmath>
#include <optional>
#include <vector>

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The text of the root <svg ...> tag, without the angle brackets; empty when there is none.
std::string_view RootTag(std::string_view svg) {
    for (size_t at = svg.find("<svg"); at != std::string_view::npos; at = svg.find("<svg", at + 1)) {
        size_t after = at + 4;
        // Skips longer names that merely begin with "<svg"; a space, '>' or '/' must follow, or
        // the text must end.
        if (after < svg.size() && !IsSpace(svg[after]) && svg[after] != '>' && svg[after] != '/') continue;
        size_t end = svg.find('>', after);
        return svg.substr(after, end == std::string_view::npos ? std::string_view::npos : end - after);
    }
    return {};
}

// The value of attribute `name` of a tag's text; nothing when the tag does not have it.
std::optional<std::string_view> Attribute(std::string_view tag, std::string_view name) {
    size_t i = 0;
    while (i < tag.size()) {
        while (i < tag.size() && (IsSpace(tag[i]) || tag[i] == '/')) ++i;
        size_t nameStart = i;
        while (i < tag.size() && !IsSpace(tag[i]) && tag[i] != '=' && tag[i] != '/') ++i;
        std::string_view attribute = tag.substr(nameStart, i - nameStart);
        while (i < tag.size() && IsSpace(tag[i])) ++i;
        // An attribute without a value is passed over and the search goes on with the next name.
        if (i >= tag.size() || tag[i] != '=') continue;
        ++i;
        while (i < tag.size() && IsSpace(tag[i])) ++i;
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) return std::nullopt;  // not a tag we can read
        char quote = tag[i++];
        size_t valueEnd = tag.find(quote, i);
        if (valueEnd == std::string_view::npos) return std::nullopt;
        std::string_view value = tag.substr(i, valueEnd - i);
        // Continuing behind the closing quote keeps text inside a value, such as "viewBox=", from
        // being taken for an attribute.
        i = valueEnd + 1;
        if (attribute == name) return value;
    }
    return std::nullopt;
}

// A number at the start of `text`; `rest` gets what follows it. Nothing for a text that does not start
// with a finite number a float can hold.
std::optional<float> LeadingNumber(std::string_view text, std::string_view& rest) {
    size_t used = 0;
    std::optional<float> value = NumberText::ParseFloatPrefix(text, used);
    if (!value || !std::isfinite(*value)) return std::nullopt;
    rest = text.substr(used);
    return value;
}

// Splits at spaces and commas, where a run of separators counts as one. It stops at five fields,
// which already shows that there are not four, however long the text is.
std::vector<std::string_view> Fields(std::string_view text) {
    std::vector<std::string_view> fields;
    size_t i = 0;
    while (i < text.size() && fields.size() <= 4) {
        while (i < text.size() && (IsSpace(text[i]) || text[i] == ',')) ++i;
        size_t start = i;
        while (i < text.size() && !IsSpace(text[i]) && text[i] != ',') ++i;
        if (i > start) fields.push_back(text.substr(start, i - start));
    }
    return fields;
}

// Keeps error messages short when the attribute holds a very long text.
std::string Shown(std::string_view value) {
    constexpr size_t kShown = 40;
    return value.size() <= kShown ? std::string(value) : std::string(value.substr(0, kShown)) + "...";
}

bool IsSide(float value) {
    return value > 0 && value <= SvgSize::MaxSide;
}

SvgSize FromViewBox(std::string_view viewBox) {
    std::vector<std::string_view> fields = Fields(viewBox);
    float numbers[4] = {};
    bool ok = fields.size() == 4;
    for (size_t n = 0; ok && n < 4; ++n) {
        std::string_view rest;
        auto value = LeadingNumber(fields[n], rest);
        // The whole field must be a number, so "24px" fails here although Side accepts it. "0 0 24
        // 24" gives 24 x 24; the first two numbers must be valid but are not used.
        ok = value && rest.empty();
        if (ok) numbers[n] = *value;
    }
    if (!ok) return {{}, "viewBox \"" + Shown(viewBox) + "\" is not four numbers"};
    if (!IsSide(numbers[2]) || !IsSide(numbers[3]))
        return {{}, "viewBox \"" + Shown(viewBox) + "\" has no size between 0 and 1000000"};
    return {{numbers[2], numbers[3]}, {}};
}

// A width or height attribute: a number, optionally with a unit ("100", "100px").
std::optional<float> Side(std::string_view value) {
    std::string_view rest;
    auto number = LeadingNumber(value, rest);
    if (!number || !IsSide(*number)) return std::nullopt;
    // The unit is checked for its characters but not converted: "100px" gives 100.
    for (char c : rest)
        if (!((c >= 'a' && c <= 'z') || c == '%')) return std::nullopt;
    return number;
}

}  // namespace

SvgSize ReadSvgSize(std::string_view svg) {
    std::string_view tag = RootTag(svg);
    if (auto viewBox = Attribute(tag, "viewBox")) return FromViewBox(*viewBox);
    auto width = Attribute(tag, "width");
    auto height = Attribute(tag, "height");
    // No size and no error either: the caller sees {0, 0} and decides what that means, as
    // SpriteCache::Load does by logging it.
    if (!width || !height) return {};
    auto w = Side(*width);
    auto h = Side(*height);
    if (!w || !h) return {{}, "width \"" + Shown(*width) + "\" and height \"" + Shown(*height) + "\" are no size"};
    return {{*w, *h}, {}};
}
