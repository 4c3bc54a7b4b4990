/*
 * Parses strict JSON text into a nlohmann::json tree and notes, under each value's JSON pointer,
 * the line and column where it starts. run() loops over a stack of open containers: stepObject or
 * stepArray reads one member or element, extends the shared pointer_, calls record() for the
 * position and then beginValue(), which fills in a scalar or pushes a new container. These steps
 * share one read cursor, pos_. A syntax error throws Failure with a byte offset, which run() turns
 * into a JsonParseError through PositionTracker. ParsedJson::at later looks positions up, falling
 * back to enclosing values.
 */
#include "engine/scene/json_source.h"

#include "engine/core/number_text.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <system_error>
#include <vector>

namespace eng {
namespace {

using nlohmann::json;

// Escaping leaves '/' as a pure separator, which ParsedJson::at relies on when it cuts a pointer
// at its last slash. '~' must be escaped too, or the keys "a/b" and "a~1b" would share a pointer;
// they become "a~1b" and "a~01b".
void appendPointerToken(std::string& out, std::string_view key) {
    for (char c : key) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The -1 also covers the '\0' that peek() gives at the end of the text, so readHex4 needs no end
// check of its own.
int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Puts the high bits in the lead byte and six bits in each following byte. U+20AC takes the
// three-byte branch: 0xE0|0x02, 0x80|0x02, 0x80|0x2C, giving E2 82 AC. Surrogates are not checked
// here; parseEscape rejects or combines them first.
void appendUtf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Length of the well-formed UTF-8 sequence starting at text[i] (a byte >= 0x80), or 0 when it is
// malformed: overlong forms, surrogates and code points past U+10FFFF are rejected.
std::size_t utf8SequenceLength(std::string_view text, std::size_t i) {
    // Reads past the end give 0, which lies outside every continuation range, so a sequence cut
    // off by the end of the text counts as malformed.
    auto byte = [&](std::size_t k) -> unsigned {
        return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0u;
    };
    auto inRange = [&](std::size_t k, unsigned lo, unsigned hi) { return byte(k) >= lo && byte(k) <= hi; };
    const unsigned b0 = byte(0);
    // C0 and C1 are left out because they could only start overlong forms of ASCII characters.
    if (b0 >= 0xC2 && b0 <= 0xDF) return inRange(1, 0x80, 0xBF) ? 2 : 0;
    if (b0 >= 0xE0 && b0 <= 0xEF) {
        // After E0 a second byte below A0 would be overlong; after ED one above 9F would encode a
        // surrogate (U+D800 to U+DFFF).
        const unsigned lo = b0 == 0xE0 ? 0xA0 : 0x80;
        const unsigned hi = b0 == 0xED ? 0x9F : 0xBF;
        return inRange(1, lo, hi) && inRange(2, 0x80, 0xBF) ? 3 : 0;
    }
    if (b0 >= 0xF0 && b0 <= 0xF4) {
        // F0 90 starts at U+10000, the first code point that needs four bytes, and F4 8F ends at
        // U+10FFFF.
        const unsigned lo = b0 == 0xF0 ? 0x90 : 0x80;
        const unsigned hi = b0 == 0xF4 ? 0x8F : 0xBF;
        return inRange(1, lo, hi) && inRange(2, 0x80, 0xBF) && inRange(3, 0x80, 0xBF) ? 4 : 0;
    }
    return 0;
}

// The key as a JSON string for an error message, shortened when long.
std::string quotedForMessage(std::string_view key) {
    constexpr std::size_t kShown = 60;
    if (key.size() <= kShown) return json(key).dump();
    // json::dump() throws on invalid UTF-8, so cutting inside a character would replace the
    // intended error with an exception that run() does not catch.
    std::size_t cut = kShown;
    while (cut > 0 && (static_cast<unsigned char>(key[cut]) & 0xC0) == 0x80) --cut;  // whole characters
    return json(key.substr(0, cut)).dump() + "...";
}

// True when a number literal that std::from_chars reported out of range is too large (rather than
// too small) for a double: the decimal exponent of its leading significant digit is positive.
bool overflowsDouble(std::string_view num) {
    // The literal must already have passed the grammar checks in parseNumber: that is why num[0]
    // and the character after 'e' are read without a bounds check.
    std::size_t i = num[0] == '-' ? 1 : 0;
    const std::size_t intStart = i;
    while (i < num.size() && isDigit(num[i])) ++i;
    const std::size_t intEnd = i;
    std::int64_t leadExponent = 0;
    bool found = false;
    for (std::size_t k = intStart; k < intEnd && !found; ++k) {
        // For "1234" the first nonzero digit has three digits after it, so the exponent is 3. In
        // "0.005" the integer part has none, and the loop below finds the 5 at k = 3, giving -3.
        if (num[k] != '0') {
            found = true;
            leadExponent = static_cast<std::int64_t>(intEnd - k) - 1;
        }
    }
    if (i < num.size() && num[i] == '.') {
        ++i;
        for (std::int64_t k = 1; i < num.size() && isDigit(num[i]); ++i, ++k) {
            if (!found && num[i] != '0') {
                found = true;
                leadExponent = -k;
            }
        }
    }
    std::int64_t exponent = 0;
    if (i < num.size() && (num[i] == 'e' || num[i] == 'E')) {
        ++i;
        bool negative = false;
        if (num[i] == '+' || num[i] == '-') negative = num[i++] == '-';
        for (; i < num.size(); ++i) {
            // Digits stop being added once the value reaches a billion, so a very long exponent
            // cannot overflow the 64-bit integer.
            if (exponent < 1'000'000'000) exponent = exponent * 10 + (num[i] - '0');
        }
        if (negative) exponent = -exponent;
    }
    // The sign is enough because the literal is known to be out of range, and a double's limits
    // lie hundreds of powers of ten either side of 1. "1e400" gives 400 and is too large;
    // "0.001e-400" gives -403 and is too small.
    return leadExponent + exponent > 0;
}

// Turns byte offsets into line and column. Offsets are asked for in increasing order almost always,
// so it walks forward from the last answer and the whole text is scanned once.
class PositionTracker {
public:
    PositionTracker(std::string_view text, std::size_t begin) : text_(text), begin_(begin), offset_(begin) {}

    SourcePos at(std::size_t target) {
        if (target < offset_) {
            offset_ = begin_;
            line_ = 1;
            col_ = 1;
        }
        for (; offset_ < target && offset_ < text_.size(); ++offset_) {
            const auto c = static_cast<unsigned char>(text_[offset_]);
            if (c == '\n') {
                ++line_;
                col_ = 1;
            } else if ((c & 0xC0) != 0x80) {  // continuation bytes belong to the previous character
                ++col_;
            }
        }
        return {line_, col_};
    }

private:
    std::string_view text_;
    std::size_t begin_;
    std::size_t offset_;
    int line_ = 1;
    int col_ = 1;
};

// Thrown by fail() and caught in run(); it carries a byte offset so that line and column are
// worked out just for the error that is reported.
struct Failure {
    std::string message;
    std::size_t offset;
};

// Iterative parser: open containers live on an explicit stack, so nesting costs heap, not stack.
class Parser {
public:
    // The initializers of pos_ and tracker_ depend on declaration order: pos_ comes first, so the
    // tracker starts after a byte-order mark and the first real character is column 1. A negative
    // maxDepth becomes 0, which allows scalars only.
    Parser(std::string_view text, int maxDepth)
        : text_(text),
          pos_(text.substr(0, 3) == "\xEF\xBB\xBF" ? 3 : 0),
          maxDepth_(maxDepth < 0 ? 0 : static_cast<std::size_t>(maxDepth)),
          tracker_(text, pos_),
          pointerBudget_(32 * text.size() + (std::size_t{1} << 20)) {}

    std::variant<ParsedJson, JsonParseError> run() {
        try {
            out_.positions.reserve(estimateValueCount());
            skipWhitespace();
            record();
            beginValue(out_.value);
            while (!stack_.empty()) {
                skipWhitespace();
                if (stack_.back().object) stepObject();
                else stepArray();
            }
            skipWhitespace();
            if (pos_ < text_.size()) fail("unexpected text after the end of the JSON value", pos_);
            // This moves the result out, so a Parser can be run only once.
            return std::move(out_);
        } catch (const Failure& f) {
            return JsonParseError{f.message, tracker_.at(f.offset)};
        }
    }

private:
    struct Frame {
        json* node;
        // Lets each step cut pointer_ back to the container before adding the next token. After
        // "/objects/0/name", the frame for "/objects/0" resizes it to 10 characters and then
        // appends the next key.
        std::size_t pointerLength;  // length of the container's own pointer
        std::size_t count;          // members or elements read so far
        bool object;
    };

    // At least the number of values (commas inside strings count too), so the position table is
    // sized once instead of rehashing as it grows.
    std::size_t estimateValueCount() const {
        std::size_t count = 1;
        for (char c : text_) count += c == ',' || c == '[' || c == '{';
        // The cap stops a text of nothing but commas from reserving too much: 1000 commas would
        // count as 1001 values, but reserve 501. For "[1,2]" both figures are 3, the exact number
        // of values.
        return std::min(count, text_.size() / 2 + 1);
    }

    [[noreturn]] static void fail(std::string message, std::size_t offset) {
        throw Failure{std::move(message), offset};
    }

    bool atEnd() const { return pos_ >= text_.size(); }
    // The '\0' at the end matches none of the characters the grammar looks for, so callers can
    // test peek() directly. failExpected uses atEnd() to tell the end from a real NUL byte.
    char peek() const { return atEnd() ? '\0' : text_[pos_]; }

    void skipWhitespace() {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c != ' ' && c != '\n' && c != '\t' && c != '\r') break;
            ++pos_;
        }
    }

    // Must run when pos_ is on the value's first character and pointer_ already names it, so
    // callers skip whitespace and extend the pointer first. Skipping an entry is not an error.
    void record() {
        if (pointer_.size() > kMaxRecordedPointerLength || pointer_.size() > pointerBudget_) return;
        pointerBudget_ -= pointer_.size();
        out_.positions.try_emplace(pointer_, tracker_.at(pos_));
    }

    [[noreturn]] void failExpected(const char* what) {
        if (atEnd()) fail(std::string("unexpected end of input, expected ") + what, pos_);
        fail(std::string("expected ") + what, pos_);
    }

    // After '{' or a member: either '}' or (',' then) the next "key": value.
    void stepObject() {
        Frame& frame = stack_.back();
        if (peek() == '}') {
            ++pos_;
            stack_.pop_back();
            return;
        }
        if (frame.count > 0) {
            if (peek() != ',') failExpected("',' or '}'");
            ++pos_;
            skipWhitespace();
            if (peek() == '}') fail("trailing comma before '}'", pos_);
        }
        if (peek() != '"') failExpected("a string key in double quotes");
        const std::size_t keyOffset = pos_;
        std::string key;
        parseString(key);

        // The pointer is built before try_emplace, which moves key away, and is also what finds
        // the first occurrence of a duplicate.
        pointer_.resize(frame.pointerLength);
        pointer_ += '/';
        appendPointerToken(pointer_, key);
        auto [member, inserted] = frame.node->get_ref<json::object_t&>().try_emplace(std::move(key), nullptr);
        if (!inserted) {
            std::string message = "duplicate key " + quotedForMessage(member->first);
            if (auto first = out_.positions.find(pointer_); first != out_.positions.end())
                message += " (first at line " + std::to_string(first->second.line) + ")";
            fail(std::move(message), keyOffset);
        }
        ++frame.count;

        skipWhitespace();
        if (peek() != ':') failExpected("':' after the key");
        ++pos_;
        skipWhitespace();
        record();
        beginValue(member->second);  // may push a frame: `frame` is not used after this
    }

    // After '[' or an element: either ']' or (',' then) the next value.
    void stepArray() {
        Frame& frame = stack_.back();
        if (peek() == ']') {
            ++pos_;
            stack_.pop_back();
            return;
        }
        if (frame.count > 0) {
            if (peek() != ',') failExpected("',' or ']'");
            ++pos_;
            skipWhitespace();
            if (peek() == ']') fail("trailing comma before ']'", pos_);
        }
        pointer_.resize(frame.pointerLength);
        pointer_ += '/';
        char digits[24];
        // to_chars writes no terminator, so the returned end pointer marks where the digits stop.
        auto written = std::to_chars(digits, digits + sizeof digits, frame.count).ptr;
        pointer_.append(digits, written);
        ++frame.count;

        // The array only grows while it is the innermost open container, so the element reference
        // stays valid while the element is being filled.
        auto& elements = frame.node->get_ref<json::array_t&>();
        elements.emplace_back();
        record();
        beginValue(elements.back());
    }

    // Reads a scalar into slot, or opens a container and leaves it on the stack.
    void beginValue(json& slot) {
        switch (peek()) {
        case '{':
        case '[': {
            // The stack holds the containers already open, so with maxDepth_ 2 the second '[' of
            // "[[1]]" sees size 1 and passes, while a third would see 2 and fail.
            if (stack_.size() >= maxDepth_)
                fail("nesting deeper than " + std::to_string(maxDepth_) + " levels", pos_);
            const bool object = peek() == '{';
            slot = object ? json::object() : json::array();
            stack_.push_back({&slot, pointer_.size(), 0, object});
            ++pos_;
            return;
        }
        case '"': {
            std::string s;
            parseString(s);
            slot = std::move(s);
            return;
        }
        case 't': return parseLiteral(slot, "true", true);
        case 'f': return parseLiteral(slot, "false", false);
        case 'n': return parseLiteral(slot, "null", nullptr);
        case '\'': fail("strings must use double quotes", pos_);
        case '/': fail("comments are not allowed in JSON", pos_);
        default:
            if (peek() == '-' || isDigit(peek())) return parseNumber(slot);
            failExpected("a value");
        }
    }

    // Compares just the word's length, so for "truex" it accepts "true" and the next step reports
    // the 'x'.
    void parseLiteral(json& slot, std::string_view word, json value) {
        if (text_.substr(pos_, word.size()) != word)
            fail("invalid literal (expected true, false or null)", pos_);
        pos_ += word.size();
        slot = std::move(value);
    }

    void parseNumber(json& slot) {
        const std::size_t start = pos_;
        const bool negative = peek() == '-';
        if (negative) ++pos_;
        if (!isDigit(peek())) fail("invalid number", start);
        if (peek() == '0') {
            ++pos_;
            if (isDigit(peek())) fail("numbers must not have leading zeros", start);
        } else {
            while (isDigit(peek())) ++pos_;
        }
        bool integer = true;
        if (peek() == '.') {
            integer = false;
            ++pos_;
            if (!isDigit(peek())) fail("expected a digit after '.'", pos_);
            while (isDigit(peek())) ++pos_;
        }
        if (peek() == 'e' || peek() == 'E') {
            integer = false;
            ++pos_;
            if (peek() == '+' || peek() == '-') ++pos_;
            if (!isDigit(peek())) fail("expected a digit in the exponent", pos_);
            while (isDigit(peek())) ++pos_;
        }

        const char* first = text_.data() + start;
        const char* last = text_.data() + pos_;
        // An integer outside the 64-bit range is not an error: it falls through to the double path
        // and may lose precision. 18446744073709551615 still fits the unsigned type; one more does
        // not.
        if (integer) {  // integers keep their exact value when they fit in 64 bits
            if (negative) {
                std::int64_t v = 0;
                if (std::from_chars(first, last, v).ec == std::errc{}) {
                    slot = v;
                    return;
                }
            } else {
                std::uint64_t v = 0;
                if (std::from_chars(first, last, v).ec == std::errc{}) {
                    slot = v;
                    return;
                }
            }
        }
        const ParsedDouble result = parseDouble(first, last);
        double d = result.value;
        if (result.status == ParseStatus::OutOfRange) {
            // Too large is an error, but too small rounds to zero and keeps its sign, so "-1e-400"
            // becomes -0.0.
            if (overflowsDouble(std::string_view(first, last - first))) fail("number out of range", start);
            d = negative ? -0.0 : 0.0;
        } else if (result.status != ParseStatus::Ok || result.end != last) {
            fail("invalid number", start);
        }
        slot = d;
    }

    // Expects pos_ on the opening quote and appends the decoded text to out. Plain ASCII is copied
    // in runs, and the loop stops at a quote, backslash, control character or non-ASCII byte, each
    // handled below.
    void parseString(std::string& out) {
        const std::size_t start = pos_++;
        for (;;) {
            const std::size_t run = pos_;
            while (pos_ < text_.size()) {
                const auto c = static_cast<unsigned char>(text_[pos_]);
                if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
                ++pos_;
            }
            out.append(text_.data() + run, pos_ - run);
            // Must come before the next read of text_[pos_]. The error points at the opening
            // quote, as the end of the text says little about where the quote is missing.
            if (atEnd()) fail("unterminated string", start);
            const auto c = static_cast<unsigned char>(text_[pos_]);
            if (c == '"') {
                ++pos_;
                return;
            }
            if (c == '\\') {
                parseEscape(out, start);
            } else if (c == '\n' || c == '\r') {
                fail("line break inside a string (missing closing quote?)", pos_);
            } else if (c < 0x20) {
                fail("control character inside a string must be escaped", pos_);
            } else {
                const std::size_t length = utf8SequenceLength(text_, pos_);
                if (length == 0) fail("invalid UTF-8 in string", pos_);
                out.append(text_.data() + pos_, length);
                pos_ += length;
            }
        }
    }

    void parseEscape(std::string& out, std::size_t stringStart) {
        // Remembers the backslash, so an error points at the start of the escape even after pos_
        // has moved on.
        const std::size_t escape = pos_++;
        if (atEnd()) fail("unterminated string", stringStart);
        switch (text_[pos_++]) {
        case '"': out += '"'; return;
        case '\\': out += '\\'; return;
        case '/': out += '/'; return;
        case 'b': out += '\b'; return;
        case 'f': out += '\f'; return;
        case 'n': out += '\n'; return;
        case 'r': out += '\r'; return;
        case 't': out += '\t'; return;
        case 'u': break;
        default: fail("invalid escape sequence", escape);
        }
        std::uint32_t cp = readHex4(escape);
        // A low surrogate is valid only as the second half of a pair, so one met first is an
        // error.
        if (cp >= 0xDC00 && cp <= 0xDFFF) fail("unpaired surrogate in \\u escape", escape);
        if (cp >= 0xD800 && cp <= 0xDBFF) {
            if (text_.substr(pos_, 2) != "\\u") fail("unpaired surrogate in \\u escape", escape);
            const std::size_t second = pos_;
            pos_ += 2;
            const std::uint32_t low = readHex4(second);
            if (low < 0xDC00 || low > 0xDFFF) fail("unpaired surrogate in \\u escape", escape);
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
        appendUtf8(out, cp);
    }

    std::uint32_t readHex4(std::size_t escape) {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const int digit = hexValue(peek());
            if (digit < 0) fail("\\u must be followed by 4 hex digits", escape);
            value = value * 16 + static_cast<std::uint32_t>(digit);
            ++pos_;
        }
        return value;
    }

    std::string_view text_;
    std::size_t pos_;
    std::size_t maxDepth_;
    PositionTracker tracker_;
    ParsedJson out_;
    std::size_t pointerBudget_;  // bytes of pointers that may still be recorded
    std::string pointer_;        // pointer of the value being read
    std::vector<Frame> stack_;
};

}  // namespace

// Drops the last token until an entry is found: "/objects/0/name", then "/objects/0", "/objects"
// and "" for the root. Each pass shortens p, so the loop ends; if even the root has no entry, the
// result is the unknown position 0, 0.
SourcePos ParsedJson::at(const std::string& pointer) const {
    std::string_view p = pointer;
    for (;;) {
        if (p.size() <= kMaxRecordedPointerLength) {
            if (auto it = positions.find(std::string(p)); it != positions.end()) return it->second;
        }
        if (p.empty()) return {};
        const auto slash = p.rfind('/');
        p = slash == std::string_view::npos ? std::string_view() : p.substr(0, slash);
    }
}

// The parser only views text during this call; the result owns its strings, so the text may be
// freed afterwards.
std::variant<ParsedJson, JsonParseError> parseJsonWithPositions(std::string_view text, int maxDepth) {
    return Parser(text, maxDepth).run();
}

std::string pointerToken(const std::string& key) {
    std::string out;
    out.reserve(key.size());
    appendPointerToken(out, key);
    return out;
}

}  // namespace eng
