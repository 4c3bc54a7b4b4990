#pragma once
// The scene-flow controller. It lives in the main scene and survives scene loads with its stage
// select, notice panels and fade cover; every stage start goes through it and reloads the main
// scene, so each play begins with the stage objects as authored. One transition runs at a time.
#include <optional>

#include "engine/time/routine.h"
#include "engine/ui/widgets.h"
#include "game/core/singleton_component.h"
#include "game/flow/ex_gate.h"

namespace th {

class StageSelectPanelCtrl;
class ExAlertPanelCtrl;

class SystemUIManager : public SingletonComponent<SystemUIManager> {
    ENG_TYPE(SystemUIManager, SingletonComponent<SystemUIManager>)
public:
    eng::Ref<StageSelectPanelCtrl> stageSelectPanel;
    eng::Ref<ExAlertPanelCtrl> exAlertPanel, sxAlertPanel, zxAlertPanel;
    eng::Ref<eng::CanvasGroup> fadePanel;
    float fadeTime = 0.2f;
    uint64_t cFade = 0;  // the transition in progress (a routine), 0 for none
    bool isLoaded = false;

    void Init() override;
    void start() override;

    void gotoStageWithFade(int stageID);
    void gotoSelectWithFade();
    void gotoTitleWithFade();
    void startStage(int stageID);
    // Starts the stage when the extra-stage scheme allows it; a refusal shows the block's notice
    // (`withAlart`) or returns to the stage select. Returns the gate's answer.
    ExGate ExTypeGotoStage(int stageID, bool withAlart);
    // The gate for a position under the current scheme and progress.
    ExGate gateFor(int stageID) const;
    void ShowExAlertPanel(int alartType);
    void OnSceneLoaded();

    bool inTransition() const;

private:
    void stopTransition();
    void fadeOutBegin();
    void fadeInBegin();
    void fadeInEnd();
    eng::Routine stageRoutine(int stageID);
    eng::Routine selectRoutine();
    eng::Routine titleRoutine();
    // Scene binding forms.
    void ExTypeGotoStageWithAlert(int stageID) { ExTypeGotoStage(stageID, true); }
    uint64_t fadeTween_ = 0;
};

}  // namespace th
