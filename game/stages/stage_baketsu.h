#pragma once
// Stage 30: the brick lies in the fireplace behind the fire; a bucket filled at the kitchen tap puts
// the fire out. A key opens the lock on the way.
#include <string>
#include <vector>

#include "engine/time/routine.h"
#include "game/stages/brick_stage_base.h"

namespace th {

class StageBaketsu : public BrickStageBase {
    ENG_TYPE(StageBaketsu, BrickStageBase)
public:
    static constexpr int ID_RENGA = 7, ID_KEY = 70, ID_BAKETSUKARA = 112, ID_BAKETSUMIZU = 113;

    eng::Ref<RoomObjBtnCtrl> baketsu_item, waterCol, fire, keyLockCol, keyItem;
    eng::ObjRef baketsuKitchen, waterBaketsu;
    eng::Ref<eng::Image> waterKitchen, boyBaketsuImage, robberImage;
    eng::Ref<eng::Button> waterBtn;
    std::vector<std::string> baketsuSpr;  // 0 empty bucket, 1 full bucket
    bool hasBaketsuKara = false, hasBaketsuMizu = false;

    void start() override;
    void PushStart() override;
    // Meant for an animation event: the bucket in the boy's hands is the empty one again.
    void changeBaketsuSprite();

private:
    eng::Routine fillBucket();
    void giveBucket(bool& given, int sprite);
};

}  // namespace th
