#pragma once
// The kitchen unit of the frying stage: the stage owns the fire, the unit only the water and door.
#include "game/stages/props/kitchen_set.h"

namespace th {

class KitchenSetDanFry : public KitchenSet {
    ENG_TYPE(KitchenSetDanFry, KitchenSet)

protected:
    bool ownsFire() const override { return false; }
};

}  // namespace th
