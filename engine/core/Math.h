// Small value types shared by every engine module: vectors, colours and the
// 2D affine matrix that transforms carry.
#pragma once

#include <cmath>

namespace engine {

constexpr float Deg2Rad = 3.14159265358979323846f / 180.0f;
constexpr float Rad2Deg = 180.0f / 3.14159265358979323846f;

namespace Mathf {
// The inexact math of the game: musl's in every build (third_party/musl-math), so that a
// run plays the same on a desktop and in a browser. Out of line, because a compiler that
// sees std::sin(0.5f) puts in its own result, and g++ does so whatever the flags say.
float Sin(float radians);
float Cos(float radians);
float Atan2(float y, float x);
float Acos(float x);
float Log2(float x);
float Pow(float base, float exponent);
double Sin(double radians);
double Cos(double radians);
}  // namespace Mathf

struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vector2 zero() { return {0, 0}; }
    static constexpr Vector2 one() { return {1, 1}; }
    static constexpr Vector2 up() { return {0, 1}; }
    static constexpr Vector2 right() { return {1, 0}; }

    constexpr Vector2 operator+(Vector2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vector2 operator-(Vector2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vector2 operator-() const { return {-x, -y}; }
    constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
    Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // Exact comparison of both parts, with no tolerance; computed values that should be equal may
    // differ in the last bits.
    constexpr bool operator==(const Vector2&) const = default;

    float magnitude() const { return std::sqrt(x * x + y * y); }
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    Vector2 Normalized() const {
        float m = magnitude();
        return m > 1e-5f ? Vector2{x / m, y / m} : Vector2{};
    }
    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b) { return (a - b).magnitude(); }
    static constexpr Vector2 Lerp(Vector2 a, Vector2 b, float t) { return a + (b - a) * t; }
    // Signed angle in degrees from a to b, counter-clockwise positive.
    static float SignedAngle(Vector2 a, Vector2 b) {
        return Mathf::Atan2(a.x * b.y - a.y * b.x, a.x * b.x + a.y * b.y) * Rad2Deg;
    }
    // Rotates v counter-clockwise by degrees.
    static Vector2 Rotate(Vector2 v, float degrees) {
        float c = Mathf::Cos(degrees * Deg2Rad), s = Mathf::Sin(degrees * Deg2Rad);
        return {v.x * c - v.y * s, v.x * s + v.y * c};
    }
};

constexpr Vector2 operator*(float s, Vector2 v) {
    return v * s;
}

struct Vector3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vector3() = default;
    constexpr Vector3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    constexpr Vector3(Vector2 v)
        : x(v.x), y(v.y), z(0.0f) {}  // NOLINT: game code passes 2D points where 3D ones are taken
    constexpr operator Vector2() const { return {x, y}; }  // NOLINT

    static constexpr Vector3 zero() { return {0, 0, 0}; }
    static constexpr Vector3 one() { return {1, 1, 1}; }

    constexpr Vector3 operator+(Vector3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vector3 operator-(Vector3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr bool operator==(const Vector3&) const = default;
    float magnitude() const { return std::sqrt(x * x + y * y + z * z); }
    static constexpr Vector3 Lerp(Vector3 a, Vector3 b, float t) { return a + (b - a) * t; }
};

struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    constexpr bool operator==(const Color&) const = default;
    // Blends alpha along with the colour channels, and leaves t unclamped.
    static constexpr Color Lerp(Color x, Color y, float t) {
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }
    // Multiplies channel by channel, so white leaves the other colour unchanged.
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
};

// Affine 2D transform: | a c tx |
//                      | b d ty |
struct Matrix2D {
    // The defaults form the identity matrix.
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static Matrix2D TRS(Vector2 t, float degrees, Vector2 s) {
        float cs = Mathf::Cos(degrees * Deg2Rad), sn = Mathf::Sin(degrees * Deg2Rad);
        return {cs * s.x, sn * s.x, -sn * s.y, cs * s.y, t.x, t.y};
    }
    Matrix2D operator*(const Matrix2D& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vector2 MultiplyPoint(Vector2 p) const {
        return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }
    Vector2 MultiplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    Matrix2D Inverse() const {
        float det = a * d - b * c;
        if (std::fabs(det) < 1e-12f) return {};
        float id = 1.0f / det;
        Matrix2D m{d * id, -b * id, -c * id, a * id, 0, 0};
        m.tx = -(m.a * tx + m.c * ty);
        m.ty = -(m.b * tx + m.d * ty);
        return m;
    }
};

namespace Mathf {
inline float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
inline float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
inline float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
inline float MoveTowards(float cur, float target, float maxDelta) {
    if (std::fabs(target - cur) <= maxDelta) return target;
    return cur + (target > cur ? maxDelta : -maxDelta);
}
inline bool Approximately(float a, float b) {
    return std::fabs(a - b) < 1e-5f;
}
inline int RoundToInt(float v) {
    return static_cast<int>(std::lround(v));
}
// The whole part of `v` as an int, held at the int's limits (NaN gives 0): a cast
// of a float the int cannot hold is undefined.
inline int TruncateToInt(float v) {
    if (std::isnan(v)) return 0;
    return static_cast<int>(Clamp(v, -2147483648.0f, 2147483520.0f));
}
// Wraps an angle in degrees into (-180, 180].
inline float WrapAngle(float deg) {
    deg = std::fmod(deg, 360.0f);
    if (deg > 180.0f) deg -= 360.0f;
    if (deg <= -180.0f) deg += 360.0f;
    return deg;
}
}  // namespace Mathf

}  // namespace engine
