#pragma once
// What one frame shows, in draw order: every visible image, sprite and text with its world matrix,
// local size and final colours (canvas-group alpha applied), so a renderer needs nothing else from
// the world. The signature changes whenever anything drawn changes, so a backend can skip frames
// that would look the same.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class World;
class GameObject;
struct Sprite;

struct DrawItem {
    enum class Kind : uint8_t { Shape, Sprite, Text, Picture };
    Kind kind = Kind::Shape;
    Affine matrix;  // the object's local space (origin top-left, y down) to the canvas
    Vec2 size;      // local width and height
    Color color;    // fill, sprite tint or text colour; alpha includes the canvas groups
    // The object drawn (the one holding the picture, for the items of a picture); for tools that
    // name what they find, never for drawing.
    const GameObject* source = nullptr;

    // Shape: rect, round, ellipse, triangle (apex at the top middle) or line (top-left to
    // bottom-right corner of the box; only in sprite parts).
    std::string shape;
    float radius = 0;        // corner radius of round; line thickness of line (local units)
    Color outline{0, 0, 0, 0};
    float outlineWidth = 0;  // local units, drawn inside the edge

    // Sprite: its vector drawing (owned by the world's sprite table).
    std::string spriteName;
    const Sprite* sprite = nullptr;

    // Picture: encoded PNG or JPEG bytes (owned with the image), drawn to fill the rectangle;
    // `shape` and `radius` are what to draw where pictures cannot be decoded.
    std::shared_ptr<const std::string> picture;

    // Text: wrapped to the width of the rectangle, centred vertically.
    std::string text;
    float fontSize = 40;     // local units
    std::string alignment;   // left, center, right
    float lineSpacing = 1;
    bool bold = false;
};

struct DrawList {
    std::string language;  // picks the font face
    Vec2 canvas{1080, 1920};  // the canvas the items are laid out on (World::canvasSize)
    std::vector<DrawItem> items;
    uint64_t signature = 0;
};

// Walks the active objects in draw order (roots by sort order, then pre-order); a subtree whose
// canvas-group alpha is zero draws nothing.
DrawList buildDrawList(World& w);
// The same for one object and its descendants only, in canvas coordinates.
DrawList buildDrawListOf(World& w, const GameObject* root);

// The shapes a sprite item is drawn with, as shape items in canvas space: each part's box in the
// sprite's unit square is stretched over the item's rectangle, rotated about the box centre, and
// its colour tinted by the item's colour. A part's radius becomes local units: for round, that share
// of its box's smaller side; for line, that share of the line's length (its thickness).
std::vector<DrawItem> spriteParts(const DrawItem& spriteItem);
// One of those shapes (part `index` of the sprite); a renderer walks them without a list.
DrawItem spritePart(const DrawItem& spriteItem, size_t index);

}  // namespace eng
