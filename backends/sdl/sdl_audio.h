#pragma once
// Sound through an SDL audio device: every effect and the music loop are synthesised when the
// device opens, and a callback mixes the effects playing (they overlap freely) over the music at
// the volumes the game's audio service sets. The sounds are made on a worker thread so start-up does
// not wait for them; effects asked for before they are ready are skipped, the music starts when it
// is. Without a device the game goes on silently.
#include <SDL.h>

#include <atomic>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "backends/common/synth.h"
#include "engine/platform/platform.h"

namespace sdlapp {

using backend_common::effectIds;
using backend_common::Samples;
using backend_common::synthesiseEffect;
using backend_common::synthesiseMusic;

class SdlAudioOut : public eng::AudioOut {
public:
    explicit SdlAudioOut(eng::Platform& platform) : platform_(platform) {}
    ~SdlAudioOut() override;
    // Opens the default output device; false (logged once) when there is none.
    bool open();
    bool isOpen() const { return device_ != 0; }

    void playEffect(const std::string& id, float volume) override;
    void setMusic(bool playing, float volume) override;

private:
    struct Voice {
        const Samples* samples;
        size_t pos;
        float volume;
    };
    static void callback(void* self, Uint8* stream, int len);
    void mix(float* out, int frames, int channels);

    eng::Platform& platform_;
    SDL_AudioDeviceID device_ = 0;
    SDL_AudioSpec spec_{};
    std::thread maker_;
    std::atomic<bool> ready_{false};
    // Filled by the maker thread before `ready_` is set, read only after.
    std::map<std::string, Samples> effects_;
    Samples music_;
    // Touched by the callback thread; changed only with the device locked.
    std::vector<Voice> voices_;
    size_t musicPos_ = 0;
    float musicTarget_ = 0, musicLevel_ = 0;
    std::map<std::string, bool> unknownLogged_;
};

}  // namespace sdlapp
