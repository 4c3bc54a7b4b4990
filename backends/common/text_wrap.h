#pragma once
// Line breaking for the text renderer, apart from any font so it can be tested on its own.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace backend_common {

// Length in bytes of the UTF-8 sequence starting at s[i] (1 for a stray byte), and its code point.
size_t decodeUtf8(const std::string& s, size_t i, uint32_t& cp);
// Han, kana, hangul and the full-width forms: scripts that break between any two characters.
bool isCjk(uint32_t cp);

// Breaks UTF-8 text into lines no wider than `width` as `measure` reports: at '\n', after spaces,
// and between CJK characters, never starting a line with closing punctuation or ending one with an
// opening bracket. A word wider than the line is cut between characters (a closing mark then
// hangs past the edge rather than start a line). A width of zero or less only breaks at '\n'.
std::vector<std::string> wrapText(const std::string& text, float width,
                                  const std::function<float(const std::string&)>& measure);

}  // namespace backend_common
