#pragma once
// Item pictures by item ID.
#include <string>
#include <vector>

#include "game/core/singleton_component.h"
#include "game/core/sprite_name.h"

namespace th {

class SpriteManager : public SingletonComponent<SpriteManager> {
    ENG_TYPE(SpriteManager, SingletonComponent<SpriteManager>)
public:
    std::vector<SpriteName> itemSprites;  // indexed by item ID

    // The picture at that index; an index outside the table gives the picture at index 0.
    std::string getItemSprite(int spriteID) const;
    // The same through the scene's SpriteManager; "" when there is none.
    static std::string spriteFor(int spriteID);
};

}  // namespace th
