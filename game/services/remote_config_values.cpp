/*
 * Turns a reply body into a flat table of texts and turns single texts into numbers or booleans.
 * The body is read through parser events, so a value of the wrong kind stops the parse at once and
 * no document tree is built. The readers return nullopt for text they cannot take whole, which
 * lets a caller tell a bad value from a real zero or false.
 */
#include "game/services/remote_config_values.h"

#include <nlohmann/json.hpp>

#include "engine/core/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace th {

namespace {

// Accepts exactly one object of string members; stops at the first thing that is not.
class FlatObjectReader : public nlohmann::json_sax<nlohmann::json> {
public:
    RemoteValues values;
    std::string error;

    bool null() override { return refuse("null"); }
    bool boolean(bool) override { return refuse("a boolean"); }
    bool number_integer(number_integer_t) override { return refuse("a number"); }
    bool number_unsigned(number_unsigned_t) override { return refuse("a number"); }
    bool number_float(number_float_t, const string_t&) override { return refuse("a number"); }
    bool binary(binary_t&) override { return refuse("binary data"); }
    // Text is accepted just as the value of a key inside the one object. A repeated key overwrites
    // the earlier value, so the last one stays.
    bool string(string_t& s) override {
        if (depth_ != 1 || !haveKey_) return refuse("a string");
        values[key_] = s;
        haveKey_ = false;
        return true;
    }
    bool start_object(std::size_t) override {
        // Depth 1 means the outer object is already open, so {"a":{}} is refused here with the
        // message that the value of "a" is an object.
        if (depth_ != 0) return refuse("an object");
        depth_ = 1;
        return true;
    }
    bool key(string_t& k) override {
        key_ = k;
        haveKey_ = true;
        return true;
    }
    // No nested object can have been opened, so this closing brace belongs to the outer one.
    bool end_object() override {
        depth_ = 0;
        done_ = true;
        return true;
    }
    bool start_array(std::size_t) override { return refuse("an array"); }
    bool end_array() override { return refuse("an array"); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception&) override {
        if (error.empty()) error = "not JSON (error at byte " + std::to_string(position) + ")";
        return false;
    }

private:
    // Returning false is what makes the parser stop. At depth 0 the reply itself has the wrong
    // kind; deeper, the last key read names the culprit, clipped because it is outside input.
    bool refuse(const std::string& what) {
        if (depth_ == 0) error = "the reply is " + what + ", not an object";
        else error = "the value of \"" + clipForLog(key_, 80) + "\" is " + what + ", not text";
        return false;
    }
    int depth_ = 0;
    bool done_ = false;
    bool haveKey_ = false;
    std::string key_;
};

// Only the first text is lowered, so the second must already be in lower case.
bool equalsNoCase(const std::string& a, const char* b) {
    size_t n = std::char_traits<char>::length(b);
    if (a.size() != n) return false;
    for (size_t i = 0; i < n; ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != b[i]) return false;
    return true;
}

}  // namespace

std::optional<RemoteValues> parseRemoteValues(const std::string& body, std::string& error) {
    FlatObjectReader reader;
    // The two flags make the parser refuse text after the object and skip comments inside the
    // body.
    bool ok = nlohmann::json::sax_parse(body, &reader, nlohmann::json::input_format_t::json, true, true);
    if (!ok) {
        error = reader.error.empty() ? "not a JSON object of text values" : reader.error;
        return std::nullopt;
    }
    return std::move(reader.values);
}

std::optional<int64_t> remoteInteger(const std::string& text) {
    if (text.empty()) return std::nullopt;
    const char* b = text.data();
    const char* e = b + text.size();
    if (*b == '+') ++b;  // "+5" reads as 5, as a sign is part of an integer's text
    if (b == e) return std::nullopt;
    int64_t v = 0;
    // from_chars takes no leading blanks, stops at the first character that does not fit, and
    // reports overflow. Requiring ptr to reach the end refuses "12a", where it stops after "12".
    auto [ptr, ec] = std::from_chars(b, e, v);
    if (ec != std::errc() || ptr != e) return std::nullopt;
    return v;
}

std::optional<int> remoteInt32(const std::string& text) {
    auto v = remoteInteger(text);
    // The range is checked at 64 bits before narrowing, so 2147483648 gives nullopt instead of
    // wrapping to a negative number.
    if (!v || *v < INT32_MIN || *v > INT32_MAX) return std::nullopt;
    return static_cast<int>(*v);
}

std::optional<double> remoteDecimal(const std::string& text) {
    if (text.empty()) return std::nullopt;
    const char* b = text.data();
    const char* e = b + text.size();
    if (*b == '+') ++b;
    if (b == e) return std::nullopt;
    auto v = eng::parseWholeDouble(std::string_view(b, static_cast<std::size_t>(e - b)));
    // Infinity and not-a-number are refused here, so callers can calculate with the result without
    // testing for them.
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

std::optional<bool> remoteBool(const std::string& text) {
    for (const char* t : {"1", "true", "t", "yes", "y", "on"})
        if (equalsNoCase(text, t)) return true;
    if (text.empty()) return false;
    for (const char* f : {"0", "false", "f", "no", "n", "off"})
        if (equalsNoCase(text, f)) return false;
    return std::nullopt;
}

std::string clipForLog(const std::string& text, size_t max) {
    if (text.size() <= max) return text;
    // If a three-byte character fills bytes 299 to 301 and max is 300, byte 300 is a continuation
    // byte, so the cut moves back to 299 and drops the whole character. The note with the full
    // size comes on top of max.
    size_t cut = max;  // never inside a UTF-8 sequence
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    return text.substr(0, cut) + "... (" + std::to_string(text.size()) + " bytes)";
}

}  // namespace th
