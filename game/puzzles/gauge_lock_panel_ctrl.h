#pragma once
// The gauge lock: three bar gauges (circle, triangle, square); each tap raises one by a segment and
// the full gauge drops back to empty. Once every gauge stands at its answer level the cupboard
// lock opens as the code locks do.
#include <memory>
#include <vector>

#include "engine/streams/stream.h"
#include "game/puzzles/closet_lock_panel.h"

namespace th {

class GaugeLockPanelCtrl : public ClosetLockPanel {
    ENG_TYPE(GaugeLockPanelCtrl, ClosetLockPanel)
public:
    eng::Ref<eng::Button> circleButton, triangleButton, squareButton;
    eng::Ref<eng::Image> _circleGauge, _triangleGauge, _squareGauge;
    int _circleNum = 0, _triangleNum = 0, _squareNum = 0;  // current levels; the scene sets the start
    int _circlePassNum = 0, _trianglePassNum = 0, _squarePassNum = 0;
    int separateNum = 4;  // segments of a gauge

    void start() override;
    void JudgeUnlock();

private:
    struct Gauge {
        eng::Ref<eng::Button>* button;
        eng::Ref<eng::Image>* fill;
        int* level;
        int* pass;
        std::shared_ptr<eng::ObservableValue<int>> value;
    };
    std::vector<Gauge> gaugeFields();
    std::vector<eng::Button*> lockButtons() override;
    void press(Gauge& g);
    std::vector<Gauge> gauges_;
};

}  // namespace th
