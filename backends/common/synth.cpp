/*
 * Builds sounds in memory by layering notes. A recipe from the table, or the music function, adds
 * tones, noise and voices onto a Track, whose shared loop applies the envelope and mixes each note
 * into the buffer. Finishing scales the mix to a chosen peak and moves the buffer out, so it has
 * to be the last call on a Track. Random values come from the Track's own seeded generator, so the
 * order and length of the notes in a recipe decide what later draws return.
 */
#include "backends/common/synth.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <random>

namespace backend_common {

namespace {

constexpr float kPi = 3.14159265358979f;

enum class Wave { Sine, Square, Saw, Triangle };

// Amplitude over a note: a linear attack, an optional exponential decay (time constant), and a
// short release at the end so nothing clicks.
struct Env {
    // In seconds, like the other two; 0 skips the ramp and starts at full level.
    float attack = 0.004f;
    // After this many seconds the level is down to about 37 %, after twice as many to about 14 %.
    float decay = 0;  // 0: hold the level
    float release = 0.02f;
};

// Centre frequencies of the two formants in Hz; voice glides from one pair to another.
struct Vowel {
    float f1, f2;
};
constexpr Vowel kA{800, 1200}, kI{320, 2300}, kU{350, 800}, kE{500, 1850}, kO{500, 900};

// The phase counts cycles, not radians, and only its fraction matters: 2.25 gives p = 0.25, where
// Sine is at its peak of 1. Triangle starts at its top and Saw at its bottom.
float oscillator(Wave w, float phase) {
    float p = phase - std::floor(phase);
    switch (w) {
        case Wave::Sine: return std::sin(2 * kPi * p);
        case Wave::Square: return std::tanh(4 * std::sin(2 * kPi * p)) * 0.8f;  // rounded, less harsh
        case Wave::Saw: return 2 * p - 1;
        case Wave::Triangle: return 4 * std::fabs(p - 0.5f) - 1;
    }
    return 0;
}

// A band-pass filter for the voice formants (state-variable form).
struct BandPass {
    // The filter's memory from one sample to the next, so each formant needs its own BandPass, fed
    // in time order.
    float low = 0, band = 0;
    float run(float x, float fc, float q, int sr) {
        // The centre is capped at a sixth of the sample rate, where f reaches 2 * sin(pi / 6) = 1;
        // far above that this form of filter becomes unstable.
        float f = 2 * std::sin(kPi * std::min(fc, sr / 6.0f) / static_cast<float>(sr));
        low += f * band;
        // band / q is the damping, so a larger q gives a narrower, more ringing band.
        float high = x - low - band / q;
        band += f * high;
        return band;
    }
};

// A mono mix of fixed length. Notes add to what is already there, so they may overlap and be
// written in any order of time; the sum may pass 1 until finish scales it.
class Track {
public:
    Track(int sampleRate, float seconds, unsigned seed, bool loop = false)
        : sr_(sampleRate), s_(static_cast<size_t>(seconds * static_cast<float>(sampleRate))), rng_(seed), loop_(loop) {}

    // The pitch glides from f0 to f1 across the whole note. vibDepth is a fraction of the pitch:
    // 0.05 at 400 Hz swings between 380 and 420, vibHz times a second.
    void tone(float t0, float dur, float f0, float f1, Wave w, float vol, Env env = {}, float vibDepth = 0,
              float vibHz = 0) {
        // The phase is summed step by step because f changes during the note; f * t would give
        // wrong pitches in a glide. A double keeps the many small steps from drifting.
        double phase = 0;
        forEach(t0, dur, env, [&](float t, float amp) {
            float f = glide(f0, f1, t / dur);
            if (vibDepth > 0) f *= 1 + vibDepth * std::sin(2 * kPi * vibHz * t);
            phase += f / static_cast<float>(sr_);
            return vol * amp * oscillator(w, static_cast<float>(phase));
        });
    }

    // White noise through a one-pole low-pass whose cutoff glides from c0 to c1; `highPass` keeps
    // what the low-pass takes away instead.
    void noise(float t0, float dur, float vol, float c0, float c1, Env env = {}, bool highPass = false) {
        float y = 0;
        std::uniform_real_distribution<float> u(-1, 1);
        forEach(t0, dur, env, [&](float t, float amp) {
            float fc = glide(c0, c1, t / dur);
            // The share of the way y moves towards x per sample: a 1000 Hz cutoff at 44100 Hz
            // gives 1 - exp(-0.142), about 0.13. A higher cutoff brings it nearer 1, so y follows
            // x and the high-pass output gets thinner.
            float a = 1 - std::exp(-2 * kPi * fc / static_cast<float>(sr_));
            float x = u(rng_);
            y += a * (x - y);
            return vol * amp * (highPass ? x - y : y * 1.5f);
        });
    }

    // A sung or spoken syllable: a buzzing source through two formants that move from one vowel to
    // another, with a little vibrato.
    void voice(float t0, float dur, float f0, float f1, Vowel v0, Vowel v1, float vol, float vibDepth = 0.02f,
               float vibHz = 6, Env env = {0.02f, 0, 0.06f}) {
        double phase = 0;
        BandPass b1, b2;
        forEach(t0, dur, env, [&](float t, float amp) {
            float k = t / dur;
            float f = glide(f0, f1, k) * (1 + vibDepth * std::sin(2 * kPi * vibHz * t));
            phase += f / static_cast<float>(sr_);
            // A saw holds all the harmonics of f, which gives the formant filters something to
            // pick out; a sine would leave them a single frequency.
            float src = oscillator(Wave::Saw, static_cast<float>(phase));
            float y = b1.run(src, lerp(v0.f1, v1.f1, k), 6, sr_) + 0.6f * b2.run(src, lerp(v0.f2, v1.f2, k), 8, sr_);
            return vol * amp * y * 2.5f;
        });
    }

    // Draws from the generator that noise uses too, so adding, moving or lengthening a noise
    // changes the values returned after it.
    float random(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }

    Samples finish(float peak) {
        float m = 0;
        for (float v : s_) m = std::max(m, std::fabs(v));
        // A silent buffer has m = 0 and is left alone, which avoids dividing by zero. Otherwise a
        // mix peaking at 1.8 with peak 0.9 is halved throughout.
        if (m > 0)
            for (float& v : s_) v *= peak / m;
        if (!loop_) {
            // Five milliseconds, 220 samples at 44100 Hz. The loop counts back from the end, so
            // the last sample is multiplied by 0 and the one before it by 1/220. A loop skips
            // this, as the dip would be heard at each repeat.
            size_t fade = std::min(s_.size(), static_cast<size_t>(sr_ / 200));
            for (size_t i = 0; i < fade; ++i) s_[s_.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
        }
        // A member is not moved by a plain return, so std::move saves copying the buffer; the
        // Track is spent afterwards.
        return std::move(s_);
    }

private:
    static float lerp(float a, float b, float k) { return a + (b - a) * k; }
    // Glides by equal ratios, as pitch is heard: halfway from 200 to 800 is 400, not 500. Ratios
    // need both ends above zero, so other pairs fall back to a straight line.
    static float glide(float a, float b, float k) {
        if (a == b) return a;
        return a > 0 && b > 0 ? a * std::pow(b / a, k) : lerp(a, b, k);
    }

    // The loop behind tone, noise and voice: works out time and envelope level for each sample of
    // the note, asks the callback for a value and adds it to the buffer. The callback runs even
    // where the value falls outside, so its phase, filters and random draws keep their course.
    template <class Sample>
    void forEach(float t0, float dur, const Env& env, Sample&& sample) {
        long start = std::lround(t0 * static_cast<float>(sr_));
        long n = std::lround(dur * static_cast<float>(sr_));
        for (long i = 0; i < n; ++i) {
            float t = static_cast<float>(i) / static_cast<float>(sr_);
            float amp = env.attack > 0 ? std::min(1.0f, t / env.attack) : 1.0f;
            if (env.decay > 0) amp *= std::exp(-t / env.decay);
            // The release is measured back from the note's end and multiplies the level reached so
            // far. With a release of 0.02, a sample 0.005 s before the end keeps a quarter of its
            // level.
            float left = dur - t;
            if (env.release > 0 && left < env.release) amp *= left / env.release;
            float v = sample(t, amp);
            long at = start + i;
            // In a loop, a note running past the end continues at the start: in a buffer of 100
            // samples, index 103 lands on 3. This lets tails ring across the seam.
            if (loop_) at %= static_cast<long>(s_.size());
            // Without a loop, samples past the end are dropped.
            if (at >= 0 && at < static_cast<long>(s_.size())) s_[static_cast<size_t>(at)] += v;
        }
    }

    int sr_;
    Samples s_;
    std::mt19937 rng_;
    bool loop_;
};

// For struck sounds: a near-instant start, then a fade. The argument is the time constant, not the
// length; pluck(0.025f) is down to about 4 % after 0.08 s.
Env pluck(float decay) { return {0.002f, decay, 0.01f}; }

using Recipe = std::function<void(Track&)>;
struct Effect {
    // Sets the buffer length before the recipe runs, so it must reach the end of the latest note
    // or that note is cut short.
    float seconds;
    Recipe make;
};

// Built on the first call and kept, so references into it stay valid. Each effect is scaled to the
// same peak afterwards, so volumes in a recipe only set the balance between its own layers.
const std::map<std::string, Effect>& recipes() {
    static const std::map<std::string, Effect> table = {
        {"btn", {0.09f, [](Track& t) {
             t.tone(0, 0.08f, 1200, 900, Wave::Sine, 0.8f, pluck(0.025f));
             t.tone(0, 0.03f, 2400, 2400, Wave::Sine, 0.2f, pluck(0.01f));
         }}},
        {"clear", {0.95f, [](Track& t) {
             const float notes[] = {523.3f, 659.3f, 784.0f, 1046.5f};
             // Notes start 0.09 s apart but last 0.25 s, so they overlap; the last runs from 0.27
             // to 0.87 s.
             for (int i = 0; i < 4; ++i)
                 t.tone(0.09f * static_cast<float>(i), i == 3 ? 0.6f : 0.25f, notes[i], notes[i], Wave::Square, 0.35f,
                        pluck(i == 3 ? 0.3f : 0.12f));
             // 0.27 is 3 * 0.09, so this comes in with the last note; change the two together.
             t.tone(0.27f, 0.6f, 1568, 1568, Wave::Sine, 0.15f, pluck(0.25f));
         }}},
        {"gameover", {1.3f, [](Track& t) {
             const float notes[] = {392.0f, 370.0f, 349.2f, 329.6f};
             // The last note starts at 0.6 and lasts 0.7 s, filling the 1.3 s exactly. It alone
             // holds its level, sinks by 6 % and wavers.
             for (int i = 0; i < 4; ++i)
                 t.tone(0.2f * static_cast<float>(i), i == 3 ? 0.7f : 0.22f, notes[i], notes[i] * (i == 3 ? 0.94f : 1),
                        Wave::Triangle, 0.7f, Env{0.005f, i == 3 ? 0 : 0.12f, 0.08f}, i == 3 ? 0.015f : 0, 5);
         }}},
        {"getitem", {0.5f, [](Track& t) {
             const float notes[] = {880.0f, 1108.7f, 1318.5f, 1760.0f};
             for (int i = 0; i < 4; ++i) {
                 t.tone(0.05f * static_cast<float>(i), 0.3f, notes[i], notes[i], Wave::Sine, 0.5f, pluck(0.12f));
                 t.tone(0.05f * static_cast<float>(i), 0.2f, notes[i] * 2, notes[i] * 2, Wave::Triangle, 0.12f, pluck(0.06f));
             }
         }}},
        {"setitem", {0.16f, [](Track& t) {
             t.tone(0, 0.14f, 620, 240, Wave::Sine, 0.9f, pluck(0.05f));
             t.noise(0, 0.02f, 0.3f, 3000, 3000, pluck(0.006f), true);
         }}},
        {"opendoor", {0.7f, [](Track& t) {
             t.tone(0, 0.6f, 150, 230, Wave::Saw, 0.3f, Env{0.05f, 0, 0.1f}, 0.05f, 17);
             t.noise(0, 0.65f, 0.25f, 600, 300, Env{0.05f, 0, 0.15f});
         }}},
        {"batan", {0.5f, [](Track& t) {
             t.noise(0, 0.45f, 0.9f, 900, 150, pluck(0.09f));
             t.tone(0, 0.4f, 95, 45, Wave::Sine, 0.9f, pluck(0.13f));
         }}},
        {"robberlaugh0", {0.7f, [](Track& t) {
             for (int i = 0; i < 3; ++i) {
                 // Each laugh is a puff of noise with the voice 0.02 s behind it; the voice starts
                 // at 150, 142, then 134 Hz and falls to 125.
                 float s = 0.2f * static_cast<float>(i);
                 t.noise(s, 0.04f, 0.15f, 2500, 2500, pluck(0.02f), true);
                 t.voice(s + 0.02f, 0.15f, 150 - 8 * static_cast<float>(i), 125, kA, kO, 0.8f);
             }
         }}},
        {"robberlaugh1", {1.0f, [](Track& t) {
             t.voice(0, 0.22f, 190, 170, kU, kA, 0.8f);
             for (int i = 0; i < 4; ++i)
                 t.voice(0.28f + 0.17f * static_cast<float>(i), 0.12f, 170 - 14 * static_cast<float>(i),
                         150 - 14 * static_cast<float>(i), kA, kA, 0.75f);
         }}},
        {"robberdamage0", {0.45f, [](Track& t) {
             t.tone(0, 0.12f, 120, 60, Wave::Sine, 0.6f, pluck(0.05f));
             t.voice(0.03f, 0.35f, 135, 88, kU, kO, 0.9f, 0.04f, 11);
         }}},
        {"robberdamage1", {0.6f, [](Track& t) { t.voice(0, 0.55f, 230, 120, kE, kA, 0.9f, 0.06f, 13); }}},
        {"robberangry", {0.85f, [](Track& t) {
             t.voice(0, 0.8f, 105, 125, kO, kA, 0.8f, 0.08f, 24);
             // Same vibrato depth and rate as the voice above, and the same start, so both layers
             // shake in step.
             t.tone(0, 0.8f, 52, 62, Wave::Square, 0.2f, Env{0.05f, 0, 0.1f}, 0.08f, 24);
         }}},
        {"boyglad", {0.6f, [](Track& t) {
             t.voice(0, 0.16f, 420, 520, kA, kA, 0.8f);
             t.voice(0.2f, 0.35f, 560, 660, kA, kA, 0.85f, 0.03f, 8);
         }}},
        {"boysad", {1.0f, [](Track& t) { t.voice(0, 0.95f, 390, 290, kU, kU, 0.8f, 0.04f, 5); }}},
        {"boyyaa", {0.45f, [](Track& t) { t.voice(0, 0.42f, 460, 620, kI, kA, 0.9f, 0.02f, 7); }}},
        {"boyuwa", {0.6f, [](Track& t) {
             t.voice(0, 0.2f, 400, 560, kU, kU, 0.7f);
             // Starts 0.02 s before the first syllable ends and at the 560 Hz it ends on, so the
             // two join without a gap.
             t.voice(0.18f, 0.38f, 560, 430, kU, kA, 0.9f, 0.03f, 9);
         }}},
        {"boywaa", {1.0f, [](Track& t) { t.voice(0, 0.95f, 520, 470, kU, kA, 0.9f, 0.05f, 7); }}},
        {"gan", {0.9f, [](Track& t) {
             // Rows are frequency, volume and decay. The frequencies are not whole multiples of
             // the lowest (1370 / 520 is about 2.6), which gives the ring of struck metal, and the
             // higher ones die sooner.
             const float parts[][3] = {{520, 0.5f, 0.4f}, {1370, 0.3f, 0.25f}, {2140, 0.2f, 0.18f}, {3150, 0.12f, 0.1f}};
             for (auto& p : parts) t.tone(0, 0.85f, p[0], p[0], Wave::Sine, p[1], pluck(p[2]));
             t.noise(0, 0.03f, 0.4f, 5000, 5000, pluck(0.008f), true);
         }}},
        {"gan1", {1.0f, [](Track& t) {
             const float parts[][3] = {{310, 0.55f, 0.45f}, {820, 0.3f, 0.3f}, {1290, 0.2f, 0.2f}, {1880, 0.12f, 0.12f}};
             for (auto& p : parts) t.tone(0, 0.95f, p[0], p[0], Wave::Sine, p[1], pluck(p[2]));
             t.noise(0, 0.04f, 0.4f, 3000, 3000, pluck(0.01f), true);
         }}},
        {"pan", {0.22f, [](Track& t) {
             t.noise(0, 0.18f, 0.9f, 1800, 1800, pluck(0.03f), true);
             t.tone(0, 0.1f, 210, 120, Wave::Sine, 0.6f, pluck(0.04f));
         }}},
        {"chin", {1.1f, [](Track& t) {
             t.tone(0, 1.05f, 2093, 2093, Wave::Sine, 0.7f, pluck(0.35f));
             t.tone(0, 0.6f, 4186, 4186, Wave::Sine, 0.2f, pluck(0.15f));
             t.tone(0, 0.4f, 6280, 6280, Wave::Sine, 0.08f, pluck(0.08f));
         }}},
        {"fall", {0.95f, [](Track& t) {
             t.tone(0, 0.7f, 1500, 300, Wave::Sine, 0.5f, Env{0.01f, 0, 0.05f});
             // The thud starts at 0.7 s, just as the falling whistle ends.
             t.noise(0.7f, 0.22f, 0.8f, 700, 150, pluck(0.07f));
             t.tone(0.7f, 0.2f, 90, 50, Wave::Sine, 0.7f, pluck(0.08f));
         }}},
        {"hasami", {0.36f, [](Track& t) {
             for (float s : {0.0f, 0.17f}) {
                 t.noise(s, 0.08f, 0.7f, 4000, 4000, pluck(0.015f), true);
                 t.tone(s, 0.06f, 3200, 2800, Wave::Sine, 0.25f, pluck(0.02f));
             }
         }}},
        {"tanse", {0.5f, [](Track& t) {
             t.noise(0, 0.36f, 0.6f, 300, 1100, Env{0.03f, 0, 0.04f});
             t.noise(0.36f, 0.12f, 0.8f, 1500, 400, pluck(0.03f));
             t.tone(0.36f, 0.1f, 160, 100, Wave::Sine, 0.5f, pluck(0.04f));
         }}},
        {"machinegun", {0.85f, [](Track& t) {
             for (int i = 0; i < 11; ++i) {
                 // Shots come every 0.07 s and last 0.06, leaving a short gap; the eleventh ends
                 // at 0.76 s.
                 float s = 0.07f * static_cast<float>(i);
                 t.noise(s, 0.06f, 0.9f, 2500, 600, pluck(0.02f));
                 t.tone(s, 0.06f, 160, 60, Wave::Sine, 0.5f, pluck(0.025f));
             }
         }}},
        {"window", {0.55f, [](Track& t) {
             t.noise(0, 0.5f, 0.4f, 1200, 3500, Env{0.05f, 0, 0.1f}, true);
             t.tone(0, 0.5f, 880, 1150, Wave::Triangle, 0.15f, Env{0.05f, 0, 0.1f}, 0.01f, 20);
         }}},
        {"robberuo", {0.9f, [](Track& t) {
             t.voice(0, 0.3f, 120, 165, kU, kO, 0.8f, 0.03f, 6);
             t.voice(0.28f, 0.58f, 165, 100, kO, kO, 0.85f, 0.05f, 7);
         }}},
        {"jaguchi", {1.0f, [](Track& t) {
             t.noise(0, 0.95f, 0.35f, 2500, 2500, Env{0.08f, 0, 0.2f}, true);
             for (int i = 0; i < 14; ++i) {
                 // The start is drawn before the pitch; swapping them changes the sound. The
                 // latest drop ends at 0.91 s, inside the buffer.
                 float s = t.random(0, 0.85f), f = t.random(600, 1300);
                 t.tone(s, 0.06f, f, f * 1.6f, Wave::Sine, 0.25f, pluck(0.02f));
             }
         }}},
        {"break", {0.95f, [](Track& t) {
             t.noise(0, 0.6f, 0.9f, 2500, 2500, pluck(0.12f), true);
             for (int i = 0; i < 16; ++i) {
                 float s = t.random(0.02f, 0.7f), f = t.random(2500, 5500);
                 t.tone(s, 0.18f, f, f, Wave::Sine, 0.25f, pluck(0.04f));
             }
         }}},
        {"gaan", {1.3f, [](Track& t) {
             // Two pairs about a semitone apart, an octave from each other; 110 against 116.5 Hz
             // beats roughly 6.5 times a second, which makes the chord harsh.
             for (float f : {110.0f, 116.5f, 220.0f, 233.1f})
                 t.tone(0, 1.25f, f, f * 0.97f, Wave::Saw, 0.25f, Env{0.004f, 0.5f, 0.1f});
             t.noise(0, 0.3f, 0.5f, 1500, 300, pluck(0.1f));
         }}},
        {"curtain", {0.55f, [](Track& t) {
             t.noise(0, 0.25f, 0.6f, 400, 3000, Env{0.06f, 0, 0.02f});
             // Takes over at the time and cutoff where the first sweep stops, so the two sound
             // like one movement.
             t.noise(0.25f, 0.28f, 0.6f, 3000, 500, Env{0.01f, 0, 0.12f});
         }}},
        {"tokai", {1.0f, [](Track& t) {
             t.tone(0, 0.95f, 800, 180, Wave::Triangle, 0.35f, Env{0.02f, 0, 0.2f}, 0.04f, 9);
             for (int i = 0; i < 10; ++i) {
                 // Starting pitches step down from 700 to 295 Hz while each chirp itself rises by
                 // half.
                 float s = 0.09f * static_cast<float>(i), f = 700 - 45 * static_cast<float>(i);
                 t.tone(s, 0.07f, f, f * 1.5f, Wave::Sine, 0.35f, pluck(0.025f));
             }
         }}},
        {"biribiri", {0.85f, [](Track& t) {
             t.tone(0, 0.8f, 120, 125, Wave::Square, 0.4f, Env{0.01f, 0, 0.05f}, 0.15f, 31);
             for (int i = 0; i < 24; ++i) {
                 float s = t.random(0, 0.75f);
                 t.noise(s, 0.03f, 0.5f, 6000, 6000, pluck(0.006f), true);
             }
         }}},
        {"drink", {0.75f, [](Track& t) {
             for (int i = 0; i < 3; ++i) {
                 float s = 0.23f * static_cast<float>(i);
                 t.tone(s, 0.14f, 320, 150, Wave::Sine, 0.8f, pluck(0.05f));
                 t.noise(s, 0.05f, 0.15f, 900, 400, pluck(0.02f));
             }
         }}},
        {"chon", {0.15f, [](Track& t) {
             t.tone(0, 0.12f, 1850, 1650, Wave::Sine, 0.6f, pluck(0.015f));
             t.tone(0, 0.12f, 920, 880, Wave::Triangle, 0.4f, pluck(0.03f));
         }}},
        {"congratu", {2.0f, [](Track& t) {
             // Rows are frequency, start and length.
             const float notes[][3] = {{523.3f, 0, 0.11f},    {523.3f, 0.13f, 0.11f}, {523.3f, 0.26f, 0.11f},
                                       {659.3f, 0.39f, 0.35f}, {587.3f, 0.78f, 0.14f}, {659.3f, 0.94f, 0.14f},
                                       {784.0f, 1.1f, 0.8f}};
             for (auto& n : notes) {
                 // Only the last note, 0.8 s long, passes the 0.5 test and fades; the shorter ones
                 // hold their level.
                 t.tone(n[1], n[2], n[0], n[0], Wave::Square, 0.35f, Env{0.005f, n[2] > 0.5f ? 0.5f : 0, 0.04f});
                 t.tone(n[1], n[2], n[0] / 2, n[0] / 2, Wave::Triangle, 0.25f, Env{0.005f, 0, 0.04f});
             }
         }}},
        {"punch", {0.4f, [](Track& t) {
             t.noise(0, 0.2f, 0.8f, 1300, 300, pluck(0.04f));
             t.tone(0, 0.35f, 170, 48, Wave::Sine, 1.0f, pluck(0.1f));
         }}},
        {"fire", {1.1f, [](Track& t) {
             t.noise(0, 1.05f, 0.6f, 500, 2500, Env{0.15f, 0, 0.3f});
             // The start time is drawn before noise begins drawing its own samples, so each
             // crackle's place depends on the length of those before it.
             for (int i = 0; i < 20; ++i) t.noise(t.random(0, 0.95f), 0.02f, 0.5f, 4000, 4000, pluck(0.004f), true);
         }}},
        {"bomb", {1.7f, [](Track& t) {
             t.noise(0, 1.6f, 1.0f, 1600, 90, pluck(0.45f));
             t.tone(0, 1.4f, 62, 28, Wave::Sine, 0.9f, pluck(0.5f));
         }}},
        {"pan2", {0.2f, [](Track& t) {
             t.tone(0, 0.16f, 950, 420, Wave::Sine, 0.8f, pluck(0.04f));
             t.noise(0, 0.03f, 0.4f, 3500, 3500, pluck(0.008f), true);
         }}},
        {"pishi", {0.22f, [](Track& t) {
             t.noise(0, 0.08f, 1.0f, 5000, 5000, pluck(0.01f), true);
             t.tone(0, 0.12f, 2600, 700, Wave::Sine, 0.4f, pluck(0.02f));
         }}},
        {"kusai", {0.7f, [](Track& t) {
             t.voice(0, 0.65f, 88, 70, kU, kO, 0.9f, 0.1f, 17, Env{0.03f, 0, 0.15f});
         }}},
        {"watergun", {0.55f, [](Track& t) {
             t.noise(0, 0.5f, 0.6f, 4500, 1500, Env{0.01f, 0, 0.1f}, true);
             t.tone(0, 0.45f, 700, 1250, Wave::Sine, 0.15f, Env{0.01f, 0, 0.1f});
         }}},
        {"splash", {0.85f, [](Track& t) {
             t.noise(0, 0.8f, 0.9f, 3000, 600, pluck(0.22f));
             for (int i = 0; i < 10; ++i) {
                 float s = t.random(0.05f, 0.6f), f = t.random(900, 1800);
                 t.tone(s, 0.08f, f, f * 1.4f, Wave::Sine, 0.2f, pluck(0.025f));
             }
         }}},
    };
    return table;
}

}  // namespace

const std::vector<std::string>& effectIds() {
    static const std::vector<std::string> ids = [] {
        std::vector<std::string> v;
        // Walking the map gives the IDs in sorted order.
        for (auto& [id, e] : recipes()) v.push_back(id);
        return v;
    }();
    return ids;
}

Samples synthesiseEffect(const std::string& id, int sampleRate) {
    auto it = recipes().find(id);
    if (it == recipes().end() || sampleRate <= 0) return {};
    // Folds the ID into a seed, so an effect sounds the same on each call while different IDs get
    // different noise: "ab" gives 97 * 131 + 98 = 12805. Overflow just wraps, as the type is
    // unsigned. Renaming an effect changes its random parts.
    unsigned seed = 0;
    for (char c : id) seed = seed * 131 + static_cast<unsigned char>(c);
    Track t(sampleRate, it->second.seconds, seed);
    it->second.make(t);
    return t.finish(0.9f);
}

Samples synthesiseMusic(int sampleRate) {
    // Eight bars at 92 beats a minute: a light, slightly sneaky tune over a plucked bass.
    constexpr float beat = 60.0f / 92.0f;
    constexpr int bars = 8;
    // 32 beats, about 20.9 s. The loop flag wraps the tails of the last bar into the first.
    Track t(sampleRate, bars * 4 * beat, 7, true);
    // 69 is 440 Hz and 12 steps are an octave, so 57 gives 220.
    auto hz = [](int midi) { return 440.0f * std::pow(2.0f, static_cast<float>(midi - 69) / 12.0f); };
    const int roots[bars] = {57, 53, 48, 55, 57, 53, 52, 52};   // A F C G A F E E
    // Semitones from root to third: 3 makes the chord minor, 4 major.
    const int thirds[bars] = {3, 4, 4, 4, 3, 4, 4, 4};
    const int pattern[8] = {0, 2, 1, 2, -1, 2, 1, 3};           // chord tones per eighth, -1 rests
    for (int b = 0; b < bars; ++b) {
        float bar = static_cast<float>(b) * 4 * beat;
        int root = roots[b];
        int tones[4] = {root, root + thirds[b], root + 7, root + 12};
        // Bass on the first and third beats, an octave below the root; 1.6 of the 2 beats sound,
        // which leaves a gap before the next.
        for (int k = 0; k < 2; ++k)
            t.tone(bar + static_cast<float>(k) * 2 * beat, 1.6f * beat, hz(root - 12), hz(root - 12), Wave::Triangle, 0.5f,
                   Env{0.005f, 0.35f, 0.08f});
        for (int i : {0, 1, 2})
            t.tone(bar, 4 * beat, hz(tones[i]), hz(tones[i]), Wave::Sine, 0.07f, Env{0.4f, 0, 0.5f});
        for (int e = 0; e < 8; ++e) {
            // The rest must be skipped before pattern[e] is used as an index. In the fourth and
            // eighth bars the eighths after e = 4 are dropped as well, so the tune stops after the
            // fourth eighth and the phrase can breathe.
            if (pattern[e] < 0 || (b % 4 == 3 && e > 4)) continue;
            // In the first bar, e = 1 picks tones[2] = 64, raised an octave to 76, about 659 Hz.
            int note = tones[pattern[e]] + 12;
            t.tone(bar + static_cast<float>(e) * beat / 2, beat * 0.45f, hz(note), hz(note), Wave::Triangle, 0.22f,
                   Env{0.004f, 0.12f, 0.05f});
        }
    }
    // A lower peak than the 0.9 of the effects, so these stand out over the music at equal volume.
    return t.finish(0.6f);
}

}  // namespace backend_common
