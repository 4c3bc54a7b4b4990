#pragma once
// One numbered button of the stage select: usable or greyed, with a star once its stage is complete.
#include "engine/scene/component.h"
#include "engine/streams/stream.h"
#include "engine/ui/widgets.h"

namespace th {

class StageSelectBtnCtrl : public eng::Component {
    ENG_TYPE(StageSelectBtnCtrl, eng::Component)
public:
    eng::Ref<eng::Button> thisBtn;
    eng::Ref<eng::Image> buttonImg;
    eng::Ref<eng::Text> numText;
    eng::ObjRef star;
    eng::Color activeCol{1, 1, 1, 1};
    eng::Color deactiveCol{0.6f, 0.6f, 0.6f, 1};

    void awake() override;
    void setBtn(bool isActive, bool isComplete);
    // A tap on the button while it is usable.
    eng::Observable<eng::Unit> OnClick() const { return onClickSbj.asObservable(); }

private:
    eng::Subject<eng::Unit> onClickSbj;
};

}  // namespace th
