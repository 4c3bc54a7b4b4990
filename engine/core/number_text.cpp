/*
 * Converts floating-point numbers to text and back without letting the process locale change the
 * decimal mark. Parsing first measures how many characters look like a number, then converts just
 * that stretch, through std::from_chars or, without it, through an exact shortcut backed by a
 * stream. Printing goes through one template for float and double, so each is as short as its own
 * type allows. The fallback printer depends on the fallback reader: it tries growing precisions
 * until the text reads back equal.
 */
#include "engine/core/number_text.h"

#include <charconv>
#include <cstdint>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define ENG_FLOAT_CHARCONV 1
#else
#define ENG_FLOAT_CHARCONV 0
#include <locale>
#include <sstream>
#endif

namespace eng {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the longest prefix of [first, last) that has the shape of a decimal number.
std::size_t numberShape(const char* first, const char* last) {
    const char* p = first;
    if (p != last && *p == '-') ++p;
    const char* digits = p;
    while (p != last && isDigit(*p)) ++p;
    bool any = p != digits;
    if (p != last && *p == '.') {
        const char* frac = ++p;
        while (p != last && isDigit(*p)) ++p;
        // A point needs a digit on at least one side: "5." and ".5" pass, while "." and "-." give
        // length 0.
        if (p == frac && !any) return 0;
        any = any || p != frac;
    }
    if (!any) return 0;
    if (p != last && (*p == 'e' || *p == 'E')) {
        const char* q = p + 1;
        if (q != last && (*q == '+' || *q == '-')) ++q;
        const char* exp = q;
        while (q != last && isDigit(*q)) ++q;
        // The exponent joins the number only when it has digits. In "2em" the length stays 1, so
        // the text after the number is left for the caller.
        if (q != exp) p = q;
    }
    return static_cast<std::size_t>(p - first);
}

#if !ENG_FLOAT_CHARCONV
// Reads with the classic locale, whatever the process locale says about the decimal mark.
bool classicRead(const std::string& text, double& out) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    in >> out;
    // Leftover characters are not looked at here. Both callers pass text that is a number from end
    // to end.
    return !in.fail();
}

template <typename T>
std::string classicPrint(T value, int precision) {
    std::ostringstream o;
    o.imbue(std::locale::classic());
    o.precision(precision);
    o << value;
    return o.str();
}
#endif

// Kept generic because the shortest text depends on the type: 0.1f needs only "0.1" as a float,
// but widened to double first it would need many more digits.
template <typename T>
std::string shortest(T value) {
    if (std::isnan(value)) return "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
#if ENG_FLOAT_CHARCONV
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, value);
    return ec == std::errc() ? std::string(buf, end) : std::string("0");
#else
    // 17 significant digits are enough to tell any two doubles apart, so the loop has no reason to
    // go further. A rounded text can also overflow: the largest double prints as "2e+308" at
    // precision 1, the read fails, and the next precision is tried.
    for (int precision = 1; precision <= 17; ++precision) {
        std::string text = classicPrint(value, precision);
        double back = 0;
        if (classicRead(text, back) && static_cast<T>(back) == value) return text;
    }
    return classicPrint(value, 17);
#endif
}

}  // namespace

std::optional<double> shortDecimal(const char* first, const char* last) {
    // Powers of ten a double holds exactly.
    static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                        1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
    const char* p = first;
    const bool negative = p != last && *p == '-';
    if (negative) ++p;
    uint64_t mantissa = 0;
    int digits = 0, scale = 0;  // significant digits taken; power of ten the mantissa is off by
    bool any = false, point = false;
    for (; p != last; ++p) {
        if (*p == '.' && !point) {
            point = true;
            continue;
        }
        if (!isDigit(*p)) break;
        any = true;
        // For "0.05" the zero after the point makes scale -1, then the 5 makes mantissa 5 and
        // scale -2, giving 5 / 100. Skipped zeros do not use up the 15 digits.
        if (mantissa == 0 && *p == '0') {  // leading zeros count only as places after the point
            if (point) --scale;
            continue;
        }
        // Fifteen digits stay below 2^53, about 9.007e15, so the later conversion to double loses
        // nothing. Trailing zeros count too.
        if (++digits > 15) return std::nullopt;
        mantissa = mantissa * 10 + static_cast<uint64_t>(*p - '0');
        if (point) --scale;
    }
    if (!any) return std::nullopt;
    if (p != last && (*p == 'e' || *p == 'E')) {
        ++p;
        const bool negExp = p != last && *p == '-';
        if (p != last && (*p == '-' || *p == '+')) ++p;
        if (p == last) return std::nullopt;
        // Stopping above 400 keeps a long run of exponent digits from overflowing the int.
        int exp = 0;
        for (; p != last && isDigit(*p); ++p)
            if ((exp = exp * 10 + (*p - '0')) > 400) return std::nullopt;
        scale += negExp ? -exp : exp;
    }
    if (p != last) return std::nullopt;
    double value = static_cast<double>(mantissa);  // exact: below 2^53
    // Zero skips the range check because no power of ten changes it: "0e50" is still 0, and "-0"
    // keeps its sign below.
    if (mantissa != 0) {
        // Also keeps the table index in bounds. 10^22 is the last power of ten that a double holds
        // exactly. Negative scales divide, since 0.01 is not exact but 100 is: "1.25" becomes 125
        // / 100.
        if (scale < -22 || scale > 22) return std::nullopt;
        // One correctly rounded operation on exact operands gives the correctly rounded result.
        value = scale < 0 ? value / kPow10[-scale] : value * kPow10[scale];
    }
    return negative ? -value : value;
}

ParsedDouble parseDouble(const char* first, const char* last) {
    ParsedDouble r;
    const std::size_t n = numberShape(first, last);
    // With no number at the start, the result keeps its defaults: Invalid and a null end.
    if (n == 0) return r;
    r.end = first + n;
#if ENG_FLOAT_CHARCONV
    auto res = std::from_chars(first, r.end, r.value);
    if (res.ec == std::errc::result_out_of_range) {
        r.status = ParseStatus::OutOfRange;
        return r;
    }
    r.status = res.ec == std::errc() ? ParseStatus::Ok : ParseStatus::Invalid;
    r.end = res.ptr;
#else
    if (auto quick = shortDecimal(first, r.end)) {
        r.value = *quick;
        r.status = ParseStatus::Ok;
        return r;
    }
    const std::string text(first, r.end);
    if (!classicRead(text, r.value)) {
        // The stream refuses values beyond a double's range; tell overflow from underflow.
        r.status = ParseStatus::OutOfRange;
        const auto e = text.find_first_of("eE");
        const bool negExp = e != std::string::npos && e + 1 < text.size() && text[e + 1] == '-';
        const bool neg = text[0] == '-';
        r.value = negExp ? (neg ? -0.0 : 0.0) : (neg ? -HUGE_VAL : HUGE_VAL);
        return r;
    }
    // An infinity that got through without a stream failure still counts as out of range.
    if (std::isinf(r.value)) r.status = ParseStatus::OutOfRange;
    else r.status = ParseStatus::Ok;
#endif
    return r;
}

std::optional<double> parseWholeDouble(std::string_view text) {
    const char* b = text.data();
    const char* e = b + text.size();
    ParsedDouble r = parseDouble(b, e);
    // Comparing the end refuses trailing text such as "12px". Empty text has already come back as
    // Invalid.
    if (r.status != ParseStatus::Ok || r.end != e) return std::nullopt;
    return r.value;
}

std::string shortestText(double value) { return shortest(value); }
std::string shortestText(float value) { return shortest(value); }

}  // namespace eng
