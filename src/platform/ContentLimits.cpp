/*
 * Looks each limit up in the current engine's settings on every call, with a built-in default
 * behind it.
 */
#include "platform/ContentLimits.h"

#include "platform/Settings.h"

namespace {

std::size_t Limit(const char* pointer, std::size_t fallback) {
    double value = Settings::Current().Number(pointer, static_cast<double>(fallback));
    // Fractions are cut, so 1.5 becomes 1; zero, negatives, 0.5 and NaN give the fallback, so no
    // limit is ever 0.
    return value >= 1 ? static_cast<std::size_t>(value) : fallback;
}

}  // namespace

namespace ContentLimits {

std::size_t SvgBytes() {
    return Limit("/contentLimits/svgBytes", 1u << 20);
}
std::size_t JsonBytes() {
    return Limit("/contentLimits/jsonBytes", 16u << 20);
}
std::size_t RemoteConfigBytes() {
    return Limit("/contentLimits/remoteConfigBytes", 256u << 10);
}
std::size_t FontBytes() {
    return Limit("/contentLimits/fontBytes", 4u << 20);
}
std::size_t AudioBytes() {
    return Limit("/contentLimits/audioBytes", 8u << 20);
}

}  // namespace ContentLimits
