#pragma once
// Sound effects by short text ID, the music volume, and the player's sound on/off setting
// ("SOUND_ON" in the preference store). Clips are named by the clip fields; the backend makes the
// sound for each clip name.
#include <string>

#include "game/core/singleton_component.h"

namespace th {

class AudioManager : public SingletonComponent<AudioManager> {
    ENG_TYPE(AudioManager, SingletonComponent<AudioManager>)
public:
    // The two sources: music (clip and playing set in the scene) and effects; only volumes change.
    bool bgmPlaying = true;
    float bgmASVolume = 1;
    float soundASVolume = 1;

    bool soundIsOn = true;
    bool noSadse = false;  // skip the next "boysad"
    float bgmVol = 0.2f;
    float soundVol = 0.5f;

    std::string sound_btn = "btn", sound_clear = "clear", sound_gameover = "gameover", sound_getitem = "getitem",
                sound_setitem = "setitem", sound_opendoor = "opendoor", sound_batan = "batan",
                sound_robberlaugh0 = "robberlaugh0", sound_robberlaugh1 = "robberlaugh1",
                sound_robberdamage0 = "robberdamage0", sound_robberdamage1 = "robberdamage1",
                sound_robberangry = "robberangry", sound_boyglad1 = "boyglad", sound_boysad = "boysad",
                sound_boyyaa = "boyyaa", sound_boyuwa = "boyuwa", sound_boywaa = "boywaa", sound_gan = "gan",
                sound_gan1 = "gan1", sound_pan = "pan", sound_chin = "chin", sound_fall = "fall",
                sound_hasami = "hasami", sound_tanse = "tanse", sound_machinegun = "machinegun",
                sound_window = "window", sound_robberuo = "robberuo", sound_jaguchi = "jaguchi",
                sound_break = "break", sound_gaan = "gaan", sound_curtain = "curtain", sound_tokai = "tokai",
                sound_biribiri = "biribiri", sound_drink = "drink", sound_chon = "chon",
                sound_congratu = "congratu", sound_punch = "punch", sound_fire = "fire", sound_bomb = "bomb",
                sound_pan2 = "pan2", sound_pishi = "pishi", sound_kusai = "kusai", sound_watergun = "watergun",
                sound_splash = "splash";

    void Init() override;

    // An ID not in the table plays nothing.
    void playSE(const std::string& soundID);
    void changeSoundSettings();
    void setSoundSettings(bool isOn);

    // The clip field of a sound ID, or null for an unknown ID.
    const std::string* clipFor(const std::string& soundID) const;
};

// Plays an effect through the audio service when there is one.
void playSound(const std::string& soundID);

}  // namespace th
