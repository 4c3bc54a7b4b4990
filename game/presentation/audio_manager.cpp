/*
 * Turns a short sound ID into a clip name and sends it to the platform's audio at the current
 * effects volume. One table drives both the lookup and the registration of the clip fields, so the
 * two can't drift apart. The on/off setting passes through setSoundSettings, at startup as well as
 * on a change, which keeps the stored preference, both volumes and the music in step. A small flag
 * carried between playSE calls lets one sound suppress a later one.
 */
#include "game/presentation/audio_manager.h"

#include <iterator>

#include "engine/platform/platform.h"
#include "engine/store/pref_store.h"

namespace th {

namespace {

// The clip is a pointer to a member, so the table can be constant while the name is read from the
// live manager, including a value set after construction.
struct SoundRow {
    const char* id;     // as stages ask for it; matched exactly
    const char* field;  // the clip field's name
    std::string AudioManager::*clip;
};

// A field is named "sound_" plus its ID, except "boyglad", which uses sound_boyglad1. The scan
// stops at the first match, so an ID must appear once.
constexpr SoundRow kSoundTable[] = {
    {"btn", "sound_btn", &AudioManager::sound_btn},
    {"clear", "sound_clear", &AudioManager::sound_clear},
    {"gameover", "sound_gameover", &AudioManager::sound_gameover},
    {"getitem", "sound_getitem", &AudioManager::sound_getitem},
    {"setitem", "sound_setitem", &AudioManager::sound_setitem},
    {"opendoor", "sound_opendoor", &AudioManager::sound_opendoor},
    {"batan", "sound_batan", &AudioManager::sound_batan},
    {"robberlaugh0", "sound_robberlaugh0", &AudioManager::sound_robberlaugh0},
    {"robberlaugh1", "sound_robberlaugh1", &AudioManager::sound_robberlaugh1},
    {"robberdamage0", "sound_robberdamage0", &AudioManager::sound_robberdamage0},
    {"robberdamage1", "sound_robberdamage1", &AudioManager::sound_robberdamage1},
    {"robberangry", "sound_robberangry", &AudioManager::sound_robberangry},
    {"boyglad", "sound_boyglad1", &AudioManager::sound_boyglad1},
    {"boysad", "sound_boysad", &AudioManager::sound_boysad},
    {"boyyaa", "sound_boyyaa", &AudioManager::sound_boyyaa},
    {"boyuwa", "sound_boyuwa", &AudioManager::sound_boyuwa},
    {"boywaa", "sound_boywaa", &AudioManager::sound_boywaa},
    {"gan", "sound_gan", &AudioManager::sound_gan},
    {"gan1", "sound_gan1", &AudioManager::sound_gan1},
    {"pan", "sound_pan", &AudioManager::sound_pan},
    {"chin", "sound_chin", &AudioManager::sound_chin},
    {"fall", "sound_fall", &AudioManager::sound_fall},
    {"hasami", "sound_hasami", &AudioManager::sound_hasami},
    {"tanse", "sound_tanse", &AudioManager::sound_tanse},
    {"machinegun", "sound_machinegun", &AudioManager::sound_machinegun},
    {"window", "sound_window", &AudioManager::sound_window},
    {"robberuo", "sound_robberuo", &AudioManager::sound_robberuo},
    {"jaguchi", "sound_jaguchi", &AudioManager::sound_jaguchi},
    {"break", "sound_break", &AudioManager::sound_break},
    {"gaan", "sound_gaan", &AudioManager::sound_gaan},
    {"curtain", "sound_curtain", &AudioManager::sound_curtain},
    {"tokai", "sound_tokai", &AudioManager::sound_tokai},
    {"biribiri", "sound_biribiri", &AudioManager::sound_biribiri},
    {"drink", "sound_drink", &AudioManager::sound_drink},
    {"chon", "sound_chon", &AudioManager::sound_chon},
    {"congratu", "sound_congratu", &AudioManager::sound_congratu},
    {"punch", "sound_punch", &AudioManager::sound_punch},
    {"fire", "sound_fire", &AudioManager::sound_fire},
    {"bomb", "sound_bomb", &AudioManager::sound_bomb},
    {"pan2", "sound_pan2", &AudioManager::sound_pan2},
    {"pishi", "sound_pishi", &AudioManager::sound_pishi},
    {"kusai", "sound_kusai", &AudioManager::sound_kusai},
    {"watergun", "sound_watergun", &AudioManager::sound_watergun},
    {"splash", "sound_splash", &AudioManager::sound_splash},
};
// Adding or removing a row stops the build until this count is changed too.
static_assert(std::size(kSoundTable) == 44);

}  // namespace

ENG_REGISTER(AudioManager)
void AudioManager::describe(eng::TypeBuilder<AudioManager>& t) {
    t.field("bgmPlaying", &AudioManager::bgmPlaying, "the music plays");
    t.field("bgmASVolume", &AudioManager::bgmASVolume, "volume of the music source, 0..1");
    t.field("soundASVolume", &AudioManager::soundASVolume, "volume of the effects source, 0..1");
    t.field("soundIsOn", &AudioManager::soundIsOn, "the player's sound setting");
    t.field("noSadse", &AudioManager::noSadse, "the next \"boysad\" is skipped");
    t.field("bgmVol", &AudioManager::bgmVol, "music volume when sound is on");
    t.field("soundVol", &AudioManager::soundVol, "effects volume when sound is on (also the one-shot scale)");
    // A new row is registered here without further code; it needs only its member in the class.
    for (const SoundRow& row : kSoundTable)
        t.field(row.field, row.clip, std::string("clip of the sound \"") + row.id + "\"");
    t.method("playSE", &AudioManager::playSE);
    t.method("changeSoundSettings", &AudioManager::changeSoundSettings);
    t.method("setSoundSettings", &AudioManager::setSoundSettings);
}

void AudioManager::Init() {
    gameObject()->dontDestroyOnLoad = true;
    // This only reports the problem; setup goes on for a nested object too.
    if (gameObject()->parent())
        world().log("AudioManager: " + gameObject()->path() + " is not a root object, so it cannot survive scene loads");
    // A missing key counts as on; a stored value other than 1 counts as off.
    soundIsOn = world().prefs().getInt("SOUND_ON", 1) == 1;
    // Going through the setter applies the loaded value to the volumes and the music, and writes
    // the key even on a first run.
    setSoundSettings(soundIsOn);
}

void AudioManager::setSoundSettings(bool isOn) {
    soundIsOn = isOn;
    world().prefs().setInt("SOUND_ON", isOn ? 1 : 0);
    // With the default volumes, on gives 0.2 for music and 0.5 for effects; off gives 0 for both.
    // bgmVol and soundVol stay untouched, so switching back on finds the old levels.
    bgmASVolume = isOn ? bgmVol : 0;
    soundASVolume = isOn ? soundVol : 0;
    // Must follow the volume assignments, since it sends the new value. Off mutes by volume; the
    // playing flag is passed on unchanged.
    world().platform().audio().setMusic(bgmPlaying, bgmASVolume);
}

void AudioManager::changeSoundSettings() { setSoundSettings(!soundIsOn); }

// The result points into this manager, so it follows later changes of the field and must not
// outlive the object.
const std::string* AudioManager::clipFor(const std::string& soundID) const {
    for (const SoundRow& row : kSoundTable)
        if (soundID == row.id) return &(this->*row.clip);
    return nullptr;
}

void AudioManager::playSE(const std::string& soundID) {
    const std::string* clip = clipFor(soundID);
    if (!clip) return;
    // The flag is used up by the first "boysad", played or not: after "boyuwa", one "boysad" is
    // dropped and the next is heard.
    if (soundID == "boysad") {
        bool skip = noSadse;
        noSadse = false;
        if (skip) return;
    }
    // Both factors apply: 0.5 * 0.5 gives 0.25 by default, and 0 when sound is off.
    if (!clip->empty()) world().platform().audio().playEffect(*clip, soundASVolume * soundVol);
    // Set even if the clip is empty or muted. It doesn't add up: two such sounds in a row still
    // skip a single "boysad".
    if (soundID == "boyuwa" || soundID == "boywaa") noSadse = true;
}

void playSound(const std::string& soundID) {
    if (auto* audio = AudioManager::Instance()) audio->playSE(soundID);
}

}  // namespace th
