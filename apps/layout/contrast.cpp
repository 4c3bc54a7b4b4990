/*
 * Works out how readable one colour is on another: relativeLuminance weighs a colour's linearised
 * channels, contrastRatio compares two such luminances, and neededContrast gives the ratio to hold
 * the result against.
 */
#include "apps/layout/contrast.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace layout {

std::string Rgb::hex() const {
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 255.0f))); };
    char s[8];
    std::snprintf(s, sizeof s, "#%02x%02x%02x", byte(r), byte(g), byte(b));
    return s;
}

float relativeLuminance(const Rgb& c) {
    auto channel = [](float v) {
        float s = std::clamp(v, 0.0f, 255.0f) / 255.0f;
        return s <= 0.04045f ? s / 12.92f : std::pow((s + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * channel(c.r) + 0.7152f * channel(c.g) + 0.0722f * channel(c.b);
}

float contrastRatio(const Rgb& a, const Rgb& b) {
    float la = relativeLuminance(a), lb = relativeLuminance(b);
    // The lighter goes on top, so the order of the arguments does not matter; black and white give
    // 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

Rgb blend(const Rgb& under, const Rgb& over, float alpha) {
    alpha = std::clamp(alpha, 0.0f, 1.0f);
    return {under.r + (over.r - under.r) * alpha, under.g + (over.g - under.g) * alpha,
            under.b + (over.b - under.b) * alpha};
}

float neededContrast(float fontSize, bool bold) {
    return fontSize >= 63 || (bold && fontSize >= 49) ? kLargeContrast : kBodyContrast;
}

}  // namespace layout
