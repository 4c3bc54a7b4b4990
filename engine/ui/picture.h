#pragma once
// A picture of part of a frame: what one object and its children draw, kept in canvas units, with a
// text form for caches; and the component that shows such a picture shrunk into its own rectangle.
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/ui/draw_list.h"

namespace eng {

class SpriteTable;

struct Picture {
    std::vector<DrawItem> items;  // in a 1080x1920 frame: the captured object's parent's units
};

// What `root` and its descendants draw now, in its parent's units, leaving out what lies wholly off
// the canvas (the rooms of a stage that are not on screen).
Picture capturePicture(World& w, const GameObject* root);
std::string pictureToText(const Picture& p);
// False for text that is not a picture (a damaged cache file); sprites are looked up in `sprites`.
bool pictureFromText(const std::string& text, const SpriteTable& sprites, Picture& out);

// Draws `picture` (a whole canvas) scaled into the object's rectangle; nothing when it is empty.
class PictureImage : public Component {
    ENG_TYPE(PictureImage, Component)
public:
    std::shared_ptr<const Picture> picture;
};

}  // namespace eng
