/*
 * Finds the family names of a font file's faces by following its big-endian tables with small
 * seeks and reads. fontFamilyNames() tells a collection from a single font by the first four bytes
 * and calls familyNames() once per face, which finds the name table and picks out the wanted
 * records. All faces share one Reader, and a read past the end leaves its stream failed, so the
 * reads after it fail too.
 */
#include "backends/sdl/font_collection.h"

#include <cstdint>
#include <fstream>

namespace sdlapp {

namespace {

class Reader {
public:
    explicit Reader(const std::string& path) : in_(path, std::ios::binary) {}
    bool ok() const { return static_cast<bool>(in_); }
    bool bytes(uint32_t at, void* out, size_t n) {
        in_.seekg(at);
        in_.read(static_cast<char*>(out), static_cast<std::streamsize>(n));
        return static_cast<bool>(in_);
    }
    bool u16(uint32_t at, uint32_t& v) {
        unsigned char b[2];
        if (!bytes(at, b, 2)) return false;
        v = (uint32_t{b[0]} << 8) | b[1];
        return true;
    }
    bool u32(uint32_t at, uint32_t& v) {
        unsigned char b[4];
        if (!bytes(at, b, 4)) return false;
        v = (uint32_t{b[0]} << 24) | (uint32_t{b[1]} << 16) | (uint32_t{b[2]} << 8) | b[3];
        return true;
    }

private:
    std::ifstream in_;
};

// Packs the letters in the byte order u32() uses, so a tag read from the file compares as one
// number: "ttcf" is 0x74746366.
constexpr uint32_t tag(const char (&t)[5]) {
    return (uint32_t(uint8_t(t[0])) << 24) | (uint32_t(uint8_t(t[1])) << 16) | (uint32_t(uint8_t(t[2])) << 8) |
           uint32_t(uint8_t(t[3]));
}

// The family names (name ids 1 and 16) of the face whose table directory starts at `dir`. Windows
// names are UTF-16 big-endian; the family names of these fonts are plain ASCII, kept as such.
std::vector<std::string> familyNames(Reader& r, uint32_t dir) {
    std::vector<std::string> names;
    uint32_t tables = 0;
    // The cap bounds the loop when a damaged file gives a huge count. Table records are 16 bytes
    // long from dir + 12, with the offset 8 bytes in: record 2 has its tag at dir + 44 and its
    // offset at dir + 52.
    if (!r.u16(dir + 4, tables) || tables > 512) return names;
    uint32_t nameAt = 0;
    for (uint32_t i = 0; i < tables; ++i) {
        uint32_t t = 0, offset = 0;
        if (!r.u32(dir + 12 + 16 * i, t) || !r.u32(dir + 12 + 16 * i + 8, offset)) return names;
        // Table offsets count from the start of the file, not from dir, so this holds for faces
        // inside a collection too.
        if (t == tag("name")) nameAt = offset;
    }
    uint32_t count = 0, strings = 0;
    if (!nameAt || !r.u16(nameAt + 2, count) || !r.u16(nameAt + 4, strings) || count > 4096) return names;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t rec = nameAt + 6 + 12 * i;
        uint32_t platform = 0, id = 0, length = 0, offset = 0;
        if (!r.u16(rec, platform) || !r.u16(rec + 6, id) || !r.u16(rec + 8, length) || !r.u16(rec + 10, offset))
            return names;
        // A family can have several matching records, for example one per language, and duplicates
        // are kept.
        if (platform != 3 || (id != 1 && id != 16) || length > 512) continue;
        std::string raw(length, '\0');
        if (!r.bytes(nameAt + strings + offset, raw.data(), length)) return names;
        std::string text;
        // Keeps the low byte where the high byte is zero: 00 41 becomes "A", while 4E 2D becomes
        // "?". An odd last byte is ignored.
        for (size_t k = 1; k < raw.size(); k += 2) text += raw[k - 1] == 0 ? raw[k] : '?';
        names.push_back(text);
    }
    return names;
}

}  // namespace

std::vector<std::vector<std::string>> fontFamilyNames(const std::string& path) {
    std::vector<std::vector<std::string>> faces;
    Reader r(path);
    uint32_t head = 0;
    if (!r.ok() || !r.u32(0, head)) return faces;
    if (head != tag("ttcf")) {
        // A single font has its table directory at the start of the file.
        faces.push_back(familyNames(r, 0));
        return faces;
    }
    uint32_t count = 0;
    if (!r.u32(8, count) || count > 1024) return faces;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t dir = 0;
        // A missing directory offset discards the whole result, but a face with unreadable names
        // still gets an entry, so positions keep matching the file's face order.
        if (!r.u32(12 + 4 * i, dir)) return {};
        faces.push_back(familyNames(r, dir));
    }
    return faces;
}

}  // namespace sdlapp
