#pragma once
// Line breaking for the text renderer, apart from any font so it can be tested on its own.
#include <functional>
#include <string>
#include <vector>

namespace backend_common {

// Breaks UTF-8 text into lines no wider than `width` as `measure` reports: at '\n', after spaces,
// and between CJK characters, never starting a line with closing punctuation or ending one with an
// opening bracket. A word wider than the line is cut between characters (a closing mark then
// hangs past the edge rather than start a line). A width of zero or less only breaks at '\n'.
std::vector<std::string> wrapText(const std::string& text, float width,
                                  const std::function<float(const std::string&)>& measure);

}  // namespace backend_common
