// Sound effects by ID, the sad-voice rule, the sound setting and its volumes, and the older
// button click.
#include <gtest/gtest.h>

#include "game/core/stage_manager.h"
#include "game/presentation/audio_manager.h"
#include "game/presentation/btn_se.h"
#include "tests/game/support/game_world.h"
#include "tests/game/support/test_scenes.h"

namespace th {
namespace {

using test::GameWorld;

// Plays sounds through the audio service and the older button component in a world that records
// each one as an ID with a volume. audioIn() adds a scene holding just the service, and the
// SOUND_ON preference has to be set before that call because the service reads it while starting.
// The table tests build a new world for each row, so neither a stored setting nor a remembered cry
// carries over to the next. The others cover the toggle, the controller that forwards to the
// service, and scene reloads.
const nlohmann::json kAudioScene = {
    {"scene", "Audio"}, {"objects", {{{"name", "Audio"}, {"components", {{{"type", "AudioManager"}}}}}}}};

// No step is run before returning, so the service has to be ready, with its setting read, by the
// time addScene returns.
AudioManager* audioIn(GameWorld& g) {
    g.addScene(kAudioScene);
    return AudioManager::Instance();
}

TEST(SoundSetting, ReadAtStartAndWrittenBack) {
    struct Case {
        const char* name;
        int stored;  // -1: absent
        bool on;
        int after;
    } cases[] = {{"first start", -1, true, 1}, {"on", 1, true, 1}, {"off", 0, false, 0}, {"any other value is off", 2, false, 0}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameWorld g;
        // A stored value of -1 skips the write, leaving the key absent as on a first start. The
        // service must then switch sound on and write 1 itself.
        if (c.stored >= 0) g.prefs().setInt("SOUND_ON", c.stored);
        AudioManager* audio = audioIn(g);
        ASSERT_TRUE(audio);
        EXPECT_EQ(audio->soundIsOn, c.on);
        // The default of -1 would show a key that was not written. The stored 2 must come back as
        // 0, so an odd value is normalised and not just read as off.
        EXPECT_EQ(g.prefs().getInt("SOUND_ON", -1), c.after);
    }
}

TEST(SoundSetting, OffKeepsEffectsPlayingSilently) {
    struct Case {
        bool on;
        float effect, music;
    } cases[] = {{true, 0.25f, 0.2f}, {false, 0, 0}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.on);
        GameWorld g;
        g.prefs().setInt("SOUND_ON", c.on ? 1 : 0);
        AudioManager* audio = audioIn(g);
        audio->playSE("btn");
        // One sound is expected in both rows: with the setting off the effect is still played, at
        // volume 0, and not dropped.
        ASSERT_EQ(g.sounds().size(), 1u);
        EXPECT_EQ(g.sounds()[0].first, "btn");
        EXPECT_FLOAT_EQ(g.sounds()[0].second, c.effect);
        EXPECT_FLOAT_EQ(audio->bgmASVolume, c.music);
    }
}

TEST(SoundSetting, ToggleIsStored) {
    GameWorld g;
    AudioManager* audio = audioIn(g);
    // Nothing is stored beforehand, so sound starts on and the first change turns it off.
    audio->changeSoundSettings();
    EXPECT_FALSE(audio->soundIsOn);
    EXPECT_EQ(g.prefs().getInt("SOUND_ON", -1), 0);
    EXPECT_FLOAT_EQ(audio->soundASVolume, 0);
    audio->changeSoundSettings();
    EXPECT_TRUE(audio->soundIsOn);
    EXPECT_EQ(g.prefs().getInt("SOUND_ON", -1), 1);
    EXPECT_FLOAT_EQ(audio->soundASVolume, 0.5f);
}

TEST(SoundEffects, TheSadVoiceIsSkippedOnceAfterACry) {
    struct Case {
        const char* name;
        std::vector<std::string> asked;
        std::vector<std::string> played;
    } cases[] = {
        {"sad voice alone", {"boysad"}, {"boysad"}},
        {"after a cry, once", {"boywaa", "boysad", "boysad"}, {"boywaa", "boysad"}},
        {"the other cry", {"boyuwa", "btn", "boysad"}, {"boyuwa", "btn"}},
        {"a game over after a cry", {"boywaa", "gameover", "boysad"}, {"boywaa", "gameover"}},
        {"glad voice clip", {"boyglad"}, {"boyglad"}},
        {"IDs match exactly", {"BTN", "btn ", "nosuch", ""}, {}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameWorld g;
        AudioManager* audio = audioIn(g);
        // A cry, boywaa or boyuwa, makes the next boysad silent, once: boywaa, boysad, boysad
        // plays boywaa and the second boysad. Other effects in between do not use up the skip, so
        // boyuwa, btn, boysad plays just the first two.
        for (auto& id : c.asked) audio->playSE(id);
        EXPECT_EQ(g.soundIds(), c.played);
    }
}

TEST(SoundEffects, EveryIdOfTheTableHasAClip) {
    GameWorld g;
    AudioManager* audio = audioIn(g);
    const char* ids[] = {"btn", "clear", "gameover", "getitem", "setitem", "opendoor", "batan", "robberlaugh0",
                         "robberlaugh1", "robberdamage0", "robberdamage1", "robberangry", "boyglad", "boysad", "boyyaa",
                         "boyuwa", "boywaa", "gan", "gan1", "pan", "chin", "fall", "hasami", "tanse", "machinegun",
                         "window", "robberuo", "jaguchi", "break", "gaan", "curtain", "tokai", "biribiri", "drink",
                         "chon", "congratu", "punch", "fire", "bomb", "pan2", "pishi", "kusai", "watergun", "splash"};
    // Guards the list above, so that an ID dropped from it by accident does not quietly shrink the
    // check.
    EXPECT_EQ(std::size(ids), 44u);
    for (const char* id : ids) {
        const std::string* clip = audio->clipFor(id);
        // An ID without a clip gives a null pointer, so this must stop the test before the pointer
        // is read on the next line.
        ASSERT_TRUE(clip) << id;
        EXPECT_FALSE(clip->empty()) << id;
    }
}

TEST(SoundEffects, TheControllerForwardsOnlyWhenThereIsAnAudioService) {
    GameWorld g;
    g.prefs().setInt("TUTORIAL_DONE", 1);
    g.addScene(test::controllerScene({{1, 0}}));
    g.step();
    StageManager* sm = StageManager::Instance();
    // No audio service exists yet, and both calls must pass quietly.
    sm->playSE("btn");
    sm->changeSoundSettings();
    EXPECT_TRUE(g.soundIds().empty());
    // The service arrives after the controller has started, so the controller must not hold on to
    // its absence from start-up.
    audioIn(g);
    sm->playBtnSE();
    EXPECT_EQ(g.soundIds(), (std::vector<std::string>{"btn"}));
}

TEST(SoundEffects, OneAudioServiceSurvivesSceneLoads) {
    GameWorld g;
    g.prefs().setInt("TUTORIAL_DONE", 1);
    g.loadScene("Main");
    AudioManager* first = AudioManager::Instance();
    ASSERT_TRUE(first);
    g.loadScene("Main");
    g.step();
    EXPECT_EQ(AudioManager::Instance(), first);
    // The same pointer alone would not reveal a second service left beside the first, so the
    // instances are counted too.
    EXPECT_EQ(g.world().findAll<AudioManager>(true).size(), 1u);
}

TEST(ButtonClick, PlaysWhateverTheSettingAndOnlyOnce) {
    GameWorld g;
    g.prefs().setInt("SOUND_ON", 0);
    audioIn(g);
    g.addScene({{"scene", "Clicks"},
                {"objects",
                 {{{"name", "A"}, {"components", {{{"type", "BtnSe"}, {"volume", 0.8}}}}},
                  {{"name", "B"}, {"components", {{{"type", "BtnSe"}}}}}}}});
    g.step();
    // Both objects carry the component and one must go. B sets no volume, so the 0.8 recorded
    // below also shows that A's component is the one that played.
    EXPECT_FALSE(g.find("B"));
    ASSERT_TRUE(BtnSe::instance());
    BtnSe::instance()->ButtonSe();
    ASSERT_EQ(g.sounds().size(), 1u);
    EXPECT_EQ(g.sounds()[0].first, "btn");
    // Full component volume although SOUND_ON is 0: this click does not follow the sound setting.
    EXPECT_FLOAT_EQ(g.sounds()[0].second, 0.8f);
}

}  // namespace
}  // namespace th
