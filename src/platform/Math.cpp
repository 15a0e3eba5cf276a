/*
 * Implements the vector, angle and colour helpers, and the JSON conversions for these types. The
 * from_json functions check the shape of the value first and raise nlohmann's type_error on a
 * mismatch, so a bad shape surfaces as the same kind of exception as a wrong element type.
 */
#include "platform/Math.h"

#include <algorithm>

float Vec2::Angle(Vec2 a, Vec2 b) {
    float denominator = std::sqrt(a.SquaredLength() * b.SquaredLength());
    // A zero-length vector has no direction; the angle then counts as 0 and the division is
    // avoided.
    if (denominator < 1e-15f) return 0.f;
    // Rounding can push the quotient slightly past 1, where acos would return NaN.
    float cosine = std::clamp(Dot(a, b) / denominator, -1.f, 1.f);
    return std::acos(cosine) * Math::RadToDeg;
}

Color Color::FromHex(const std::string& hex, bool* ok) {
    auto fail = [&] {
        if (ok) *ok = false;
        return White();
    };
    if (hex.size() != 7 && hex.size() != 9) return fail();
    if (hex[0] != '#') return fail();
    unsigned value = 0;
    for (size_t i = 1; i < hex.size(); ++i) {
        char c = hex[i];
        int digit = (c >= '0' && c <= '9')   ? c - '0'
                    : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                    : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                             : -1;
        if (digit < 0) return fail();
        value = value * 16 + static_cast<unsigned>(digit);
    }
    // Six digits get an opaque alpha appended, so both forms unpack alike: "#FF8000" becomes
    // 0xFF8000FF, giving red 1, green 128/255, blue 0 and alpha 1.
    if (hex.size() == 7) value = (value << 8) | 0xff;
    if (ok) *ok = true;
    return {((value >> 24) & 0xff) / 255.f, ((value >> 16) & 0xff) / 255.f, ((value >> 8) & 0xff) / 255.f,
            (value & 0xff) / 255.f};
}

namespace Math {

float WrapAngle(float degrees) {
    // fmod leaves a value strictly between -360 and 360, so one correction is enough: 270 becomes
    // -90, and -180 becomes 180.
    float wrapped = std::fmod(degrees, 360.f);
    if (wrapped > 180.f) wrapped -= 360.f;
    if (wrapped <= -180.f) wrapped += 360.f;
    return wrapped;
}

float MoveTowards(float current, float target, float maxDelta) {
    // Returning the target itself prevents overshoot and lets callers reach it exactly.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

Vec2 Rotate(Vec2 v, float degrees) {
    // Most objects are not turned, and every transform down a parent chain comes through here.
    if (degrees == 0) return v;
    float c = std::cos(degrees * DegToRad), s = std::sin(degrees * DegToRad);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace Math

void to_json(nlohmann::json& j, const Vec2& v) {
    j = nlohmann::json::array({v.x, v.y});
}

void from_json(const nlohmann::json& j, Vec2& v) {
    // A third element is accepted and ignored, so an [x, y, z] array can be read as a Vec2.
    if (!j.is_array() || j.size() < 2 || j.size() > 3)
        throw nlohmann::json::type_error::create(302, "expected [x, y]", &j);
    v = {j.at(0).get<float>(), j.at(1).get<float>()};
}

void to_json(nlohmann::json& j, const Vec3& v) {
    j = nlohmann::json::array({v.x, v.y, v.z});
}

void from_json(const nlohmann::json& j, Vec3& v) {
    if (!j.is_array() || j.size() < 2 || j.size() > 3)
        throw nlohmann::json::type_error::create(302, "expected [x, y, z]", &j);
    v = {j.at(0).get<float>(), j.at(1).get<float>(), j.size() == 3 ? j.at(2).get<float>() : 0.f};
}

void to_json(nlohmann::json& j, const Color& c) {
    j = nlohmann::json::array({c.r, c.g, c.b, c.a});
}

void from_json(const nlohmann::json& j, Color& c) {
    if (j.is_string()) {
        bool ok = false;
        c = Color::FromHex(j.get<std::string>(), &ok);
        if (!ok) throw nlohmann::json::type_error::create(302, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\"", &j);
        return;
    }
    if (!j.is_array() || (j.size() != 3 && j.size() != 4))
        throw nlohmann::json::type_error::create(302, "expected a colour [r, g, b, a]", &j);
    // Three elements mean an opaque colour. Components are taken as given, without scaling or
    // clamping.
    c = {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>(), j.size() == 4 ? j.at(3).get<float>() : 1.f};
}
