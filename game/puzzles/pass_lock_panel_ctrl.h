#pragma once
// The three-symbol code lock: each wheel counts up on a tap; once every wheel shows the number
// written in its answer text, the lock graphics go, the guarded door starts catching taps and the
// panel closes 1.5 s later. The answers are read from the scene's texts at every check.
#include <vector>

#include "engine/streams/stream.h"
#include "game/puzzles/closet_lock_panel.h"

namespace th {

class PassLockPanelCtrl : public ClosetLockPanel {
    ENG_TYPE(PassLockPanelCtrl, ClosetLockPanel)
public:
    eng::Ref<eng::Button> circleButton, triangleButton, squareButton;
    eng::Ref<eng::Text> _circleText, _triangleText, _squareText;
    int _circleNum = 0, _triangleNum = 0, _squareNum = 0;  // current digits; the scene sets the start
    eng::Ref<eng::Text> _circlePassText, _trianglePassText, _squarePassText;

    void start() override;
    void JudgeUnlock();

protected:
    // One wheel: its button, its display, its digit (mirrored into the scene field) and its answer.
    struct Wheel {
        eng::Ref<eng::Button>* button;
        eng::Ref<eng::Text>* text;
        int* num;
        eng::Ref<eng::Text>* pass;
        std::shared_ptr<eng::ObservableValue<int>> value;
    };
    // The wheels in check order.
    virtual std::vector<Wheel> wheelFields();
    std::vector<eng::Button*> lockButtons() override;

private:
    void press(Wheel& w);
    std::vector<Wheel> wheels_;
};

}  // namespace th
