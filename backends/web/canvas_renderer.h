#pragma once
// Draws a frame's draw list on the page's 2D canvas: shapes as paths, sprites as their parts, texts
// with the phone's own fonts for the language, wrapped by the same rules as on the desktop and
// measured with the real font. Only the letterboxed 9:16 canvas is drawn.
#include <string>
#include <unordered_map>
#include <vector>

#include "backends/common/viewport.h"
#include "engine/ui/draw_list.h"

namespace web {

class CanvasRenderer {
public:
    void draw(const eng::DrawList& list, const backend_common::Viewport& view);

private:
    void shape(const eng::DrawItem& item, const eng::Affine& view);
    void text(const eng::DrawItem& item, const eng::Affine& view, const std::string& language);
    const std::vector<std::string>& wrapped(const eng::DrawItem& item, const std::string& font);
    // The item lies at least partly in the letterboxed canvas (grown by margin).
    bool shows(const eng::Affine& m, eng::Vec2 size, float margin) const;
    struct Area {
        float x = 0, y = 0, w = 0, h = 0;
    } clip_;
    std::unordered_map<std::string, std::vector<std::string>> wrapCache_;
};

// The font stack of a language: the phone's own CJK faces first, then Noto as found on desktops.
std::string fontFamilyFor(const std::string& language);

}  // namespace web
