#pragma once
// One thing the layout check found: on which screen, in which language, on which object, which
// rule it breaks and the figure that shows it.
#include <string>

namespace layout {

struct Finding {
    std::string screen, lang, path;
    std::string rule;    // overflow, clipped, glyphs, contrast, size, canvas, translation, screen, allowance
    std::string detail;  // the figure
    std::string line() const { return screen + " [" + lang + "] " + path + ": " + rule + ": " + detail; }
};

}  // namespace layout
