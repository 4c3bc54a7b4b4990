/*
 * Picks a picture name by language class when the component starts, puts it on the object's image
 * and then resizes the rectangle to fit. The default class or an empty name leaves both untouched.
 */
#include "game/presentation/localize_img.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/ui/sprite_table.h"
#include "engine/ui/widgets.h"
#include "game/presentation/language.h"

namespace th {

ENG_REGISTER(LocalizeImg)
void LocalizeImg::describe(eng::TypeBuilder<LocalizeImg>& t) {
    t.field("ImageJP", &LocalizeImg::ImageJP, "picture for Japanese");
    t.field("ImageCH", &LocalizeImg::ImageCH, "picture for Chinese");
}

void LocalizeImg::start() {
    const SpriteName* pick = nullptr;
    switch (currentLanguageClass()) {
        case LanguageClass::Japanese: pick = &ImageJP; break;
        case LanguageClass::Chinese: pick = &ImageCH; break;
        case LanguageClass::Default: return;
    }
    if (pick->empty()) return;
    eng::Image* img = gameObject()->getComponent<eng::Image>();
    if (!img) {
        world().log("LocalizeImg: " + gameObject()->path() + " has no image");
        return;
    }
    img->sprite = pick->name;
    // A name that the sprite table does not hold is still assigned, but the rectangle keeps its
    // size.
    if (const eng::Sprite* s = world().sprites().find(pick->name)) {
        // Native size: the rectangle's size becomes the picture's pixel size.
        eng::Vec2 parent = gameObject()->parent() ? gameObject()->parent()->size() : world().canvasSize();
        // The span is the part of the size that does not come from sizeDelta. With a size of 300
        // and a sizeDelta of 100 it is 200, so a 256 pixel picture needs a sizeDelta of 56.
        eng::Vec2 span = gameObject()->rect.size(parent) - gameObject()->rect.sizeDelta;
        gameObject()->rect.sizeDelta = s->pixelSize - span;
    }
}

}  // namespace th
