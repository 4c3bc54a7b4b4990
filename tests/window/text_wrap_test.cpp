// Line breaking of the text renderer, measured in a monospace where every character is one unit.
#include "backends/common/text_wrap.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

// Counts characters by skipping UTF-8 continuation bytes, those of the form 10xxxxxx, so a
// three-byte kana is one unit wide. The unsigned type keeps bytes above 0x7f from turning
// negative.
float monospace(const std::string& s) {
    float n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) n += 1;
    return n;
}

TEST(TextWrap, BreaksWhereTheLanguageAllows) {
    struct Case {
        const char* name;
        std::string text;
        // In characters, as monospace measures them; 0 turns wrapping off and leaves only the hard
        // breaks.
        float width;
        Lines want;
    };
    // For "あいう。えお" at width 3, "あいう" would fit, but "。" would then start the next line, so "う"
    // moves down with it and the first line is "あい".
    const Case cases[] = {
        {"fits", "Go", 10, {"Go"}},
        {"words at spaces", "the boy hides now", 8, {"the boy", "hides", "now"}},
        {"spaces at a break vanish", "ab    cd", 3, {"ab", "cd"}},
        {"a word longer than the line is cut", "abcdefghij", 4, {"abcd", "efgh", "ij"}},
        {"CJK between any two characters", "泥棒と少年が逃げる", 4, {"泥棒と少", "年が逃げ", "る"}},
        {"closing punctuation stays on its line", "あいう。えお", 3, {"あい", "う。え", "お"}},
        {"small kana do not start a line", "ちょっと", 3, {"ちょっ", "と"}},
        {"an opening bracket goes with what follows", "あいう「え」", 4, {"あいう", "「え」"}},
        {"full-width closing brackets stay", "あいう］え", 3, {"あい", "う］え"}},
        {"small katakana and iteration marks stay", "あいヵ時々", 2, {"あ", "いヵ", "時々"}},
        {"the length mark and wave dash stay", "あいー〜う", 2, {"あ", "いー〜", "う"}},
        {"ellipses do not start a line", "タップしよう……", 5, {"タップしよ", "う……"}},
        {"Chinese quotes and commas", "他说“你好”，走", 4, {"他说“你", "好”，走"}},
        {"a closing mark hangs rather than start a line", "あ。", 1, {"あ。"}},
        {"a cut never leaves an opening bracket at the end", "「あ", 1, {"「あ"}},
        {"English words are kept whole with their punctuation", "Tap it, then go!", 7, {"Tap it,", "then", "go!"}},
        {"mixed scripts", "GO 進む", 3, {"GO", "進む"}},
        {"hard breaks are kept", "one\ntwo\n\nthree", 20, {"one", "two", "", "three"}},
        {"no width: only hard breaks", "a long line that is not wrapped\nnext", 0,
         {"a long line that is not wrapped", "next"}},
        {"empty text is one empty line", "", 10, {""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(backend_common::wrapText(c.text, c.width, monospace), c.want);
    }
}

TEST(TextWrap, StrayBytesAreKeptAndDoNotHang) {
    // The literal is split because a hex escape takes every hex digit after it, and the "c" and
    // "d" would be read as part of \xfe.
    std::string bad = "ab\xff\xfe" "cd\xe3\x81";  // invalid and truncated UTF-8
    // By monospace's count the text is 7 units wide, as only the last byte looks like a
    // continuation, so at width 2 it has to be broken among the bad bytes.
    Lines lines = backend_common::wrapText(bad, 2, monospace);
    std::string joined;
    for (auto& l : lines) joined += l;
    // Joining the lines gives the input back only because it has no spaces or newlines, which
    // wrapping may drop at a break.
    EXPECT_EQ(joined, bad);
}

}  // namespace
