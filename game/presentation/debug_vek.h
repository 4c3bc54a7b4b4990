#pragma once
// Developers' progress editing: unlock everything, wipe everything, mark the first 19, 39 or 59
// positions complete; shows the position played last.
#include "engine/scene/component.h"
#include "engine/ui/widgets.h"
#include "game/core/live_ref.h"

namespace th {

class VekDebug : public eng::Component, public Tracked {
    ENG_TYPE(VekDebug, eng::Component)
public:
    eng::Ref<eng::Text> PrePlayText;
    static VekDebug* instance() { return instance_.get(); }

    void awake() override;
    void start() override;
    void onEnable() override;

    void CanPlayAllStages();
    void DelAll();
    void Complete19Stages() { completeStages(19); }
    void Complete39Stages() { completeStages(39); }
    void Complete59Stages() { completeStages(59); }
    void SetPrePlayText();

private:
    void completeStages(int count);
    bool allowed();
    static inline LiveRef<VekDebug> instance_;
};

}  // namespace th
