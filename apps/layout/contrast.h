#pragma once
// Contrast of two colours as the WCAG 2 defines it: relative luminance of sRGB colours, and the
// ratio (L1 + 0.05) / (L2 + 0.05) of the lighter to the darker, from 1 to 21.
#include <cstdint>
#include <string>

namespace layout {

struct Rgb {
    float r = 0, g = 0, b = 0;  // 0..255
    std::string hex() const;
};

float relativeLuminance(const Rgb& c);
float contrastRatio(const Rgb& a, const Rgb& b);
// `over` laid on `under` with coverage `alpha` (0..1).
Rgb blend(const Rgb& under, const Rgb& over, float alpha);

// The ratio body text needs, and large text (at least 18 pt, or 14 pt bold, on a phone: 63 and 49
// canvas units on a 1080-unit-wide screen about 411 CSS pixels wide).
constexpr float kBodyContrast = 4.5f, kLargeContrast = 3.0f;
float neededContrast(float fontSize, bool bold);

}  // namespace layout
