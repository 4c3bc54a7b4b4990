/*
 * Turns linear progress into eased progress, and curve names into enum values.
 */
#include "engine/anim/ease.h"

#include <cmath>
#include <map>

namespace eng {

// Progress outside 0..1 is clamped first, which makes both ends exact: InExpo, for one, would
// otherwise start at 2^-10 rather than 0.
float applyEase(Ease e, float t) {
    constexpr float pi = 3.14159265358979f;
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    switch (e) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1 - (1 - t) * (1 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.f) / 2;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1 - std::pow(1 - t, 3.f);
        case Ease::InOutCubic: return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.f) / 2;
        case Ease::InSine: return 1 - std::cos(t * pi / 2);
        case Ease::OutSine: return std::sin(t * pi / 2);
        case Ease::InOutSine: return -(std::cos(pi * t) - 1) / 2;
        case Ease::InExpo: return std::pow(2.f, 10 * t - 10);
        // Rises past the target to about 1.1 near t = 0.58, then settles back to 1.
        case Ease::OutBack: {
            const float c1 = 1.70158f, c3 = c1 + 1;
            return 1 + c3 * std::pow(t - 1, 3.f) + c1 * std::pow(t - 1, 2.f);
        }
        // Four parabolas of equal steepness, with t shifted to the middle of the current one. For
        // t = 0.5 the second applies: t becomes about -0.045, giving 0.0156 + 0.75 = 0.766.
        case Ease::OutBounce: {
            const float n1 = 7.5625f, d1 = 2.75f;
            if (t < 1 / d1) return n1 * t * t;
            if (t < 2 / d1) { t -= 1.5f / d1; return n1 * t * t + 0.75f; }
            if (t < 2.5f / d1) { t -= 2.25f / d1; return n1 * t * t + 0.9375f; }
            t -= 2.625f / d1;
            return n1 * t * t + 0.984375f;
        }
    }
    return t;
}

// Names are matched exactly, including case, and out is left untouched when the name is unknown.
bool easeFromName(const std::string& name, Ease& out) {
    static const std::map<std::string, Ease> names = {
        {"Linear", Ease::Linear},       {"InQuad", Ease::InQuad},       {"OutQuad", Ease::OutQuad},
        {"InOutQuad", Ease::InOutQuad}, {"InCubic", Ease::InCubic},     {"OutCubic", Ease::OutCubic},
        {"InOutCubic", Ease::InOutCubic}, {"InSine", Ease::InSine},     {"OutSine", Ease::OutSine},
        {"InOutSine", Ease::InOutSine}, {"InExpo", Ease::InExpo},       {"OutBack", Ease::OutBack},     {"OutBounce", Ease::OutBounce}};
    auto it = names.find(name);
    if (it == names.end()) return false;
    out = it->second;
    return true;
}

}  // namespace eng
