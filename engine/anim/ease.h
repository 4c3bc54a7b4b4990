#pragma once
// Easing curves: map 0..1 progress to 0..1 (some overshoot).
#include <string>

namespace eng {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InSine, OutSine, InOutSine, InExpo, OutBack, OutBounce };

float applyEase(Ease e, float t);
// Parses an ease name ("OutCubic"); false when unknown.
bool easeFromName(const std::string& name, Ease& out);

}  // namespace eng
