// Checks the positioned JSON reader against nlohmann's parser: both must accept the same texts
// (bar the cases the reader rejects on purpose) and build the same value, and every recorded
// position must point at the first character of its value.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/json_source.h"

namespace {

using nlohmann::json;

void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "fuzz_json_source: %s\n", what);
    std::abort();
}

// Where each line of the text starts (line 1 after an optional byte-order mark), so a position is
// found by walking its own line only.
std::vector<std::size_t> lineStarts(std::string_view text) {
    std::vector<std::size_t> starts{text.substr(0, 3) == "\xEF\xBB\xBF" ? std::size_t{3} : 0};
    for (std::size_t i = starts[0]; i < text.size(); ++i)
        if (text[i] == '\n') starts.push_back(i + 1);
    return starts;
}

// Byte offset of the character at pos, counting the way the reader does (lines from 1, columns
// in characters from 1); npos when no character is there.
std::size_t offsetOf(std::string_view text, const std::vector<std::size_t>& starts, eng::SourcePos pos) {
    if (pos.line < 1 || static_cast<std::size_t>(pos.line) > starts.size()) return std::string_view::npos;
    std::size_t found = std::string_view::npos;
    int col = 1;
    for (std::size_t i = starts[static_cast<std::size_t>(pos.line) - 1]; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (col == pos.col) found = i;  // the last byte there starts the character
        if (c == '\n') break;
        if ((c & 0xC0) != 0x80) ++col;
    }
    return found;
}

bool startsLike(const json& value, char c) {
    switch (value.type()) {
    case json::value_t::object: return c == '{';
    case json::value_t::array: return c == '[';
    case json::value_t::string: return c == '"';
    case json::value_t::boolean: return c == (value.get<bool>() ? 't' : 'f');
    case json::value_t::null: return c == 'n';
    default: return c == '-' || (c >= '0' && c <= '9');
    }
}

struct Walk {
    std::string_view text;
    const eng::ParsedJson& parsed;
    std::vector<std::size_t> starts = lineStarts(text);
    std::size_t eligible = 0;        // values whose pointer is short enough to be recorded
    std::size_t eligibleBytes = 0;   // and the length of those pointers
    int maxDepth = 0;

    void visit(const json& value, std::string& pointer, int depth) {
        if (pointer.size() <= eng::kMaxRecordedPointerLength) {
            ++eligible;
            eligibleBytes += pointer.size();
        }
        if (auto it = parsed.positions.find(pointer); it != parsed.positions.end()) {
            const std::size_t offset = offsetOf(text, starts, it->second);
            check(offset != std::string_view::npos, "position outside the text");
            check(startsLike(value, text[offset]), "position does not point at its value");
        }
        check(parsed.at(pointer).line >= 1, "at() found no position");
        if (!value.is_structured()) return;
        maxDepth = std::max(maxDepth, depth + 1);
        const std::size_t length = pointer.size();
        if (value.is_object()) {
            for (const auto& [key, member] : value.items()) {
                pointer += '/';
                pointer += eng::pointerToken(key);
                visit(member, pointer, depth + 1);
                pointer.resize(length);
            }
        } else {
            for (std::size_t i = 0; i < value.size(); ++i) {
                pointer += '/';
                pointer += std::to_string(i);
                visit(value[i], pointer, depth + 1);
                pointer.resize(length);
            }
        }
    }
};

bool isDeliberateRejection(const std::string& message) {
    // The library parser accepts these: it keeps the last duplicate key, turns huge numbers into
    // infinity and has no depth limit.
    return message.starts_with("duplicate key") || message == "number out of range" ||
           message.starts_with("nesting deeper than");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto result = eng::parseJsonWithPositions(text);

    // The library parser stops at a NUL byte as if the text ended there; the reader rejects it.
    const bool hasNul = text.find('\0') != std::string_view::npos;

    if (const auto* error = std::get_if<eng::JsonParseError>(&result)) {
        check(!error->message.empty(), "empty error message");
        check(error->pos.line >= 1 && error->pos.col >= 1, "error without a position");
        if (isDeliberateRejection(error->message) || hasNul) return 0;
        check(json::parse(text, nullptr, false).is_discarded(), "rejected a text the library parser accepts");
        return 0;
    }

    const auto& parsed = std::get<eng::ParsedJson>(result);
    check(!hasNul, "accepted a NUL byte outside a string");
    const json reference = json::parse(text, nullptr, false);
    check(!reference.is_discarded(), "accepted a text the library parser rejects");
    check(parsed.value.dump() == reference.dump(), "value differs from the library parser's");

    Walk walk{text, parsed};
    std::string pointer;
    walk.visit(parsed.value, pointer, 0);
    check(parsed.positions.size() <= walk.eligible, "positions recorded for values that do not exist");
    if (walk.eligibleBytes <= 32 * size + (std::size_t{1} << 20))
        check(parsed.positions.size() == walk.eligible, "a value has no recorded position");

    // A tighter limit fails exactly when the value nests deeper than it.
    const int limit = size > 0 ? data[0] % 8 : 0;
    const auto limited = eng::parseJsonWithPositions(text, limit);
    if (walk.maxDepth <= limit) {
        check(std::holds_alternative<eng::ParsedJson>(limited), "failed within the depth limit");
    } else {
        const auto* error = std::get_if<eng::JsonParseError>(&limited);
        check(error && error->message.starts_with("nesting deeper than"), "depth limit not enforced");
    }
    return 0;
}
