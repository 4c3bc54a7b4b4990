// A stage broken on purpose, for the soak's self-check: a tap on its trap writes past the end of a
// buffer, which the sanitizers report. Built only into the sanitizer build (TRICKHOUSE_SANITIZE).
#include <vector>

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/core/room_obj_btn_ctrl.h"
#include "game/core/stage_base.h"
#include "game/kit/kit.h"

namespace th {

class StageSoakFault : public StageBase {
    ENG_TYPE(StageSoakFault, StageBase)
public:
    eng::Ref<RoomObjBtnCtrl> trap;

    void start() override {
        kit::onTap(this, trap, [this] { spring(); });
    }

private:
    void spring() {
        std::vector<int> cells(4);
        volatile size_t at = cells.size() + presses++;  // one past the end, and further each time
        cells.data()[at] = 1;
        world().log("the trap sprang " + std::to_string(cells[0]));
    }
    int presses = 0;
};

ENG_REGISTER(StageSoakFault)
void StageSoakFault::describe(eng::TypeBuilder<StageSoakFault>& t) {
    t.field("trap", &StageSoakFault::trap, "the object whose tap writes out of bounds");
}

}  // namespace th
