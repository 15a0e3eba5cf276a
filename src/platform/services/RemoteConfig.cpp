/*
 * Reads a configuration text as an integer, exactly where possible and through a double otherwise,
 * and formats time points in local time.
 */
#include "platform/services/RemoteConfig.h"

#include "platform/NumberText.h"

#include <charconv>
#include <cmath>
#include <ctime>

RemoteConfig::RemoteConfig() = default;

RemoteConfig::~RemoteConfig() = default;

int64_t RemoteConfigValue::LongValue() const {
    int64_t whole = 0;
    const char* end = text.data() + text.size();
    auto [rest, error] = std::from_chars(text.data(), end, whole);
    // "12.9" stops at the dot, so the leftover text sends it to the double path, which gives 12.
    if (error == std::errc() && rest == end) return whole;
    std::optional<double> parsed = NumberText::ParseDouble(text);
    if (!parsed || !std::isfinite(*parsed)) return 0;
    double number = *parsed;
    // Casting a double outside int64_t's range is undefined, hence bounds just inside it.
    if (number >= 9.2e18 || number <= -9.2e18) return 0;
    return static_cast<int64_t>(number);
}

std::string FormatLocalTime(std::chrono::system_clock::time_point time) {
    std::time_t seconds = std::chrono::system_clock::to_time_t(time);
    std::tm local{};
    localtime_r(&seconds, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}
