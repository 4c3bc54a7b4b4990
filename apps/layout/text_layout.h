#pragma once
// A text laid out as the window's text renderer lays it out, measured in canvas units: its lines,
// the block the renderer centres in the text's rectangle, where the letters' ink reaches, the
// characters its font face lacks and the words too wide for its rectangle.
#include <SDL_ttf.h>

#include <cstdint>
#include <string>
#include <vector>

#include "backends/sdl/text_renderer.h"
#include "engine/ui/draw_list.h"

namespace layout {

struct TextLayout {
    std::vector<std::string> lines;
    float width = 0;                 // the widest line
    float blockHeight = 0;           // the rasterised block, centred in the rectangle
    float inkTop = 0, inkBottom = 0; // from the block's top; inkBottom > inkTop when anything is drawn
    std::vector<uint32_t> missing;   // code points the face has no glyph for (each once)
    std::vector<std::string> tooWide;// words (of scripts that break at spaces) wider than the rectangle
    bool measured = false;           // false when no font face could be opened
};

// "Noto Sans CJK JP Bold"
std::string faceName(sdlapp::Script s, bool bold);

// Lays out a text item of a draw list at one pixel per canvas unit.
TextLayout layOut(sdlapp::OpenFaces& faces, const eng::DrawItem& text, sdlapp::Script script);

// "U+2605 ★"
std::string describeCodePoint(uint32_t cp);

}  // namespace layout
