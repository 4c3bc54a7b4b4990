/*
 * Looks up item pictures by ID, falling back to the first entry for an ID outside the table.
 */
#include "game/core/sprite_manager.h"

namespace th {

ENG_REGISTER(SpriteManager)
void SpriteManager::describe(eng::TypeBuilder<SpriteManager>& t) {
    t.field("itemSprites", &SpriteManager::itemSprites, "item pictures, indexed by item ID");
}

std::string SpriteManager::getItemSprite(int spriteID) const {
    // Needed because the fallback to index 0 below assumes at least one entry.
    if (itemSprites.empty()) return "";
    if (spriteID < 0 || spriteID >= static_cast<int>(itemSprites.size())) spriteID = 0;
    return itemSprites[spriteID].name;
}

std::string SpriteManager::spriteFor(int spriteID) {
    SpriteManager* sm = Instance();
    return sm ? sm->getItemSprite(spriteID) : "";
}

}  // namespace th
