/*
 * Provides small value types for vectors and colours, with component-wise arithmetic, and scalar
 * helpers for angles and interpolation. The operators return new values, and the compound
 * assignments are built on them. Conversion to and from JSON is declared beside the types in the
 * global namespace, where nlohmann::json finds it by argument-dependent lookup when a value is
 * read with get or assigned.
 */
#pragma once
// Vectors, colours and the few math helpers the game needs. World units, degrees for angles.

#include <nlohmann/json.hpp>

#include <cmath>

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    // Compares components exactly, without a tolerance, so results of different calculations may
    // differ by rounding.
    constexpr bool operator==(const Vec2&) const = default;

    float Length() const { return std::sqrt(x * x + y * y); }
    // Avoids the square root; enough for comparing lengths, provided the other side is squared
    // too.
    constexpr float SquaredLength() const { return x * x + y * y; }
    Vec2 Normalized() const {
        float length = Length();
        // Very short vectors give the zero vector instead of a division by almost nothing, so the
        // result is not guaranteed to have length 1.
        return length > 1e-6f ? *this / length : Vec2{};
    }
    static float Distance(Vec2 a, Vec2 b) { return (a - b).Length(); }
    static constexpr float Dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    // The sign tells the turn from a to b: (1, 0) and (0, 1) give 1, swapped they give -1, and
    // parallel vectors give 0.
    static constexpr float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
    // Unsigned angle between two directions, in degrees (0..180).
    static float Angle(Vec2 a, Vec2 b);
    // t is not clamped: values outside 0..1 extrapolate beyond a or b.
    static constexpr Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // Not explicit, so a Vec2 can be passed where a Vec3 is expected, with z = 0. The way back
    // needs xy(), which drops z.
    constexpr Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}

    constexpr Vec2 xy() const { return {x, y}; }
    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    constexpr bool operator==(const Vec3&) const = default;

    float Length() const { return std::sqrt(x * x + y * y + z * z); }
    static float Distance(Vec3 a, Vec3 b) { return (a - b).Length(); }
    static constexpr Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static constexpr Vec3 One() { return {1, 1, 1}; }
};

// Linear RGBA, each 0..1.
struct Color {
    // A default colour is opaque white, not transparent; use Clear() for that.
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Blends the four channels separately, alpha included, with no premultiplication and no
    // clamping of t.
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    // "#RRGGBB" or "#RRGGBBAA"; nullopt-free: returns white for text it cannot read.
    static Color FromHex(const std::string& hex, bool* ok = nullptr);
    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

namespace Math {
constexpr float Pi = 3.14159265358979f;
constexpr float DegToRad = Pi / 180.f;
constexpr float RadToDeg = 180.f / Pi;
// Angle wrapped into (-180, 180].
float WrapAngle(float degrees);
// NaN fails both comparisons and is returned unchanged.
constexpr float Clamp01(float v) {
    return v < 0 ? 0 : (v > 1 ? 1 : v);
}
constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}
// Steps from current towards target by at most maxDelta, which is expected to be non-negative.
float MoveTowards(float current, float target, float maxDelta);
// Positive angles turn the x axis towards the y axis: (1, 0) by 90 degrees gives (0, 1), up to
// rounding.
Vec2 Rotate(Vec2 v, float degrees);
}  // namespace Math

// JSON forms: vectors as [x, y] / [x, y, z] arrays (z may be omitted), colours as "#RRGGBB(AA)" or [r, g, b, a].
void to_json(nlohmann::json& j, const Vec2& v);
void from_json(const nlohmann::json& j, Vec2& v);
void to_json(nlohmann::json& j, const Vec3& v);
void from_json(const nlohmann::json& j, Vec3& v);
void to_json(nlohmann::json& j, const Color& c);
void from_json(const nlohmann::json& j, Color& c);
