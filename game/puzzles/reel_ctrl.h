#pragma once
// One slot reel: five symbol pictures run down the window and re-enter at the top with the next
// symbol of a strip of six (one winning symbol). A stop glides on to the next whole step; the reel
// wins when the winning symbol then stands on the centre line, two steps below the top.
#include <array>
#include <vector>

#include "engine/anim/tween.h"
#include "engine/scene/component.h"
#include "game/core/sprite_name.h"
#include "game/puzzles/slot_img_ctrl.h"

namespace th {

class ReelCtrl : public eng::Component {
    ENG_TYPE(ReelCtrl, eng::Component)
public:
    static constexpr int kPictures = 5;

    bool isActive = true;
    std::vector<eng::Ref<SlotImgCtrl>> slotImgs;
    float imgInterval = 100;  // reel height between two symbols
    float rotateSpd = 6;      // symbols per second
    float rotateAmount = 0;   // symbols turned so far
    std::vector<SpriteName> reelSpr;  // [0] the winning symbol, [1] the other
    std::array<bool, 6> slotFlag{false, false, false, false, false, true};
    int flagIndex = 0;
    int stopPos = -1;

    void start() override;
    void update() override;
    void resetImg(SlotImgCtrl* img);
    void moveSlotImgs(float amount);
    void stopReel();
    bool judge() const;
    // The symbol standing on the centre line once the reel has come to rest; "" while it turns.
    std::string centreSymbol() const;

private:
    eng::TweenRunner::Id glide_ = 0;
};

}  // namespace th
