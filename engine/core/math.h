/*
 * Provides the plain value types for positions, colours, transforms and rectangles, along with
 * interpolation between them and a running hash. They hold no shared state, and apart from Hasher,
 * whose calls build on one another, their methods return new values or fill an output.
 */
#pragma once
// Small 2D math used by the rect transforms, tweens and the renderer.
#include <cmath>
#include <cstdint>
#include <string>

namespace eng {

struct Vec2 {
    float x = 0, y = 0;
    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr bool operator==(const Vec2&) const = default;
};

// RGBA, each channel 0..1.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;
    static constexpr Color white() { return {1, 1, 1, 1}; }
    // "#rrggbb" or "#rrggbbaa"; returns false on anything else.
    static bool parse(const std::string& text, Color& out);
    std::string hex() const;
};

// 2x3 affine matrix: [a c tx; b d ty].
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    static Affine translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    // Positive angles turn +x towards +y, which looks clockwise where y points down.
    static Affine rotate(float degrees) {
        if (degrees == 0) return {};  // most objects are upright: no sine and cosine to work out
        float r = degrees * 3.14159265358979f / 180.f;
        float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    // The right-hand matrix is applied first: translate by (10, 0) times scale by 2 takes (1, 0)
    // to (12, 0), while the reverse order gives (22, 0).
    Affine operator*(const Affine& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
                a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Affine inverse() const {
        float det = a * d - b * c;
        // A matrix that flattens space, such as a scale of 0, has no inverse; the zero matrix
        // returned sends any point to the origin.
        if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
        float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
        return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
    }
};

struct Rect {
    float x = 0, y = 0, w = 0, h = 0;
    // Edges count as inside, so two touching rectangles both contain a point on their shared edge.
    bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + w && p.y <= y + h; }
    Vec2 center() const { return {x + w / 2, y + h / 2}; }
};

// t is not clamped, which lets overshooting curves pass the end: from 0 to 10, t = 1.1 gives 11.
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 lerp(Vec2 a, Vec2 b, float t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)}; }
inline Color lerp(Color a, Color b, float t) {
    return {lerp(a.r, b.r, t), lerp(a.g, b.g, t), lerp(a.b, b.b, t), lerp(a.a, b.a, t)};
}

// FNV-1a, used for the observable state hash.
struct Hasher {
    uint64_t h = 1469598103934665603ull;
    void bytes(const void* p, size_t n) {
        auto* c = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) { h ^= c[i]; h *= 1099511628211ull; }
    }
    // The closing zero byte keeps neighbouring strings apart, so "ab", "c" feeds different bytes
    // from "a", "bc".
    void str(const std::string& s) { bytes(s.data(), s.size()); bytes("\0", 1); }
    // Rounds to hundredths so that tiny differences vanish: 0.499 and 0.501 both hash as 50.
    void f(float v) { int32_t q = static_cast<int32_t>(std::lround(v * 100)); bytes(&q, sizeof q); }
    void i(int64_t v) { bytes(&v, sizeof v); }
};

}  // namespace eng
