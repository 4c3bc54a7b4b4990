#pragma once
// The one layout every content file is printed in, so that two authors who write the same thing
// get the same bytes and a diff of a clip is a line per key.
//
//   - two-space indent, one trailing newline;
//   - numbers, number tuples ([x, y], [x, y, w, h]) and keyframes ([t, value]) always on one line;
//   - any other array or object on one line when it fits in kLineWidth, else one entry per line;
//     rows of a table (an array of objects that all have the same scalar-valued keys) one per line;
//   - keys in a fixed order: the scene format's leading keys first (name, prefab, type, rect, ...),
//     then the rest in natural order (item2 before item10), then the nesting keys (tracks, events,
//     components, children, ...);
//   - integers as integers, other numbers shortest-round-trip after rounding to 15 significant
//     digits (so 1.2000000000000002 prints as 1.2), always with a point or an exponent so they
//     read back as numbers with a fraction; strings as UTF-8 with only the escapes JSON needs.
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace fmt_content {

inline constexpr int kLineWidth = 120;

// The canonical text of a JSON value (ends with a newline).
std::string layout(const nlohmann::ordered_json& value);

// The canonical text of one number (integers as written, fractions as described above).
std::string formatNumber(const nlohmann::ordered_json& number);

// Parses JSON text, refusing an object with a repeated key (the last copy would silently win).
// On failure returns false and sets `error` to a message with the line and column.
bool parseContent(std::string_view text, nlohmann::ordered_json& out, std::string& error);

// Whether `a` sorts before `b` in the key order described above.
bool keyBefore(const std::string& a, const std::string& b);

}  // namespace fmt_content
