/*
 * Measures a text with SDL_ttf without drawing it. layOut() wraps the text, stacks its lines at a
 * fixed pitch and widens the ink range glyph by glyph, noting characters the face lacks; a second
 * pass over the unwrapped text finds words too wide for the line. The other functions put faces
 * and characters into words for the findings.
 */
#include "apps/layout/text_layout.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "backends/common/text_wrap.h"

namespace layout {

using backend_common::decodeUtf8;

std::string faceName(sdlapp::Script s, bool bold) {
    std::string n = s == sdlapp::Script::SimplifiedChinese    ? "Noto Sans CJK SC"
                    : s == sdlapp::Script::TraditionalChinese ? "Noto Sans CJK TC"
                                                              : "Noto Sans CJK JP";
    return bold ? n + " Bold" : n;
}

std::string describeCodePoint(uint32_t cp) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", cp);
    std::string utf8;
    if (cp < 0x80) utf8 = std::string(1, static_cast<char>(cp));
    else if (cp < 0x800) utf8 = {static_cast<char>(0xC0 | (cp >> 6)), static_cast<char>(0x80 | (cp & 0x3F))};
    else if (cp < 0x10000)
        utf8 = {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                static_cast<char>(0x80 | (cp & 0x3F))};
    else
        utf8 = {static_cast<char>(0xF0 | (cp >> 18)), static_cast<char>(0x80 | ((cp >> 12) & 0x3F)),
                static_cast<char>(0x80 | ((cp >> 6) & 0x3F)), static_cast<char>(0x80 | (cp & 0x3F))};
    // Control characters and DEL are given by code only, so they cannot upset the printed line.
    return std::string(code) + (cp >= 0x20 && cp != 0x7F ? " " + utf8 : "");
}

TextLayout layOut(sdlapp::OpenFaces& faces, const eng::DrawItem& item, sdlapp::Script script) {
    TextLayout out;
    const int px = std::clamp(static_cast<int>(std::lround(item.fontSize)), 1, 400);
    TTF_Font* f = faces.at(script, item.bold, px);
    if (!f) return out;
    out.measured = true;
    auto measure = [&](const std::string& s) {
        int w = 0, h = 0;
        TTF_SizeUTF8(f, s.c_str(), &w, &h);
        return static_cast<float>(w);
    };
    // A width of 0 or less becomes 0, which also turns off the search for wide words below.
    const float wrap = item.size.x > 0 ? std::round(item.size.x) : 0;
    out.lines = backend_common::wrapText(item.text, wrap, measure);
    const float skip = static_cast<float>(TTF_FontLineSkip(f));
    const float pitch = skip * std::clamp(item.lineSpacing, 0.1f, 10.0f);
    const float ascent = static_cast<float>(TTF_FontAscent(f));
    // Only the steps between lines use the spacing: three lines with a skip of 40 and spacing 1.5
    // take 40 + 2 * 60 = 160.
    out.blockHeight = skip + std::ceil(pitch * static_cast<float>(out.lines.size() - 1));
    bool inked = false;
    for (size_t i = 0; i < out.lines.size(); ++i) {
        const std::string& line = out.lines[i];
        if (!line.empty()) out.width = std::max(out.width, measure(line));
        const float baseline = pitch * static_cast<float>(i) + ascent;
        for (size_t k = 0; k < line.size();) {
            uint32_t cp;
            k += decodeUtf8(line, k, cp);
            if (cp <= 0x20) continue;
            int minx, maxx, miny, maxy, advance;
            if (!TTF_GlyphIsProvided32(f, cp)) {
                if (std::find(out.missing.begin(), out.missing.end(), cp) == out.missing.end()) out.missing.push_back(cp);
                continue;
            }
            if (TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &advance) != 0 || maxy <= miny) continue;
            // Glyph metrics count upwards from the baseline while y here grows downwards: with the
            // baseline at 50, maxy 30 and miny -8 give 20 to 58.
            const float top = baseline - static_cast<float>(maxy), bottom = baseline - static_cast<float>(miny);
            // The first glyph sets both ends, so the initial zeros are not taken for ink.
            out.inkTop = inked ? std::min(out.inkTop, top) : top;
            out.inkBottom = inked ? std::max(out.inkBottom, bottom) : bottom;
            inked = true;
        }
    }
    // A word of a script that breaks at spaces is cut between its letters when it is wider than the
    // line: that is an overflow too.
    if (wrap > 0) {
        std::string word;
        bool cjk = false;
        auto endWord = [&]() {
            if (!word.empty() && !cjk && measure(word) > wrap + 1) out.tooWide.push_back(word);
            word.clear();
            cjk = false;
        };
        // Reads the original text, because in the wrapped lines a wide word is already in pieces.
        // One CJK character in a word exempts the whole word.
        for (size_t k = 0; k < item.text.size();) {
            uint32_t cp;
            size_t n = decodeUtf8(item.text, k, cp);
            if (cp == ' ' || cp == '\n' || cp == '\t') endWord();
            else {
                word += item.text.substr(k, n);
                cjk = cjk || backend_common::isCjk(cp);
            }
            k += n;
        }
        endWord();
    }
    return out;
}

}  // namespace layout
