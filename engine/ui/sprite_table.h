#pragma once
// Sprites are small vector drawings (shapes in a unit square) with a label in three languages,
// read from content/sprites.json. No picture files are shipped.
#include <map>
#include <string>
#include <vector>

#include "engine/core/math.h"

namespace eng {

struct SpriteShape {
    std::string kind = "rect";  // rect, round, ellipse, triangle, line
    Rect box{0, 0, 1, 1};       // in the unit square of the sprite
    Color color;
    float rotation = 0;
    float radius = 0.1f;        // of round, as a fraction of the box's smaller side
};

struct Sprite {
    std::string name;
    std::vector<SpriteShape> shapes;
    std::map<std::string, std::string> label;  // "en", "ja", "zh"
    Vec2 pixelSize{100, 100};
};

class SpriteTable {
public:
    // Reads the table; returns an error message naming the entry at fault, or "".
    std::string loadFile(const std::string& path);
    std::string loadText(const std::string& text, const std::string& origin);
    // The content folder's sprites.json, then every file of its sprites/ folder in name order.
    std::string loadContent(const std::string& contentDir);
    const Sprite* find(const std::string& name) const;
    bool has(const std::string& name) const { return find(name) != nullptr; }
    size_t size() const { return sprites_.size(); }
    const std::map<std::string, Sprite>& all() const { return sprites_; }

private:
    std::map<std::string, Sprite> sprites_;
};

}  // namespace eng
