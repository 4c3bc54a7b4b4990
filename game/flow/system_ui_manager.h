#pragma once
// The scene-flow controller. For now it hides the stage select and starts a play position on the
// stage controller at once; the fade and the reload of the main scene are filled in later.
#include "game/core/singleton_component.h"

namespace th {

class StageSelectPanelCtrl;

class SystemUIManager : public SingletonComponent<SystemUIManager> {
    ENG_TYPE(SystemUIManager, SingletonComponent<SystemUIManager>)
public:
    eng::Ref<StageSelectPanelCtrl> stageSelectPanel;

    void startStage(int stageID);
};

}  // namespace th
