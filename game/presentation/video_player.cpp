/*
 * Asks the platform to prepare a video and then drives a looping progress bar from the world
 * clock. Prepare resets the state and waits for an answer, which either sets prepared_ or sends
 * the error to subscribers. Until prepared_ is set, update holds the bar at zero width.
 */
#include "game/presentation/video_player.h"

#include "engine/platform/platform.h"
#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"

namespace th {

ENG_REGISTER(VideoPlayer)
void VideoPlayer::describe(eng::TypeBuilder<VideoPlayer>& t) {
    t.field("url", &VideoPlayer::url, "address of the video");
    t.field("lengthSeconds", &VideoPlayer::lengthSeconds, "length of one play, seconds");
    t.field("progressBar", &VideoPlayer::progressBar, "bar whose width follows the playing time");
    t.field("statusText", &VideoPlayer::statusText, "shows whether the video is loading or playing");
    t.method("Prepare", &VideoPlayer::Prepare);
}

void VideoPlayer::Prepare() {
    prepared_ = false;
    time_ = 0;
    // Numbers the request before it is sent. After two Prepare calls the counter is 2, so a late
    // answer to call 1 is dropped and cannot mark the newer request as prepared.
    int call = ++preparing_;
    if (eng::Text* t = statusText.get()) t->text = "…";
    eng::Ref<eng::Component> self(this);
    world().platform().videoPlayback().prepare(url, [self, call](const std::string& error) {
        auto* me = dynamic_cast<VideoPlayer*>(self.get());
        if (!me || !me->isAlive() || call != me->preparing_) return;
        if (!error.empty()) {
            me->world().log("[VideoPlayer] the video cannot be played: " + error);
            me->error_.onNext(error);
            return;
        }
        me->prepared_ = true;
        if (eng::Text* t = me->statusText.get()) t->text = "▶";
    });
}

void VideoPlayer::update() {
    eng::GameObject* bar = progressBar.get();
    if (!bar) return;
    // The scene's width has to be saved before the first write below; -1 means not saved yet.
    if (fullWidth_ < 0) fullWidth_ = bar->rect.sizeDelta.x;
    // With a length of 6, a time of 5.9 plus 0.2 wraps to 0.1, which keeps the overshoot.
    if (prepared_ && lengthSeconds > 0) time_ = std::fmod(time_ + world().clock().deltaTime, lengthSeconds);
    bar->rect.sizeDelta.x = fullWidth_ * (prepared_ && lengthSeconds > 0 ? time_ / lengthSeconds : 0);
}

}  // namespace th
