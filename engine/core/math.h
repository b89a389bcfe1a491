/*
 * Value types for positions and colours, with the small float helpers that work on them. Operators
 * go component by component and return new values; the compound forms and the Lerp overloads are
 * built from them, so a change to + or * reaches those too. Nothing here clamps unless Clamp or
 * Clamp01 is called.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {

/// A 2D vector of floats (world units, x right, y up).
struct Vector2 {
    float x = 0, y = 0;

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    // No check for zero: the division follows float rules and gives infinities or NaN.
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    constexpr Vector2& operator+=(Vector2 o) { return *this = *this + o; }
    constexpr Vector2& operator-=(Vector2 o) { return *this = *this - o; }
    // Exact comparison per component, so results that differ by rounding are unequal;
    // Approximately is the tolerant test for single floats.
    constexpr bool operator==(const Vector2&) const = default;
    float Length() const { return std::sqrt(x * x + y * y); }
};

/// A 3D vector of floats; z orders layers and places the camera.
struct Vector3 {
    float x = 0, y = 0, z = 0;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
    // z keeps its default of 0. Being explicit, the conversion can't slip in where a depth
    // matters.
    constexpr explicit Vector3(Vector2 v) : x(v.x), y(v.y) {}

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator-() const { return {-x, -y, -z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
    constexpr Vector3& operator+=(Vector3 o) { return *this = *this + o; }
    constexpr Vector3& operator-=(Vector3 o) { return *this = *this - o; }
    constexpr bool operator==(const Vector3&) const = default;
    constexpr Vector2 XY() const { return {x, y}; }
    float Length() const { return std::sqrt(x * x + y * y + z * z); }
};

/// A colour as four floats from 0 to 1.
struct Color {
    // A default Color is opaque white, not Clear().
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    // Alpha is scaled too: White() * 0.5f is half transparent as well as grey.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

namespace math {

inline constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
inline constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

/// Clamps v to [lo, hi].
constexpr float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
/// Clamps v to [0, 1].
constexpr float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }
/// Linear interpolation without clamping.
constexpr float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// t outside 0 to 1 runs past the ends: from (0, 0) to (10, 20), t = 1.5 gives (15, 30).
constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
constexpr Color Lerp(Color a, Color b, float t) { return a + (b - a) * t; }
/// Distance between two points.
inline float Distance(Vector2 a, Vector2 b) { return (a - b).Length(); }
// z counts here, so two points at the same x and y on different layers are apart; take XY() of
// both for the distance in the plane.
inline float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }
/// Float comparison with a relative tolerance and a tiny absolute floor.
inline bool Approximately(float a, float b) {
    // 1000 and 1000.0005 match, as the tolerance there is about 0.001; 0 and 1e-7 don't, as it
    // shrinks to about 1e-13. The floor lets 0 equal 0, which the strict < would refuse with a
    // tolerance of 0.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1.1754944e-38f * 8.0f);
}
/// Rotates v counter-clockwise by degrees.
inline Vector2 Rotate(Vector2 v, float degrees) {
    // (1, 0) turned by 90 degrees gives (0, 1), with x off zero by a rounding error.
    const float r = degrees * kDegToRad, c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace math
}  // namespace engine
