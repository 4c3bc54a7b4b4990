#pragma once
// What the cupboard locks share (the code locks and the gauge lock): a close button, the lock
// graphics, the guarded door, and the unlock: the buttons go dead, the graphics go, the door starts
// catching taps, and the panel closes 1.5 s later.
#include <vector>

#include "engine/scene/component.h"
#include "engine/time/routine.h"
#include "engine/ui/widgets.h"

namespace th {

class ClosetLockPanel : public eng::Component {
    ENG_TYPE(ClosetLockPanel, eng::Component)
public:
    eng::Ref<eng::Button> closeBtn;
    eng::ObjRef redLamp, bolt, PassLock;
    eng::Ref<eng::Image> closetUp;

    void showPanel();
    void hidePanel();
    eng::Routine Unlock();
    bool unlocked() const { return unlocked_; }

protected:
    // A tap on the close button plays "btn" and hides the panel.
    void bindClose();
    // The buttons the unlock disables.
    virtual std::vector<eng::Button*> lockButtons() = 0;
    // Starts the unlock once.
    void open();

private:
    bool unlocked_ = false;
};

}  // namespace th
