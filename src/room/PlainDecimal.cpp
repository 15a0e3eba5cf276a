#include "room/PlainDecimal.h"

#include <array>
#include <charconv>

std::string PlainDecimal(float value) {
    std::array<char, 64> buffer{};
    auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
    if (error != std::errc{}) return "0";
    std::string text(buffer.data(), end);
    return text == "-0" ? "0" : text;
}
