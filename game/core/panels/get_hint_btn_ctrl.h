#pragma once
// One button of the hint list: usable or greyed, with the "watch a video" mark until its hint has
// been read. Taps while usable go out on `OnClick`.
#include "engine/streams/stream.h"
#include "engine/ui/widgets.h"

namespace th {

class GetHintBtnCtrl : public eng::Component {
    ENG_TYPE(GetHintBtnCtrl, eng::Component)
public:
    eng::Ref<eng::Button> thisBtn;
    eng::Ref<eng::Image> buttonImg;
    eng::ObjRef adImg, hintText, hintTextCenter;
    eng::Color activeCol{0.94f, 0.55f, 0.23f, 1};
    eng::Color deactiveCol{0.7f, 0.7f, 0.7f, 1};
    bool isWatched = false;

    void start() override;
    void setBtn(bool isActive, bool watched);
    void hideBtn();
    eng::Observable<eng::Unit> OnClick() const { return onClickSbj.asObservable(); }

private:
    void bindOnce();
    eng::Subject<eng::Unit> onClickSbj;
    bool bound_ = false;
};

}  // namespace th
