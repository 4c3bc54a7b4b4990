/*
 * Checks a JSON parser that returns either a value with a map from JSON pointer to the line and
 * column where that value starts, or an error with its own position. Two helpers unwrap this
 * result, one for texts that must parse and one for texts that must fail; on the wrong outcome
 * they record a test failure and return an empty object, so the calling test runs on. Larger
 * inputs go through tables of cases, and nlohmann's own parser supplies the expected value where
 * whole documents are compared. Lines and columns count from 1.
 */
#include "engine/scene/json_source.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace eng {
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// SourcePos and outside the unnamed one below. A failed comparison then prints positions as 4:33.
void PrintTo(const SourcePos& pos, std::ostream* os) { *os << pos.line << ":" << pos.col; }

namespace {

using nlohmann::json;

ParsedJson parseOk(std::string_view text, int maxDepth = 64) {
    auto result = parseJsonWithPositions(text, maxDepth);
    if (auto* error = std::get_if<JsonParseError>(&result)) {
        ADD_FAILURE() << "unexpected error at " << error->pos.line << ":" << error->pos.col << ": "
                      << error->message << "\n  in: " << text.substr(0, 80);
        return {};
    }
    return std::get<ParsedJson>(std::move(result));
}

JsonParseError parseError(std::string_view text, int maxDepth = 64) {
    auto result = parseJsonWithPositions(text, maxDepth);
    if (auto* error = std::get_if<JsonParseError>(&result)) return *error;
    ADD_FAILURE() << "expected an error for: " << text.substr(0, 80);
    // The default error has an empty message, so a caller that looks for text in it fails as well.
    return {};
}

// A depth of 2 gives "[[]]". Object nesting needs a leaf, because {"k":} has no value and would
// fail as a syntax error before depth matters.
std::string nested(int depth, std::string_view open = "[", std::string_view close = "]",
                   std::string_view leaf = "") {
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    s += leaf;
    for (int i = 0; i < depth; ++i) s += close;
    return s;
}

// A scene-like document with a tab, a non-ASCII character and keys that need pointer escaping.
constexpr std::string_view kScene =
    "{\n"
    "  \"name\": \"hall\",\n"
    "  \"objects\": [\n"
    "    {\"name\": \"door\", \"pos\": [1, -2.5e3]},\n"
    "    {\n"
    "      \"name\": \"key\",\n"
    "\t\"tags\": [\"a/b\", \"\xC3\xA9\"], \"\xC3\xA9\": true\n"
    "    }\n"
    "  ],\n"
    "  \"a/b\": {\"~x\": null, \"\": {}}\n"
    "}";

TEST(JsonSourcePositions, EveryValueHasItsStart) {
    struct Case {
        std::string pointer;
        SourcePos pos;
    };
    const std::vector<Case> cases = {
        {"", {1, 1}},
        {"/name", {2, 11}},
        {"/objects", {3, 14}},
        {"/objects/0", {4, 5}},
        {"/objects/0/name", {4, 14}},
        {"/objects/0/pos", {4, 29}},
        {"/objects/0/pos/0", {4, 30}},
        {"/objects/0/pos/1", {4, 33}},
        {"/objects/1", {5, 5}},
        {"/objects/1/name", {6, 15}},
        {"/objects/1/tags", {7, 10}},  // the tab counts as one column
        {"/objects/1/tags/0", {7, 11}},
        {"/objects/1/tags/1", {7, 18}},
        {"/objects/1/\xC3\xA9", {7, 29}},  // columns count characters, not bytes
        {"/a~1b", {10, 10}},
        {"/a~1b/~0x", {10, 17}},
        {"/a~1b/", {10, 27}},
    };
    const ParsedJson parsed = parseOk(kScene);
    for (const auto& c : cases) {
        auto it = parsed.positions.find(c.pointer);
        ASSERT_NE(it, parsed.positions.end()) << "no position for '" << c.pointer << "'";
        EXPECT_EQ(it->second.line, c.pos.line) << c.pointer;
        EXPECT_EQ(it->second.col, c.pos.col) << c.pointer;
    }
    // The loop above found a position for each distinct pointer in the table, so equal sizes rule
    // out extra entries.
    EXPECT_EQ(parsed.positions.size(), cases.size()) << "a value without a case, or an extra entry";
    for (const auto& [pointer, pos] : parsed.positions)
        EXPECT_TRUE(parsed.value.contains(json::json_pointer(pointer))) << "pointer does not resolve: " << pointer;
    EXPECT_EQ(parsed.value, json::parse(kScene));
}

TEST(JsonSourcePositions, LineEndingsAndByteOrderMark) {
    const ParsedJson crlf = parseOk("[\r\n  1,\r\n\r\n  2]");
    EXPECT_EQ(crlf.at("/0"), (SourcePos{2, 3}));
    EXPECT_EQ(crlf.at("/1"), (SourcePos{4, 3}));

    // The three bytes of the mark take up no column, so the brace is still at 1:1.
    const ParsedJson bom = parseOk("\xEF\xBB\xBF{\"a\": 1}");
    EXPECT_EQ(bom.at(""), (SourcePos{1, 1}));
    EXPECT_EQ(bom.at("/a"), (SourcePos{1, 7}));
    EXPECT_EQ(bom.value, (json{{"a", 1}}));
}

// The lookup drops trailing tokens until a recorded pointer remains: "/objects/7/name/x" ends at
// "/objects", 3:14. Text that is no pointer ends at the root, and a result without even a root
// entry gives a default SourcePos.
TEST(JsonSourcePositions, AtFallsBackToNearestAncestor) {
    const ParsedJson parsed = parseOk(kScene);
    EXPECT_EQ(parsed.at("/objects/1/name"), (SourcePos{6, 15}));
    EXPECT_EQ(parsed.at("/objects/1/missing"), (SourcePos{5, 5}));
    EXPECT_EQ(parsed.at("/objects/7/name/x"), (SourcePos{3, 14}));
    EXPECT_EQ(parsed.at("/nothing"), (SourcePos{1, 1}));
    EXPECT_EQ(parsed.at("not a pointer"), (SourcePos{1, 1}));
    EXPECT_EQ(ParsedJson{}.at("/a"), (SourcePos{}));
}

// With the slash replaced first, "a/b" would become "a~1b" and then "a~01b", which reads back as
// the key "a~1b".
TEST(JsonSourcePositions, PointerTokenEscapesTildeBeforeSlash) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"plain", "plain"}, {"", ""}, {"a/b", "a~1b"}, {"~", "~0"}, {"~1", "~01"}, {"/~/", "~1~0~1"},
    };
    for (const auto& [key, token] : cases) EXPECT_EQ(pointerToken(key), token) << key;
}

// Which character is blamed depends on the error. Bad literals, leading zeros and out-of-range
// numbers point at the start of the token, a missing digit at the place where it should be ("[1.]"
// gives column 4), a bad escape at its backslash, and an unterminated string at its opening quote.
// A line break inside a string points at the break itself.
TEST(JsonSourceErrors, SyntaxErrorsPointAtTheProblem) {
    struct Case {
        // Has to be a std::string: the last case holds a NUL byte, kept by its explicit length of
        // 7, where a C string would end.
        std::string text;
        std::string message;  // part of the message
        SourcePos pos;
    };
    const std::vector<Case> cases = {
        {"", "unexpected end of input, expected a value", {1, 1}},
        {"  \n  ", "unexpected end of input, expected a value", {2, 3}},
        {"{\"a\": 1 \"b\": 2}", "expected ',' or '}'", {1, 9}},
        {"{\"a\": 1", "unexpected end of input, expected ',' or '}'", {1, 8}},
        {"{\"a\" 1}", "expected ':'", {1, 6}},
        {"{'a': 1}", "expected a string key", {1, 2}},
        {"{\"a\": [1, 2}", "expected ',' or ']'", {1, 12}},
        {"[1, 2,]", "trailing comma before ']'", {1, 7}},
        {"{\"a\": 1,\n}", "trailing comma before '}'", {2, 1}},
        {"[\r\n1,\r\n]", "trailing comma before ']'", {3, 1}},
        {"[1] x", "unexpected text after the end", {1, 5}},
        {"{} {}", "unexpected text after the end", {1, 4}},
        {"['a']", "double quotes", {1, 2}},
        {"[1, // note\n 2]", "comments are not allowed", {1, 5}},
        {"[NaN]", "expected a value", {1, 2}},
        {"[\"\xC3\xA9\", x]", "expected a value", {1, 7}},
        {"[tru]", "invalid literal", {1, 2}},
        {"[nul", "invalid literal", {1, 2}},
        {"[01]", "leading zeros", {1, 2}},
        {"[-]", "invalid number", {1, 2}},
        {"[+1]", "expected a value", {1, 2}},
        {"[1.]", "digit after '.'", {1, 4}},
        {"[.5]", "expected a value", {1, 2}},
        {"[1e]", "digit in the exponent", {1, 4}},
        {"[1e400]", "number out of range", {1, 2}},
        {"\"abc", "unterminated string", {1, 1}},
        {"{\n  \"a\": \"abc\n}", "line break inside a string", {2, 12}},
        {"[\"a\tb\"]", "control character", {1, 4}},
        {"[\"\\q\"]", "invalid escape", {1, 3}},
        {"[\"\\u12\"]", "4 hex digits", {1, 3}},
        {"[\"\\uD800\"]", "unpaired surrogate", {1, 3}},
        {"[\"\\uD800\\u0041\"]", "unpaired surrogate", {1, 3}},
        {"[\"\\uDC00\"]", "unpaired surrogate", {1, 3}},
        {"[\"\xC3(\"]", "invalid UTF-8", {1, 3}},
        {"[\"\xC0\xAF\"]", "invalid UTF-8", {1, 3}},          // overlong '/'
        {"[\"\xED\xA0\x80\"]", "invalid UTF-8", {1, 3}},      // encoded surrogate
        {"[\"\xF4\x90\x80\x80\"]", "invalid UTF-8", {1, 3}},  // past U+10FFFF
        {"[\"\xE2\x82\"]", "invalid UTF-8", {1, 3}},          // truncated sequence
        {std::string("[1,\0 2]", 7), "expected a value", {1, 4}},
    };
    for (const auto& c : cases) {
        const JsonParseError error = parseError(c.text);
        EXPECT_NE(error.message.find(c.message), std::string::npos)
            << "text: " << c.text << "\n  message: " << error.message;
        EXPECT_EQ(error.pos.line, c.pos.line) << c.text;
        EXPECT_EQ(error.pos.col, c.pos.col) << c.text;
    }
}

TEST(JsonSourceErrors, DuplicateKeyIsRejectedWithItsName) {
    const JsonParseError error = parseError("{\n  \"a\": 1,\n  \"b\": {\"a\": 2},\n  \"a\": 3\n}");
    EXPECT_NE(error.message.find("duplicate key \"a\""), std::string::npos) << error.message;
    EXPECT_NE(error.message.find("first at line 2"), std::string::npos) << error.message;
    EXPECT_EQ(error.pos, (SourcePos{4, 3}));

    // Keys are compared after unescaping.
    const JsonParseError escaped = parseError("{\"a\": 1, \"\\u0061\": 2}");
    EXPECT_NE(escaped.message.find("duplicate key \"a\""), std::string::npos) << escaped.message;

    // A long key is shortened in the message, at a character boundary.
    std::string longKey = "a";
    // The single-byte "a" in front puts the two-byte characters at odd offsets, so a cut after an
    // even number of bytes would split one of them.
    for (int i = 0; i < 100; ++i) longKey += "\xC3\xA9";
    const JsonParseError shortened = parseError("{\"" + longKey + "\": 1, \"" + longKey + "\": 2}");
    EXPECT_NE(shortened.message.find("duplicate key \"a\xC3\xA9"), std::string::npos) << shortened.message;
    EXPECT_NE(shortened.message.find("\xC3\xA9\"..."), std::string::npos) << shortened.message;
    EXPECT_LT(shortened.message.size(), 100u);

    // The same key in sibling objects is fine.
    EXPECT_EQ(parseOk("[{\"a\": 1}, {\"a\": 2}]").value, json::parse("[{\"a\": 1}, {\"a\": 2}]"));
}

// Only arrays and objects use up depth. With a limit of 64 the 65th bracket is the error, hence
// column 65; with a limit of 0 the scalar 7 still parses, while "[]" does not.
TEST(JsonSourceDepth, LimitCountsOpenContainers) {
    EXPECT_EQ(parseOk(nested(64)).positions.size(), 64u);
    EXPECT_EQ(parseOk(nested(64, "{\"k\":", "}", "0")).value.flatten().size(), 1u);

    const JsonParseError arrays = parseError(nested(65));
    EXPECT_NE(arrays.message.find("nesting deeper than 64 levels"), std::string::npos) << arrays.message;
    EXPECT_EQ(arrays.pos, (SourcePos{1, 65}));
    EXPECT_NE(parseError(nested(65, "{\"k\":", "}", "0")).message.find("nesting deeper"), std::string::npos);

    EXPECT_EQ(parseOk("[[1]]", 2).value, json::parse("[[1]]"));
    EXPECT_FALSE(parseError("[[[1]]]", 2).message.empty());
    EXPECT_EQ(parseOk("7", 0).value, 7);
    EXPECT_FALSE(parseError("[]", 0).message.empty());
}

// A recursive parser or destructor would need a stack frame per level and could overflow the stack
// at 100,000 levels, ending the whole test run.
TEST(JsonSourceDepth, VeryDeepInputFailsWithoutRecursing) {
    struct Case {
        std::string open, close, leaf, token;
    };
    for (const auto& c : {Case{"[", "]", "", "/0"}, Case{"{\"k\":", "}", "0", "/k"}}) {
        const std::string text = nested(100'000, c.open, c.close, c.leaf);
        const JsonParseError error = parseError(text);
        EXPECT_NE(error.message.find("nesting deeper than 64 levels"), std::string::npos) << error.message;

        // With a limit that allows it all, parsing (and destroying the result) must not recurse.
        const ParsedJson deep = parseOk(text, 200'000);
        EXPECT_FALSE(deep.value.empty());
        std::string innermost;
        for (int i = 0; i < 100'000; ++i) innermost += c.token;
        const SourcePos pos = deep.at(innermost);  // deep pointers are too long to be recorded
        // The text has no line breaks, so the line must be 1; a column past 1 shows that the
        // lookup stopped at a nested ancestor and not at the root.
        EXPECT_EQ(pos.line, 1);
        EXPECT_GT(pos.col, 1);
    }
    // The brackets are never closed, so the depth limit has to stop the parser before it reaches
    // the end of the input.
    EXPECT_NE(parseError(std::string(100'000, '[')).message.find("nesting deeper"), std::string::npos);
}

// Only the position is dropped for an overlong pointer. The value stays reachable, and lookups at
// or below that key fall back to the root, 1:1.
TEST(JsonSourcePositions, OverlongPointersFallBackToTheirParent) {
    const std::string key(kMaxRecordedPointerLength, 'k');  // "/" + key is one byte too long
    const ParsedJson parsed = parseOk("{\"a\": [1, 2],\n \"" + key + "\": [3]}");
    EXPECT_EQ(parsed.at("/a/1"), (SourcePos{1, 11}));
    EXPECT_FALSE(parsed.positions.contains("/" + key));
    EXPECT_EQ(parsed.at("/" + key + "/0"), (SourcePos{1, 1}));
    EXPECT_EQ(parsed.value[json::json_pointer("/" + key + "/0")], 3);
}

TEST(JsonSourceValues, StringsDecodeEscapesAndUnicode) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {R"("plain")", "plain"},
        {R"("\"\\\/\b\f\n\r\t")", "\"\\/\b\f\n\r\t"},
        {R"("caf\u00e9 \u00C9")", "caf\xC3\xA9 \xC3\x89"},
        {R"("\u20AC")", "\xE2\x82\xAC"},
        {R"("\uD83D\uDE00")", "\xF0\x9F\x98\x80"},
        {R"("\uDBFF\uDFFF")", "\xF4\x8F\xBF\xBF"},
        {"\"\xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x94\x91\"", "\xE6\x97\xA5\xE6\x9C\xAC \xF0\x9F\x94\x91"},
        {R"("a\u0000b")", std::string("a\0b", 3)},
        {R"("")", ""},
    };
    for (const auto& [text, expected] : cases) {
        const ParsedJson parsed = parseOk(text);
        ASSERT_TRUE(parsed.value.is_string()) << text;
        EXPECT_EQ(parsed.value.get<std::string>(), expected) << text;
    }
}

// Numbers too small for a double are accepted as the library accepts them, unlike 1e400, which the
// error table expects to be refused.
TEST(JsonSourceValues, ScalarsMatchTheLibraryParser) {
    const std::vector<std::string> cases = {
        "[0, -0, 1, -1, 1.5, -0.25, 1E2, 1e-2, 2.5e+3]",
        "[18446744073709551615, -9223372036854775808]",   // limits stay exact integers
        "[18446744073709551616, -9223372036854775809]",   // beyond them: doubles
        "[1e-400, -1e-400, 4.9e-324, 1.7976931348623157e308]",
        "[true, false, null, {}, [], \"\"]",
        " \t\r\n{\"a\" : [ 1 , { \"b\" : null } ] } \n",
    };
    for (const auto& text : cases) {
        const ParsedJson parsed = parseOk(text);
        // dump() also tells integer from unsigned from floating-point values.
        EXPECT_EQ(parsed.value.dump(), json::parse(text).dump()) << text;
    }
}

}  // namespace
}  // namespace eng
