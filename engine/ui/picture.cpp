/*
 * Captures what an object and its descendants draw as a list of items, and converts that list to
 * and from JSON text. capturePicture drops items off the canvas, moves the rest into the parent's
 * units and trims plain rectangles to the frame. pictureToText and pictureFromText share one set
 * of short keys, so a change to either must be matched in the other.
 */
#include "engine/ui/picture.h"

#include <nlohmann/json.hpp>

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/ui/sprite_table.h"

namespace eng {

ENG_REGISTER(PictureImage)
void PictureImage::describe(TypeBuilder<PictureImage>&) {}

namespace {

using nlohmann::json;

// Tests the bounding box of the four transformed corners, since under rotation any corner may be
// the outermost. The comparisons are strict: an item 100 wide placed at x = -100 ends at 0 and
// counts as off the canvas.
bool meetsCanvas(const DrawItem& it, Vec2 canvas) {
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (Vec2 c : {Vec2{0, 0}, Vec2{it.size.x, 0}, Vec2{0, it.size.y}, it.size}) {
        Vec2 p = it.matrix.apply(c);
        minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    return maxX > 0 && minX < canvas.x && maxY > 0 && minY < canvas.y;
}

// Cuts an upright plain rectangle to the frame, so backdrops laid out beyond it (a room's wall and
// floor, which run on for taller screens) stay inside the picture. False when nothing is left.
// Other items are kept whole.
bool cutToFrame(DrawItem& it, Vec2 frame) {
    const Affine& m = it.matrix;
    const bool plainRect = it.kind == DrawItem::Kind::Shape && it.shape == "rect" && it.outlineWidth <= 0;
    // With b and c zero and a and d positive, the item is neither turned nor mirrored, and the
    // divisions by a and d below cannot be by zero.
    if (!plainRect || m.b != 0 || m.c != 0 || m.a <= 0 || m.d <= 0) return true;
    // The limits are in frame units. In a frame 1080 wide, an item with a = 2, tx = -100 and width
    // 700 spans -100 to 1300; it is cut to 0 to 1080 and its local width becomes 1080 / 2 = 540.
    const float x0 = std::max(0.f, m.tx), y0 = std::max(0.f, m.ty);
    const float x1 = std::min(frame.x, m.tx + m.a * it.size.x), y1 = std::min(frame.y, m.ty + m.d * it.size.y);
    if (x1 <= x0 || y1 <= y0) return false;
    // An item already inside is left untouched, which spares its size a needless rounding.
    if (x0 == m.tx && y0 == m.ty && x1 == m.tx + m.a * it.size.x && y1 == m.ty + m.d * it.size.y) return true;
    // `m` refers to this same matrix, so the limits have to be worked out before tx and ty change.
    it.matrix.tx = x0;
    it.matrix.ty = y0;
    it.size = {(x1 - x0) / m.a, (y1 - y0) / m.d};
    return true;
}

json color(Color c) { return {c.r, c.g, c.b, c.a}; }
// at() throws on a short array or a value that is not an array; pictureFromText catches that.
Color color(const json& j) { return {j.at(0).get<float>(), j.at(1).get<float>(), j.at(2).get<float>(), j.at(3).get<float>()}; }

}  // namespace

Picture capturePicture(World& w, const GameObject* root) {
    Picture p;
    // Kept in the parent's units (a stage's are its 1080x1920 frame), so that a picture taken on a
    // taller screen shows the same as one taken on a 9:16 one.
    const GameObject* parent = root ? root->parent() : nullptr;
    const Affine toParent = parent ? parent->worldMatrix().inverse() : Affine{};
    const Vec2 frame = parent ? parent->size() : w.canvasSize();
    for (DrawItem& it : buildDrawListOf(w, root).items) {
        // Must come before the change of units, because the canvas test needs the matrix that
        // leads to the canvas.
        if (!meetsCanvas(it, w.canvasSize())) continue;
        if (parent) it.matrix = toParent * it.matrix;
        if (cutToFrame(it, frame)) p.items.push_back(std::move(it));
    }
    return p;
}

std::string pictureToText(const Picture& p) {
    json items = json::array();
    for (const DrawItem& it : p.items) {
        const Affine& m = it.matrix;
        json j = {{"k", static_cast<int>(it.kind)}, {"m", {m.a, m.b, m.c, m.d, m.tx, m.ty}},
                  {"s", {it.size.x, it.size.y}}, {"c", color(it.color)}};
        if (it.kind == DrawItem::Kind::Shape) {
            j["shape"] = it.shape;
            j["r"] = it.radius;
            j["o"] = color(it.outline);
            j["ow"] = it.outlineWidth;
        } else if (it.kind == DrawItem::Kind::Sprite) {
            // Only the name is written; the sprite itself is looked up again on reading.
            j["sprite"] = it.spriteName;
        } else {
            j["text"] = it.text;
            j["fs"] = it.fontSize;
            j["al"] = it.alignment;
            j["ls"] = it.lineSpacing;
            j["b"] = it.bold;
        }
        items.push_back(std::move(j));
    }
    return json{{"picture", 1}, {"items", items}}.dump();
}

bool pictureFromText(const std::string& text, const SpriteTable& sprites, Picture& out) {
    // With exceptions turned off, malformed text gives a discarded value, which fails the
    // is_object test.
    json doc = json::parse(text, nullptr, false);
    if (!doc.is_object() || doc.value("picture", 0) != 1 || !doc.contains("items") || !doc["items"].is_array())
        return false;
    // Filled apart from `out`, so a failure halfway leaves the caller's picture as it was.
    Picture p;
    try {
        for (const json& j : doc["items"]) {
            DrawItem it;
            int kind = j.at("k").get<int>();
            // Checked before the cast, as the branches below take whatever is neither Shape nor
            // Sprite for text.
            if (kind < 0 || kind > 2) return false;
            it.kind = static_cast<DrawItem::Kind>(kind);
            const json& m = j.at("m");
            it.matrix = {m.at(0).get<float>(), m.at(1).get<float>(), m.at(2).get<float>(),
                         m.at(3).get<float>(), m.at(4).get<float>(), m.at(5).get<float>()};
            it.size = {j.at("s").at(0).get<float>(), j.at("s").at(1).get<float>()};
            it.color = color(j.at("c"));
            if (it.kind == DrawItem::Kind::Shape) {
                it.shape = j.at("shape").get<std::string>();
                it.radius = j.at("r").get<float>();
                it.outline = color(j.at("o"));
                it.outlineWidth = j.at("ow").get<float>();
            } else if (it.kind == DrawItem::Kind::Sprite) {
                it.spriteName = j.at("sprite").get<std::string>();
                // Points at the table's own entry, so the table must outlive the picture.
                it.sprite = sprites.find(it.spriteName);
                if (!it.sprite) continue;  // a sprite this build does not have is left out
            } else {
                it.text = j.at("text").get<std::string>();
                it.fontSize = j.at("fs").get<float>();
                it.alignment = j.at("al").get<std::string>();
                it.lineSpacing = j.at("ls").get<float>();
                it.bold = j.at("b").get<bool>();
            }
            p.items.push_back(std::move(it));
        }
    } catch (const json::exception&) {
        // A missing key, a wrong type or a short array in one item rejects the whole picture.
        return false;
    }
    out = std::move(p);
    return true;
}

}  // namespace eng
