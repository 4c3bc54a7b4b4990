#pragma once
// Sound through Web Audio: the effects and the music are synthesised once, as on the desktop, and
// handed to the page, which plays them once the browser allows sound (after the first touch). Until
// then nothing is synthesised, so the page starts sooner.
#include <set>
#include <string>

#include "engine/platform/platform.h"

namespace web {

class WebAudioOut : public eng::AudioOut {
public:
    void playEffect(const std::string& id, float volume) override;
    void setMusic(bool playing, float volume) override;
    // The page may play sound now: the music asked for so far starts.
    void unlock();

private:
    void ensureBuffer(const std::string& id, bool music);
    std::set<std::string> handed_;  // buffers the page already holds
    bool unlocked_ = false;
    bool musicPlaying_ = false;
    float musicVolume_ = 1;
};

}  // namespace web
