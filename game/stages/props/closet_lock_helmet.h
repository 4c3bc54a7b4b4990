#pragma once
// The locked cupboard of the helmet stage: as the plain locked cupboard, but the stage takes the
// tap on the cut rope.
#include "game/stages/props/closet_lock.h"

namespace th {

class ClosetLockHelmet : public ClosetLock {
    ENG_TYPE(ClosetLockHelmet, ClosetLock)

protected:
    bool givesCutRope() const override { return false; }
};

}  // namespace th
