#pragma once
// The ending celebration: the congratulation letters hop one after another and flash, over and
// over; 200 paper pieces fall; after 6 s the thank-you text and the button back to the title.
#include "engine/scene/component.h"
#include "engine/time/routine.h"

namespace th {

class Ending : public eng::Component {
    ENG_TYPE(Ending, eng::Component)
public:
    static constexpr int kLetters = 16;
    static constexpr int kPieces = 200;
    static constexpr float kTitleBtnDelay = 6.0f;

    eng::ObjRef CongratuText;  // children "0".."15", each with an animator
    eng::ObjRef TitleBtn, ThankText;
    eng::ObjRef Kami;  // the paper-piece template (kept hidden)

    void start() override;
    void ShowTitleBtn();
    void PushTitleBtn();

    int piecesMade() const { return made_; }

private:
    eng::Routine congratulate();
    eng::Routine paper();
    void fireOnLetters(const char* trigger, int i);
    int made_ = 0;
};

}  // namespace th
