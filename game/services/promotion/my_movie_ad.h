#pragma once
// The house video ad: for players past the first stages, at most once per run, ask the promotion
// server whether a video of one of the maker's other apps is to be shown; if so, play it in the
// modal panel, whose buttons open that app's store page or close the panel.
#include <string>

#include "engine/scene/component.h"
#include "engine/time/routine.h"
#include "game/presentation/video_player.h"

namespace th {

class MyMovieAd : public eng::Component {
    ENG_TYPE(MyMovieAd, eng::Component)
public:
    std::string MyAdPageName;
    eng::ObjRef ModalPanel;
    eng::Ref<VideoPlayer> RawImg;
    std::string iosUrl, androidUrl;
    static inline bool OpenedAdFlag = false;
    bool ErrorFlag = false;

    void start() override;
    void PushMyAppAd();
    void PushCloseBtn();

private:
    eng::Routine offer();
    void setPanel(bool shown);
};

}  // namespace th
