#pragma once
// Base of every stage component: its scene position, its rooms side by side, and the calls its
// outcome animations make at the end of a play (stageClear, gameOver with an ending number).
#include <string>
#include <vector>

#include "engine/scene/component.h"

namespace th {

class StageBase : public eng::Component {
    ENG_TYPE(StageBase, eng::Component)
public:
    eng::ObjRef thisRT;             // the stage's own rectangle
    int stageID = -1;               // scene position: index among the stage objects
    std::vector<eng::ObjRef> rooms; // left to right
    int initRoomIndex = 0;
    int crntRoomIndex = 0;

    void awake() override;

    void stageClear();
    void gameOver(int gameOverID);
    void playSE(const std::string& soundID);
    virtual void resetStage();

    // Moves the view to room `index` when that room exists; false (with a log line) otherwise.
    bool showRoom(int index);
    int roomCount() const { return static_cast<int>(rooms.size()); }

protected:
    void reportOutcome(class StageManager* sm, const char* result, int ending);
    // thisRT and stageID, also for a stage whose object was inactive when the scene loaded.
    void ensureIdentity();
};

}  // namespace th
