#include "backends/common/text_wrap.h"

#include <cstdint>

namespace backend_common {

// Length in bytes of the UTF-8 sequence starting at s[i] (1 for a stray byte), and its code point.
size_t decodeUtf8(const std::string& s, size_t i, uint32_t& cp) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
    if (i + n > s.size()) n = 1;
    for (size_t k = 1; k < n; ++k)
        if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) n = 1;
    if (n == 1) {
        cp = c;
        return 1;
    }
    cp = c & (0xFF >> (n + 1));
    for (size_t k = 1; k < n; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    return n;
}

bool isCjk(uint32_t cp) {
    return (cp >= 0x2E80 && cp <= 0x9FFF) || (cp >= 0xAC00 && cp <= 0xD7AF) || (cp >= 0xF900 && cp <= 0xFAFF) ||
           (cp >= 0xFF00 && cp <= 0xFFEF) || cp >= 0x20000;
}

namespace {

bool cannotStartLine(uint32_t cp) {
    // Closing brackets and quotes, stops and commas, small kana, iteration and length marks,
    // ellipses, and the half-width forms (Japanese and Chinese rules agree on these).
    static const char32_t closing[] =
        U"、。，．！？）］｝〕〉》」』】〙〗〟’”»›‼⁇⁈⁉ー〜～゠‐–…‥々〻ゝゞヽヾ・：；"
        U"ぁぃぅぇぉっゃゅょゎゕゖァィゥェォッャュョヮヵヶㇰㇱㇲㇳㇴㇵㇶㇷㇸㇹㇺㇻㇼㇽㇾㇿ"
        U"｡｣､･ｧｨｩｪｫｬｭｮｯｰﾞﾟ％℃‰¢°′″!?,.:;)]}%";
    for (char32_t c : closing)
        if (c && c == cp) return true;
    return false;
}

bool cannotEndLine(uint32_t cp) {
    static const char32_t opening[] = U"（［｛〔〈《「『【〘〖〝‘“«‹｢([{＄￥￡$£¥";
    for (char32_t c : opening)
        if (c && c == cp) return true;
    return false;
}

std::string trimRight(std::string s) {
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
    return s;
}

uint32_t lastCodePoint(const std::string& s) {
    size_t k = s.size() - 1;
    while (k > 0 && (static_cast<unsigned char>(s[k]) & 0xC0) == 0x80) --k;
    uint32_t cp;
    decodeUtf8(s, k, cp);
    return cp;
}

// Pieces a line may break between: a word with its trailing spaces, or one CJK character.
std::vector<std::string> units(const std::string& para) {
    std::vector<std::string> out;
    std::string cur;
    bool glueNext = false;  // the last piece ended with an opening bracket
    size_t i = 0;
    while (i < para.size()) {
        uint32_t cp;
        size_t n = decodeUtf8(para, i, cp);
        std::string ch = para.substr(i, n);
        i += n;
        if (cp == ' ' || cp == '\t') {
            cur += ch;
            continue;
        }
        if (!cur.empty() && !glueNext && !cannotStartLine(cp)) {
            bool afterSpace = cur.back() == ' ' || cur.back() == '\t';
            if (afterSpace || isCjk(cp) || isCjk(lastCodePoint(cur))) {
                out.push_back(cur);
                cur.clear();
            }
        }
        cur += ch;
        glueNext = cannotEndLine(cp);
    }
    if (!cur.empty()) out.push_back(cur);
    return out;
}

}  // namespace

std::vector<std::string> wrapText(const std::string& text, float width,
                                  const std::function<float(const std::string&)>& measure) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!para.empty() && para.back() == '\r') para.pop_back();
        if (width <= 0) {
            lines.push_back(para);
        } else {
            std::string line;
            bool any = false;
            auto push = [&] {
                lines.push_back(trimRight(line));
                line.clear();
                any = true;
            };
            for (const std::string& u : units(para)) {
                if (line.empty() || measure(trimRight(line + u)) <= width) {
                    if (line.empty() && measure(trimRight(u)) > width) {
                        // A word longer than the line: cut it where it stops fitting.
                        size_t i = 0;
                        while (i < u.size()) {
                            uint32_t cp;
                            size_t n = decodeUtf8(u, i, cp);
                            std::string next = line + u.substr(i, n);
                            // A closing mark hangs past the edge rather than start the next line,
                            // and an opening one never ends a line.
                            if (!line.empty() && measure(trimRight(next)) > width && !cannotStartLine(cp) &&
                                !cannotEndLine(lastCodePoint(line)))
                                push();
                            line += u.substr(i, n);
                            i += n;
                        }
                    } else {
                        line += u;
                    }
                } else {
                    push();
                    line = u;
                }
            }
            if (!line.empty() || !any) push();
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return lines;
}

}  // namespace backend_common
