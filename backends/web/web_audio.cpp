/*
 * Synthesises sounds on first use and gives them to the page, whose playSound and setMusic hooks
 * do the playing. Before unlock, effects are dropped, while the last music request is remembered
 * and replayed.
 */
#include "backends/web/web_audio.h"

#include <emscripten.h>

#include "backends/common/synth.h"

namespace web {

namespace {

constexpr int kSampleRate = 22050;
constexpr const char* kMusicId = "\x1fmusic";

// Shifting by 2 turns the byte address into a float index, so 4096 becomes 1024. slice copies the
// samples, so the caller may free its own.
EM_JS(void, js_audio_buffer, (const char* id, const float* samples, int count, int rate), {
    const th = window.trickhouse = window.trickhouse || {};
    th.sounds = th.sounds || {};
    th.sounds[UTF8ToString(id)] = {rate: rate, samples: HEAPF32.slice(samples >> 2, (samples >> 2) + count)};
});
EM_JS(void, js_audio_play, (const char* id, float volume), {
    const th = window.trickhouse;
    if (th && th.playSound) th.playSound(UTF8ToString(id), volume);
});
EM_JS(void, js_audio_music, (const char* id, int playing, float volume), {
    const th = window.trickhouse;
    if (th && th.setMusic) th.setMusic(UTF8ToString(id), playing !== 0, volume);
});

}  // namespace

void WebAudioOut::ensureBuffer(const std::string& id, bool music) {
    if (handed_.count(id)) return;
    // Marked before synthesis, so an id that yields no samples is not tried again.
    handed_.insert(id);
    backend_common::Samples s =
        music ? backend_common::synthesiseMusic(kSampleRate) : backend_common::synthesiseEffect(id, kSampleRate);
    if (s.empty()) return;
    js_audio_buffer(id.c_str(), s.data(), static_cast<int>(s.size()), kSampleRate);
}

void WebAudioOut::playEffect(const std::string& id, float volume) {
    if (!unlocked_) return;  // the page could not play it yet
    ensureBuffer(id, false);
    js_audio_play(id.c_str(), volume);
}

void WebAudioOut::setMusic(bool playing, float volume) {
    musicPlaying_ = playing;
    musicVolume_ = volume;
    if (!unlocked_) return;
    if (playing) ensureBuffer(kMusicId, true);
    js_audio_music(kMusicId, playing ? 1 : 0, volume);
}

void WebAudioOut::unlock() {
    if (unlocked_) return;
    // Must be set before setMusic is called, which otherwise returns before reaching the page.
    unlocked_ = true;
    if (musicPlaying_) setMusic(true, musicVolume_);
}

}  // namespace web
