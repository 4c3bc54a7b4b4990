/*
 * Plays synthesised music and effects through an SDL audio device. open() starts the device and a
 * maker_ thread that builds the samples, while SDL calls callback() on its own audio thread and
 * mix() fills the buffer. playEffect() and setMusic() only add voices or set a target level, which
 * mix() then acts on. What they share with mix() is changed under SDL_LockAudioDevice(), which
 * keeps the callback from running meanwhile.
 */
#include "backends/sdl/sdl_audio.h"

#include <algorithm>
#include <cmath>

namespace sdlapp {

namespace {
constexpr size_t kMaxVoices = 24;
constexpr int kRate = 44100;
}  // namespace

SdlAudioOut::~SdlAudioOut() {
    // The maker locks the device and writes members, so it has to end before the device is closed.
    // Closing then stops the callback before the members it reads are destroyed.
    if (maker_.joinable()) maker_.join();
    if (device_) SDL_CloseAudioDevice(device_);
}

bool SdlAudioOut::open() {
    if (device_) return true;
    if (!SDL_WasInit(SDL_INIT_AUDIO) && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        platform_.log(std::string("Sound is off: no audio system (") + SDL_GetError() + ")");
        return false;
    }
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = &SdlAudioOut::callback;
    want.userdata = this;
    // SDL converts to whatever the device really takes.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &spec_, 0);
    if (!device_) {
        platform_.log(std::string("Sound is off: no audio device could be opened (") + SDL_GetError() + ")");
        return false;
    }
    const int rate = spec_.freq;
    maker_ = std::thread([this, rate] {
        std::map<std::string, Samples> effects;
        // The slow synthesis works on local data without the lock; holding it here would stall the
        // audio thread. Only the moves below need it.
        for (const std::string& id : effectIds()) effects[id] = synthesiseEffect(id, rate);
        Samples music = synthesiseMusic(rate);
        SDL_LockAudioDevice(device_);
        effects_ = std::move(effects);
        music_ = std::move(music);
        // Set once the samples are in place. effects_ does not change after this, so playEffect()
        // looks ids up without the lock and voices keep pointers into the map.
        ready_ = true;
        SDL_UnlockAudioDevice(device_);
    });
    // SDL opens devices paused. Until the maker is done there is no music and no voice, so mix()
    // writes silence.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioOut::playEffect(const std::string& id, float volume) {
    // The event goes out before any check, so it is reported even with no device, zero volume or
    // samples still being made.
    platform_.emit({{"type", "sound"}, {"id", id}, {"volume", volume}});
    if (!device_ || volume <= 0 || !ready_) return;
    auto it = effects_.find(id);
    if (it == effects_.end()) {
        if (!unknownLogged_[id]) platform_.log("No sound is made for the effect \"" + id + "\"");
        unknownLogged_[id] = true;
        return;
    }
    SDL_LockAudioDevice(device_);
    // Voices are added at the back and mix() keeps their order, so the front one is the oldest.
    if (voices_.size() >= kMaxVoices) voices_.erase(voices_.begin());  // the oldest gives way
    voices_.push_back({&it->second, 0, std::min(volume, 1.0f)});
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioOut::setMusic(bool playing, float volume) {
    platform_.emit({{"type", "music"}, {"playing", playing}, {"volume", volume}});
    if (!device_) return;
    SDL_LockAudioDevice(device_);
    // Only the target changes here; mix() moves the level towards it, and stopping is a fade to
    // zero.
    musicTarget_ = playing ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
    SDL_UnlockAudioDevice(device_);
}

void SdlAudioOut::callback(void* self, Uint8* stream, int len) {
    auto* a = static_cast<SdlAudioOut*>(self);
    int channels = std::max<int>(1, a->spec_.channels);
    // len counts bytes, while mix() wants frames of one float per channel: 8192 bytes in stereo
    // are 8192 / 4 / 2 = 1024 frames.
    a->mix(reinterpret_cast<float*>(stream), len / static_cast<int>(sizeof(float)) / channels, channels);
}

void SdlAudioOut::mix(float* out, int frames, int channels) {
    // The music level follows its target smoothly (about 50 ms), so volume changes never click.
    const float slew = 1.0f / (0.05f * static_cast<float>(spec_.freq));
    for (int i = 0; i < frames; ++i) {
        float v = 0;
        // At 44100 Hz the step is 1/2205 a frame, so going from 0 to 1 takes 2205 frames. The min
        // and max stop exactly on the target; without them the level would hover around it and
        // might not settle at zero.
        if (musicLevel_ < musicTarget_) musicLevel_ = std::min(musicTarget_, musicLevel_ + slew);
        else if (musicLevel_ > musicTarget_) musicLevel_ = std::max(musicTarget_, musicLevel_ - slew);
        if (!music_.empty()) {
            if (musicLevel_ > 0) v += music_[musicPos_] * musicLevel_;
            // The loop keeps its place while silent, so it resumes where it was.
            if (musicLevel_ > 0) musicPos_ = (musicPos_ + 1) % music_.size();
        }
        // A voice that ends within the buffer adds nothing to the remaining frames and is removed
        // after the loop.
        for (auto& voice : voices_)
            if (voice.pos < voice.samples->size()) v += (*voice.samples)[voice.pos++] * voice.volume;
        v = std::tanh(v);  // overlapping effects saturate softly instead of wrapping
        // The mix is mono, so every channel gets the same value.
        for (int c = 0; c < channels; ++c) out[i * channels + c] = v;
    }
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [](const Voice& x) { return x.pos >= x.samples->size(); }),
                  voices_.end());
}

}  // namespace sdlapp
