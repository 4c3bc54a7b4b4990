// The content formatter's layout: numbers, line breaking, key order, and that re-printing never
// changes what a file means.
#include <algorithm>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "apps/format/content_layout.h"
#include "tests/apps/format_test_support.h"
#include "trickhouse/build_paths.h"

namespace {

using Json = nlohmann::ordered_json;

using formattest::parse;

// A number must keep being an integer or a fraction after printing, and must read back as the same
// float. Comparing as double would be too strict, since printing may drop the last digits.
TEST(ContentLayout, NumbersPrintShortestAndKeepTheirKind) {
    struct Case {
        const char* in;
        const char* out;
    };
    // Noise in the seventeenth digit goes, as 1.2000000000000002 becomes 1.2, but a fraction of
    // thirteen digits is kept whole. 1.0 keeps its point, or it would read back as an integer.
    const Case cases[] = {
        {"3", "3"},          {"-12", "-12"},       {"1.0", "1.0"},          {"-0.0", "-0.0"},
        {"0.5", "0.5"},      {"1.2000000000000002", "1.2"},   {"0.30000000000000004", "0.3"},
        {"2.2", "2.2"},      {"123456.789", "123456.789"},    {"1e-7", "1e-07"},
        {"1e20", "1e+20"},   {"100000.0", "100000.0"},        {"0.1234567890123", "0.1234567890123"},
    };
    for (const auto& c : cases) {
        Json v = parse(c.in);
        EXPECT_EQ(fmt_content::formatNumber(v), c.out) << c.in;
        Json back = parse(fmt_content::formatNumber(v));
        EXPECT_EQ(back.is_number_integer(), v.is_number_integer()) << c.in;
        EXPECT_EQ(back.get<float>(), v.get<float>()) << c.in;
    }
}

TEST(ContentLayout, ShortThingsOnOneLineLongOnesOneEntryPerLine) {
    // Builds twelve key frames, from [0, [375, -740]] to [11.5, [110, -590]], enough to make the
    // track too long for one line.
    std::string keys = "[[0, [375, -740]]";
    for (int i = 1; i < 12; ++i) keys += ", [" + std::to_string(i) + ".5, [" + std::to_string(i * 10) + ", -590]]";
    keys += "]";
    // The keys are given out of order on purpose, so the expected text tests the order along with
    // the line breaks. The array of 24 numbers shows that a long run of plain numbers still stays
    // on one line.
    Json doc = parse(R"({"children": [], "name": "robber", "rect": {"size": [10, 20], "pos": [1, 2]},
        "track": {"keys": )" + keys + R"(, "prop": "pos", "path": "room0/robber"},
        "short": {"keys": [[0, true]], "prop": "active", "path": "room0/robber"},
        "box": [0, 0, 1080, 1920, 0, 0, 1080, 1920, 0, 0, 1080, 1920, 0, 0, 1080, 1920, 0, 0, 1080, 1920, 0, 0, 1080, 1920]})");
    std::string out = fmt_content::layout(doc);
    const std::string expected =
        "{\n"
        "  \"name\": \"robber\",\n"
        "  \"box\": [0, 0, 1080, 1920, 0, 0, 1080, 1920, 0, 0, 1080, 1920, 0, 0, 1080, 1920, 0, 0, 1080, 1920, 0, 0, "
        "1080, 1920],\n"
        "  \"rect\": {\"pos\": [1, 2], \"size\": [10, 20]},\n"
        "  \"short\": {\"path\": \"room0/robber\", \"prop\": \"active\", \"keys\": [[0, true]]},\n"
        "  \"track\": {\n"
        "    \"path\": \"room0/robber\",\n"
        "    \"prop\": \"pos\",\n"
        "    \"keys\": [\n"
        "      [0, [375, -740]],\n";
    // Compares the text up to the first key frame; the next check takes the last one and the
    // closing brackets, so the frames between them are not compared.
    EXPECT_EQ(out.substr(0, expected.size()), expected) << out;
    EXPECT_NE(out.find("      [11.5, [110, -590]]\n    ]\n  },\n  \"children\": []\n}\n"), std::string::npos) << out;
}

TEST(ContentLayout, KeysInOneOrderWhateverTheAuthorWrote) {
    Json a = parse(R"({"item10": 1, "children": [], "item2": 2, "type": "X", "name": "n", "components": []})");
    Json b = parse(R"({"components": [], "name": "n", "item2": 2, "children": [], "type": "X", "item10": 1})");
    // Both inputs hold the same members in different orders. In the text below, item2 comes before
    // item10, so digits are ordered by value; plain text order would put item10 first. Name and
    // type lead, components and children close.
    EXPECT_EQ(fmt_content::layout(a), fmt_content::layout(b));
    EXPECT_EQ(fmt_content::layout(a),
              "{\"name\": \"n\", \"type\": \"X\", \"item2\": 2, \"item10\": 1, \"components\": [], \"children\": []}\n");
}

TEST(ContentLayout, TableRowsStayOneALine) {
    std::string rows;
    for (int i = 0; i < 3; ++i)
        rows += std::string(i ? "," : "") + R"({"stage": )" + std::to_string(i) +
                R"(, "hint": 0, "en": "A long hint text that goes on and on so that the row is wider than any line", "ja": "ヒント", "zh": "提示"})";
    std::string out = fmt_content::layout(parse("{\"hints\": [" + rows + "]}"));
    // Seven line ends: one after the opening brace, one after the opening bracket, three for the
    // rows, one after the closing bracket and one after the closing brace. A row broken over
    // several lines would raise the count.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 7) << out;
}

TEST(ContentLayout, RepeatedKeyAndBrokenTextAreRefused) {
    Json v;
    std::string error;
    // A parser that simply keeps one of two equal keys would lose a value without a word, so the
    // repeat must be an error that names the key.
    EXPECT_FALSE(fmt_content::parseContent(R"({"a": {"b": 1, "b": 2}})", v, error));
    EXPECT_NE(error.find("\"b\""), std::string::npos) << error;
    // The same key in two separate objects is no repeat, so the search has to be kept per object.
    EXPECT_TRUE(fmt_content::parseContent(R"({"a": {"b": 1}, "c": {"b": 2}})", v, error)) << error;
    EXPECT_FALSE(fmt_content::parseContent("{\"a\": [1, 2}", v, error));
    EXPECT_NE(error.find("line 1"), std::string::npos) << error;
}

// Every content file re-printed reads back as the same JSON (numbers as the game reads them) and
// re-prints to the same text.
TEST(ContentLayout, ReprintingContentKeepsItsMeaning) {
    int files = 0;
    for (const auto& e : std::filesystem::recursive_directory_iterator(TRICKHOUSE_CONTENT_DIR)) {
        if (e.path().extension() != ".json") continue;
        std::ifstream in(e.path());
        std::stringstream s;
        s << in.rdbuf();
        Json original = parse(s.str());
        std::string once = fmt_content::layout(original);
        Json back = parse(once);
        // Printing the printed text must change nothing, or formatting a file twice would give a
        // new difference each time.
        EXPECT_EQ(fmt_content::layout(back), once) << e.path();
        // Same structure and values; fractions may differ only below float precision.
        std::function<void(const Json&, const Json&, const std::string&)> same = [&](const Json& a, const Json& b,
                                                                                      const std::string& at) {
            // ASSERT leaves only the current call of this function, which is why it returns void;
            // the outer levels go on comparing. The type check also catches an integer that came
            // back as a fraction.
            ASSERT_EQ(a.type(), b.type()) << e.path() << at;
            if (a.is_object()) {
                // Equal sizes, together with finding each key of the first object in the second,
                // prove that the key sets are the same.
                ASSERT_EQ(a.size(), b.size()) << e.path() << at;
                for (const auto& [k, v] : a.items()) {
                    ASSERT_TRUE(b.contains(k)) << e.path() << at << "/" << k;
                    same(v, b.at(k), at + "/" + k);
                }
            } else if (a.is_array()) {
                // Must stop here on a difference, since the loop indexes both arrays by the first
                // one's length.
                ASSERT_EQ(a.size(), b.size()) << e.path() << at;
                for (std::size_t i = 0; i < a.size(); ++i) same(a[i], b[i], at + "/" + std::to_string(i));
            } else if (a.is_number_float()) {
                EXPECT_EQ(a.get<float>(), b.get<float>()) << e.path() << at;
            } else {
                EXPECT_EQ(a, b) << e.path() << at;
            }
        };
        same(original, back, "");
        ++files;
    }
    // Without this a wrong or empty content folder would pass with nothing compared.
    EXPECT_GT(files, 20);
}

}  // namespace
