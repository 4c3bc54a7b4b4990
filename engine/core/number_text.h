#pragma once
// Floating-point numbers to and from text, locale-free: shortest text that reads back to the same
// value, and strict parsing of a whole range. Uses std::to_chars/from_chars where the standard
// library has them for floating point, and a locale-independent fallback where it does not.
#include <optional>
#include <string>
#include <string_view>

namespace eng {

enum class ParseStatus { Ok, Invalid, OutOfRange };

struct ParsedDouble {
    double value = 0;
    ParseStatus status = ParseStatus::Invalid;
    const char* end = nullptr;  // one past the last character read
};

// Parses a decimal floating-point number at the start of [first, last): optional '-', digits,
// optional fraction and exponent (no leading '+', no hex, no "inf"/"nan"). A value too large for a
// double is OutOfRange (value = +-inf); one too small reads as OutOfRange with value +-0.
ParsedDouble parseDouble(const char* first, const char* last);

// The correctly rounded value of a decimal number in the shape parseDouble reads, from the whole of
// [first, last), when it is short enough to be computed with one exact floating-point operation
// (at most 15 significant digits and a power of ten up to 22, as most numbers in content are);
// nothing otherwise. Used where the standard library cannot parse floating point.
std::optional<double> shortDecimal(const char* first, const char* last);

// The whole text is one number, or nothing.
std::optional<double> parseWholeDouble(std::string_view text);

// The shortest text that parses back to exactly this value ("0.1", "1e+30", "-2").
std::string shortestText(double value);
std::string shortestText(float value);

}  // namespace eng
