#pragma once
// A rule of the layout check (scripts/layout-check) that an object breaks on purpose, written in
// the content with its reason: a decorative text that may sit on a busy picture, a control that is
// meant to be small. It covers the object and everything under it. The game itself never reads it.
#include <set>
#include <string>

#include "engine/scene/component.h"

namespace th {

class LayoutAllowance : public eng::Component {
    ENG_TYPE(LayoutAllowance, eng::Component)
public:
    // Space-separated rule names: overflow, clipped, glyphs, contrast, size, canvas, translation.
    std::string rules;
    std::string reason;  // why, in a few words; an allowance without one allows nothing

    // The rule names the check knows.
    static const std::set<std::string>& known();
};

}  // namespace th
