#pragma once
// Small value types shared by the whole runtime layer.

#include <cmath>

namespace platform {

/// A 2D vector. World units (1 unit = 100 logical pixels) unless a field says otherwise.
struct Vec2 {
    float x = 0;
    float y = 0;

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    constexpr bool operator==(const Vec2&) const = default;
};

/// A linear RGBA colour, each channel in [0, 1]. Default: opaque white.
struct Color {
    float r = 1, g = 1, b = 1, a = 1;
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color grey(float v, float alpha = 1) { return {v, v, v, alpha}; }
};

/// An axis-aligned rectangle given by its centre and full size.
struct Rect {
    Vec2 center;
    Vec2 size;
    constexpr bool contains(Vec2 p) const {
        return p.x >= center.x - size.x * 0.5f && p.x <= center.x + size.x * 0.5f && p.y >= center.y - size.y * 0.5f &&
               p.y <= center.y + size.y * 0.5f;
    }
};

inline float lerp(float a, float b, float t) { return a + (b - a) * t; }

}  // namespace platform
