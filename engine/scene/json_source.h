#pragma once
// Strict JSON reader that remembers where each value starts in the text, so scene errors can point
// at a line and column.
#include <cstddef>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

#include <nlohmann/json.hpp>

namespace eng {

// 1-based line and column (columns count characters, not bytes); 0 means unknown.
struct SourcePos {
    int line = 0;
    int col = 0;
    friend bool operator==(const SourcePos&, const SourcePos&) = default;
};

// Pointers longer than this get no entry in ParsedJson::positions, and neither do any once the
// recorded pointers add up to 32 bytes per byte of text (plus 1 MiB): this keeps memory bounded
// for hostile input such as huge arrays under long keys. at() then answers with an ancestor.
inline constexpr std::size_t kMaxRecordedPointerLength = 1024;

struct ParsedJson {
    nlohmann::json value;
    // JSON pointer of each value ("" for the root, "/objects/0/name") -> where the value starts.
    std::unordered_map<std::string, SourcePos> positions;
    // Position of the pointer, or of its nearest ancestor that has one.
    SourcePos at(const std::string& pointer) const;
};

struct JsonParseError {
    std::string message;
    SourcePos pos;
};

// Parses text as strict JSON (RFC 8259; a leading UTF-8 byte-order mark is skipped). Errors: an
// object with a repeated key, a number too large for a double, and more than maxDepth arrays or
// objects inside one another ("[[1]]" needs maxDepth 2). Parsing does not recurse, so no input can
// overflow the stack.
std::variant<ParsedJson, JsonParseError> parseJsonWithPositions(std::string_view text, int maxDepth = 64);

// Escapes an object key for use in a JSON pointer (~ -> ~0, / -> ~1).
std::string pointerToken(const std::string& key);

}  // namespace eng
