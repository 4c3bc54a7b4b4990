/*
 * Paints a draw list onto the 2D context of the page element with the id game. draw sets a clip,
 * hands the items in list order to shape or text, and lifts the clip at the end. Both work in the
 * item's own units and let the canvas transform, view times item matrix, place and scale the
 * result. They skip items outside clip_, so draw must fill that in first.
 */
#include "backends/web/canvas_renderer.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>

#include "backends/common/draw_bounds.h"
#include "backends/common/text_wrap.h"

namespace web {

namespace {

// Works in backing pixels, so the transform is reset first. The save here is matched by the
// restore in js_end; the saves in js_shape and js_text nest inside it and so keep the clip.
EM_JS(void, js_begin, (int ox, int oy, int cw, int ch), {
    const c = document.getElementById("game");
    const g = c.getContext("2d");
    g.setTransform(1, 0, 0, 1, 0, 0);
    g.fillStyle = "#000";
    g.fillRect(0, 0, c.width, c.height);
    g.fillStyle = "#222228";
    g.fillRect(ox, oy, cw, ch);
    g.save();
    g.beginPath();
    g.rect(ox, oy, cw, ch);
    g.clip();
});
EM_JS(void, js_end, (), { document.getElementById("game").getContext("2d").restore(); });

// kind: 0 rect, 1 round, 2 ellipse, 3 triangle, 4 line.
EM_JS(void, js_shape, (int kind, float a, float b, float c, float d, float e, float f, float w, float h, float radius,
                       float r, float g, float bl, float al, float or_, float og, float ob, float oa, float ow), {
    const x = document.getElementById("game").getContext("2d");
    const css = (r, g, b, a) => "rgba(" + Math.round(r * 255) + "," + Math.round(g * 255) + "," + Math.round(b * 255) + "," + a + ")";
    x.save();
    x.setTransform(a, b, c, d, e, f);
    x.beginPath();
    if (kind === 4) {
        // A line runs from the item's origin to its far corner, with radius as its thickness and
        // the fill colour as its stroke. It skips the fill and outline steps, so it restores the
        // context itself.
        x.moveTo(0, 0);
        x.lineTo(w, h);
        x.lineWidth = radius;
        x.strokeStyle = css(r, g, bl, al);
        x.stroke();
        x.restore();
        return;
    }
    if (kind === 0) x.rect(0, 0, w, h);
    else if (kind === 1) {
        // arcTo throws on a negative radius, and one above half the shorter side would not fit:
        // 100 by 40 with radius 30 gives 20.
        const rr = Math.max(0, Math.min(radius, Math.abs(w) / 2, Math.abs(h) / 2));
        const x0 = Math.min(0, w), y0 = Math.min(0, h), aw = Math.abs(w), ah = Math.abs(h);
        x.moveTo(x0 + rr, y0);
        x.arcTo(x0 + aw, y0, x0 + aw, y0 + ah, rr);
        x.arcTo(x0 + aw, y0 + ah, x0, y0 + ah, rr);
        x.arcTo(x0, y0 + ah, x0, y0, rr);
        x.arcTo(x0, y0, x0 + aw, y0, rr);
        x.closePath();
    } else if (kind === 2) x.ellipse(w / 2, h / 2, Math.abs(w / 2), Math.abs(h / 2), 0, 0, 2 * Math.PI);
    else {
        x.moveTo(w / 2, 0);
        x.lineTo(w, h);
        x.lineTo(0, h);
        x.closePath();
    }
    x.fillStyle = css(r, g, bl, al);
    x.fill();
    if (ow > 0 && oa > 0.001) {
        // The outline lies inside the edge: a doubled stroke clipped to the shape.
        x.clip();
        // A stroke is centred on the path, so its outer half is clipped away: an ow of 3 strokes 6
        // wide and leaves 3 showing.
        x.lineWidth = 2 * ow;
        x.strokeStyle = css(or_, og, ob, oa);
        x.stroke();
    }
    x.restore();
});

// measureText ignores the transform, so the width comes back in the same units as item.size.
EM_JS(float, js_measure, (const char* font, const char* text), {
    const x = document.getElementById("game").getContext("2d");
    x.font = UTF8ToString(font);
    return x.measureText(UTF8ToString(text)).width;
});

EM_JS(void, js_text, (const char* font, const char* line, float a, float b, float c, float d, float e, float f,
                      float x0, float y0, float r, float g, float bl, float al), {
    const x = document.getElementById("game").getContext("2d");
    x.save();
    x.setTransform(a, b, c, d, e, f);
    x.font = UTF8ToString(font);
    x.textBaseline = "top";
    x.fillStyle = "rgba(" + Math.round(r * 255) + "," + Math.round(g * 255) + "," + Math.round(bl * 255) + "," + al + ")";
    x.fillText(UTF8ToString(line), x0, y0);
    x.restore();
});

// The numbers must match the kinds js_shape tests for. A name not listed here gives 0 and is drawn
// as a rectangle.
int shapeKind(const std::string& s) {
    if (s == "round") return 1;
    if (s == "ellipse") return 2;
    if (s == "triangle") return 3;
    if (s == "line") return 4;
    return 0;
}

// Line height as a share of the font size, as the desktop's CJK faces space their lines.
constexpr float kLineSkip = 1.45f;

}  // namespace

std::string fontFamilyFor(const std::string& language) {
    if (language.rfind("ja", 0) == 0)
        return "\"Hiragino Sans\", \"Hiragino Kaku Gothic ProN\", \"Noto Sans CJK JP\", \"Noto Sans JP\", sans-serif";
    // Tested before the zh prefix, which would match it too and pick the other faces.
    if (language == "zh-Hant")
        return "\"PingFang TC\", \"Noto Sans CJK TC\", \"Noto Sans TC\", \"Microsoft JhengHei\", sans-serif";
    if (language.rfind("zh", 0) == 0)
        return "\"PingFang SC\", \"Noto Sans CJK SC\", \"Noto Sans SC\", \"Microsoft YaHei\", sans-serif";
    return "system-ui, -apple-system, \"Roboto\", \"Noto Sans\", \"Noto Sans CJK JP\", sans-serif";
}

void CanvasRenderer::draw(const eng::DrawList& list, const backend_common::Viewport& view) {
    int cx, cy, cw, ch;
    view.canvasPixels(cx, cy, cw, ch);
    clip_ = {static_cast<float>(cx), static_cast<float>(cy), static_cast<float>(cw), static_cast<float>(ch)};
    js_begin(cx, cy, cw, ch);
    const eng::Affine v = view.canvasToPixels();
    for (const eng::DrawItem& item : list.items) {
        switch (item.kind) {
            case eng::DrawItem::Kind::Shape:
            case eng::DrawItem::Kind::Picture:  // downloaded pictures are not decoded here: the shape stands in
                shape(item, v);
                break;
            case eng::DrawItem::Kind::Sprite:
                if (!shows(v * item.matrix, item.size, 4)) break;
                for (const eng::DrawItem& part : eng::spriteParts(item)) shape(part, v);
                break;
            case eng::DrawItem::Kind::Text:
                text(item, v, list.language);
                break;
        }
    }
    js_end();
    // Emptied only after the last item, when no reference handed out by wrapped is still in use.
    // The next frame measures its texts again.
    if (wrapCache_.size() > 4000) wrapCache_.clear();
}

bool CanvasRenderer::shows(const eng::Affine& m, eng::Vec2 size, float margin) const {
    return backend_common::touchesArea(m, size, clip_.x, clip_.y, clip_.w, clip_.h, margin);
}

void CanvasRenderer::shape(const eng::DrawItem& item, const eng::Affine& view) {
    const eng::Affine m = view * item.matrix;
    if (!shows(m, item.size, 4)) return;
    // Pixels per item unit, from the area scale of the matrix: a scale of 2 both ways has
    // determinant 4 and gives 2. fabs allows for mirrored items.
    const float ppu = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));
    float radius = item.radius;
    // At 0.5 pixels per unit a radius of 1 becomes 2 units, which is one pixel. The 1e-4 floor
    // avoids dividing by zero when the matrix is flat.
    if (item.shape == "line") radius = std::max(item.radius, 1.0f / std::max(ppu, 1e-4f));  // never under a pixel
    js_shape(shapeKind(item.shape), m.a, m.b, m.c, m.d, m.tx, m.ty, item.size.x, item.size.y, radius, item.color.r,
             item.color.g, item.color.b, item.color.a, item.outline.r, item.outline.g, item.outline.b, item.outline.a,
             item.outlineWidth);
}

const std::vector<std::string>& CanvasRenderer::wrapped(const eng::DrawItem& item, const std::string& font) {
    // The font string carries weight, size and language faces, so this key holds all that the
    // wrapping depends on.
    std::string key = font + '\x1f' + std::to_string(item.size.x) + '\x1f' + item.text;
    auto it = wrapCache_.find(key);
    if (it != wrapCache_.end()) return it->second;
    auto measure = [&font](const std::string& s) { return js_measure(font.c_str(), s.c_str()); };
    return wrapCache_[key] = backend_common::wrapText(item.text, item.size.x, measure);
}

void CanvasRenderer::text(const eng::DrawItem& item, const eng::Affine& view, const std::string& language) {
    if (item.text.empty() || item.color.a <= 0.001f) return;
    const eng::Affine m = view * item.matrix;
    if (!shows(m, item.size, item.fontSize * 8)) return;
    const std::string font = std::string(item.bold ? "bold " : "") + std::to_string(item.fontSize) + "px " +
                             fontFamilyFor(language);
    const auto& lines = wrapped(item, font);
    const float pitch = item.fontSize * kLineSkip * std::clamp(item.lineSpacing, 0.1f, 10.0f);
    // One full line plus a pitch for each further one: three lines at size 20 and spacing 1 take
    // 29 + 2 * 29 = 87, which leaves 6.5 above in a box 100 tall.
    const float height = item.fontSize * kLineSkip + pitch * static_cast<float>(lines.size() - 1);
    // js_text anchors a line by its top, so half the extra line space is added: 6.5 + 4.5 = 11 in
    // that example.
    float y = (item.size.y - height) / 2 + item.fontSize * (kLineSkip - 1) / 2;
    for (const std::string& line : lines) {
        float x = 0;
        if (item.alignment == "center" || item.alignment == "right") {
            const float w = js_measure(font.c_str(), line.c_str());
            x = item.alignment == "center" ? (item.size.x - w) / 2 : item.size.x - w;
        }
        js_text(font.c_str(), line.c_str(), m.a, m.b, m.c, m.d, m.tx, m.ty, x, y, item.color.r, item.color.g,
                item.color.b, item.color.a);
        y += pitch;
    }
}

}  // namespace web
