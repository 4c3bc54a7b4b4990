/*
 * Prints a JSON value in one fixed form that does not depend on the order its keys were written
 * in. layout hands the value to appendValue, which first renders it flat with appendInline, keeps
 * that text if it may stay on one line, and otherwise opens it up and goes through the entries.
 * Both writers take their key order from keyBefore and their numbers from formatNumber.
 * parseContent is the way in: it reads the text and turns down repeated keys, which layout could
 * no longer see. Nothing is kept between calls.
 */
#include "apps/format/content_layout.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <set>
#include <vector>

namespace fmt_content {
namespace {

using Json = nlohmann::ordered_json;

// Keys that open an object, in this order, and keys that close it (the ones holding long nested
// content), in this order; every other key sits between them in natural order.
constexpr std::array kLeading = {
    "about", "scene", "name", "prefab", "include", "family", "type", "kind", "stage", "hint", "path", "prop", "t",
    "method", "arg", "target", "from", "to", "trigger", "atEnd", "active", "sort", "box", "rect", "anchor",
    "anchorMin", "anchorMax", "pivot", "pos", "size", "scale", "rot", "fill", "look", "shape", "sprite",
    "color", "radius", "outline", "outlineWidth", "label", "en", "ja", "zh", "zh-Hant", "text", "fontSize", "textColor",
    "align", "bold", "raycast", "enabled", "controller", "clip", "clipOn", "parameters", "entry", "loop", "length", "keys"};
constexpr std::array kTrailing = {"tracks", "events", "states", "transitions", "shapes", "components",
                                  "animations", "overrides", "object", "objects", "children"};

// Listed keys rank by their place, the trailing ones from 1000 up, and the rest share 500, so that
// naturalCompare decides among them: "name" is 2, "pos2" 500, "children" 1010. Moving an entry in
// either table reorders the printed files.
int rankOf(const std::string& key) {
    for (std::size_t i = 0; i < kLeading.size(); ++i)
        if (key == kLeading[i]) return static_cast<int>(i);
    for (std::size_t i = 0; i < kTrailing.size(); ++i)
        if (key == kTrailing[i]) return 1000 + static_cast<int>(i);
    return 500;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// "item2" < "item10": runs of digits compare by value.
int naturalCompare(const std::string& a, const std::string& b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        if (isDigit(a[i]) && isDigit(b[j])) {
            std::size_t i2 = i, j2 = j;
            while (i2 < a.size() && a[i2] == '0') ++i2;
            while (j2 < b.size() && b[j2] == '0') ++j2;
            std::size_t ie = i2, je = j2;
            while (ie < a.size() && isDigit(a[ie])) ++ie;
            while (je < b.size() && isDigit(b[je])) ++je;
            // With leading zeros skipped, the longer run is the larger number: 2 against 10 is one
            // digit against two. No integer is built, so a long run cannot overflow.
            if (ie - i2 != je - j2) return ie - i2 < je - j2 ? -1 : 1;
            int c = a.compare(i2, ie - i2, b, j2, je - j2);
            if (c != 0) return c;
            i = ie, j = je;
        } else {
            if (a[i] != b[j]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[j]) ? -1 : 1;
            ++i, ++j;
        }
    }
    if (i < a.size() || j < b.size()) return i < a.size() ? 1 : -1;
    // Keys equal by value but not by text, such as "a01" and "a1", are settled here, so 0 means
    // identical and the sort order is fully determined.
    return a.compare(b);
}

bool isScalar(const Json& v) { return !v.is_structured(); }

bool isTuple(const Json& v) {
    if (!v.is_array()) return false;
    for (const auto& e : v)
        if (!e.is_number() && !e.is_boolean() && !e.is_null()) return false;
    return true;
}

bool isScalarArray(const Json& v) {
    if (!v.is_array()) return false;
    for (const auto& e : v)
        if (!isScalar(e)) return false;
    return true;
}

// A number with a scalar or a flat array, such as [0.5, [1, 2, 3]]. It stays on one line however
// long it is; a nested array or an object as the value rules it out.
bool isKeyframe(const Json& v) {
    return v.is_array() && v.size() == 2 && v[0].is_number() && (isScalar(v[1]) || isScalarArray(v[1]));
}

bool isRecord(const Json& v) {
    if (!v.is_object()) return false;
    for (const auto& [k, e] : v.items())
        if (!isScalar(e)) return false;
    return true;
}

// An array of at least two objects with the same scalar-valued keys (the hint catalogue).
bool isTable(const Json& v) {
    if (!v.is_array() || v.size() < 2) return false;
    for (const auto& row : v) {
        // Equal counts and every key found in the first row mean equal key sets, whatever their
        // order. The first pass checks row 0 itself, so v[0] is known to be an object before
        // contains is used.
        if (!isRecord(row) || row.size() != v[0].size()) return false;
        for (const auto& [k, e] : row.items())
            if (!v[0].contains(k)) return false;
    }
    return true;
}

std::vector<std::string> orderedKeys(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& [k, e] : object.items()) keys.push_back(k);
    std::sort(keys.begin(), keys.end(), keyBefore);
    return keys;
}

std::string scalarText(const Json& v) {
    if (v.is_number()) return formatNumber(v);
    // Non-ASCII text is kept as it is, not escaped, and invalid UTF-8 throws instead of being
    // replaced.
    return v.dump(-1, ' ', false, Json::error_handler_t::strict);
}

std::string keyText(const std::string& k) { return Json(k).dump(-1, ' ', false, Json::error_handler_t::strict); }

void appendInline(const Json& v, std::string& out) {
    if (v.is_array()) {
        out += '[';
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (i) out += ", ";
            appendInline(v[i], out);
        }
        out += ']';
    } else if (v.is_object()) {
        out += '{';
        bool first = true;
        for (const auto& k : orderedKeys(v)) {
            if (!first) out += ", ";
            first = false;
            out += keyText(k);
            out += ": ";
            appendInline(v.at(k), out);
        }
        out += '}';
    } else {
        out += scalarText(v);
    }
}

// Columns a text takes: code points, not bytes.
std::size_t columns(std::string_view s) {
    std::size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Appends v, which starts at column `column` on a line indented by `indent`; `tail` is what follows
// it on the same line (a comma or nothing).
void appendValue(const Json& v, int indent, std::size_t column, std::size_t tail, std::string& out) {
    std::string flat;
    appendInline(v, flat);
    // The comma after the value counts too: at column 100 a 20-column text fits as the last entry
    // but not with a comma behind it. Scalars, tuples, keyframes and empty values are not broken,
    // whatever their width.
    bool oneLine = isScalar(v) || isTuple(v) || isKeyframe(v) || v.empty() ||
                   column + columns(flat) + tail <= static_cast<std::size_t>(kLineWidth);
    if (oneLine) {
        out += flat;
        return;
    }
    const std::string pad(static_cast<std::size_t>(indent + 2), ' ');
    const bool table = isTable(v);
    if (v.is_array()) {
        out += "[\n";
        for (std::size_t i = 0; i < v.size(); ++i) {
            out += pad;
            std::size_t comma = i + 1 < v.size() ? 1 : 0;
            // Table rows go in unmeasured, so a row may run past kLineWidth and still keep its one
            // line.
            if (table) appendInline(v[i], out);
            else appendValue(v[i], indent + 2, pad.size(), comma, out);
            if (comma) out += ',';
            out += '\n';
        }
        out.append(static_cast<std::size_t>(indent), ' ');
        out += ']';
    } else {
        out += "{\n";
        auto keys = orderedKeys(v);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            std::string head = pad + keyText(keys[i]) + ": ";
            out += head;
            std::size_t comma = i + 1 < keys.size() ? 1 : 0;
            // The head includes the padding: at indent 0 the key "name" takes 2 + 6 + 2 columns,
            // so its value starts at column 10.
            appendValue(v.at(keys[i]), indent + 2, columns(head), comma, out);
            if (comma) out += ',';
            out += '\n';
        }
        out.append(static_cast<std::size_t>(indent), ' ');
        out += '}';
    }
}

}  // namespace

bool keyBefore(const std::string& a, const std::string& b) {
    int ra = rankOf(a), rb = rankOf(b);
    if (ra != rb) return ra < rb;
    return naturalCompare(a, b) < 0;
}

std::string formatNumber(const Json& number) {
    if (number.is_number_integer()) return number.dump();
    double d = number.get<double>();
    if (!std::isfinite(d)) return number.dump();  // not reachable from parsed JSON
    std::array<char, 64> buf{};
    // Round away the last two digits' noise first (0.1 + 0.2 and the like), then print the
    // shortest text that reads back as that value.
    auto r = std::to_chars(buf.data(), buf.data() + buf.size(), d, std::chars_format::general, 15);
    double rounded = std::strtod(std::string(buf.data(), r.ptr).c_str(), nullptr);
    double mag = std::fabs(rounded);
    // Zero is named apart because it lies below 1e-5 and would otherwise print with an exponent.
    bool fixed = rounded == 0 || (mag >= 1e-5 && mag < 1e16);
    r = std::to_chars(buf.data(), buf.data() + buf.size(), rounded,
                      fixed ? std::chars_format::fixed : std::chars_format::scientific);
    std::string s(buf.data(), r.ptr);
    // A whole value such as 3.0 comes out as "3", which would read back as an integer; "1e+20"
    // already has its exponent.
    if (s.find_first_of(".e") == std::string::npos) s += ".0";
    return s;
}

std::string layout(const Json& value) {
    std::string out;
    appendValue(value, 0, 0, 0, out);
    out += '\n';
    return out;
}

bool parseContent(std::string_view text, Json& out, std::string& error) {
    // One set for each object still open, innermost last, so a nested object may use its parent's
    // keys again.
    std::vector<std::set<std::string>> open;  // keys seen in each object being read
    std::string repeated;
    auto watch = [&](int, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::object_start) open.emplace_back();
        else if (event == Json::parse_event_t::object_end && !open.empty()) open.pop_back();
        else if (event == Json::parse_event_t::key && !open.empty() && !open.back().insert(parsed.get<std::string>()).second &&
                 repeated.empty())
            repeated = parsed.get<std::string>();
        return true;
    };
    try {
        out = Json::parse(text.begin(), text.end(), watch);
    } catch (const Json::exception& e) {
        error = e.what();
        return false;
    }
    // By now out holds the parsed value although false is returned, so callers must go by the
    // result.
    if (!repeated.empty()) {
        error = "the key \"" + repeated + "\" appears twice in one object";
        return false;
    }
    return true;
}

}  // namespace fmt_content
