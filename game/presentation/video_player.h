#pragma once
// The element that shows a video: it hands its address to the platform's video playback, reports
// prepared or an error, and while prepared and shown it plays: its progress bar fills over
// `lengthSeconds` and starts again (the desktop stand-in plays this placeholder for the video).
#include <string>

#include "engine/scene/component.h"
#include "engine/streams/stream.h"
#include "engine/ui/widgets.h"

namespace th {

class VideoPlayer : public eng::Component {
    ENG_TYPE(VideoPlayer, eng::Component)
public:
    std::string url;
    float lengthSeconds = 6;
    eng::ObjRef progressBar;         // its width follows the playing time
    eng::Ref<eng::Text> statusText;  // "…" while preparing, "▶" while playing

    void Prepare();
    bool isPrepared() const { return prepared_; }
    eng::Observable<std::string> errorReceived() const { return error_.asObservable(); }
    void update() override;

private:
    bool prepared_ = false;
    float time_ = 0;
    float fullWidth_ = -1;
    int preparing_ = 0;  // which Prepare call an answer belongs to
    eng::Subject<std::string> error_;
};

}  // namespace th
