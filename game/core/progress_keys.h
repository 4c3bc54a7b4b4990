#pragma once
// Preference keys of the player's progress, and the completion rate the title shows. Keys follow
// the play position n ("STAGE5_Clear"); only their presence counts, their value is always 1.
#include <string>

namespace eng {
class PrefStore;
class World;
}

namespace th {

std::string clearKey(int n);                   // "STAGE" n "_Clear"
std::string completeKey(int n);                // "STAGE" n "_Complete"
std::string gameOverKey(int n, int gameOverID); // "STAGE" n "_GAMEOVER_" k

inline constexpr const char* kPlayOkStage = "PLAY_OK_STAGE";
inline constexpr const char* kPrePlayNum = "PrePlayNum";
inline constexpr const char* kTutorialDone = "TUTORIAL_DONE";
inline constexpr const char* kNewUser = "NEW_USER";
inline constexpr const char* kReviewed = "REVIEWED";
inline constexpr const char* kSoundOn = "SOUND_ON";
inline constexpr const char* kLogFirstTitleOpen = "logFirstTitleOpen";
inline constexpr const char* kLogFirstStartBtn = "logFirstStartBtn";
inline constexpr const char* kLogFirstTutorial = "logFirstTutorial";
inline constexpr const char* kLogFirstFinishTutorial = "logFirstFinishTutorial";
inline constexpr const char* kLogFirstFinishTutorialNext0 = "logFirstFinishTutorialNext0";
inline constexpr const char* kLogFirstFinishTutorialNext1 = "logFirstFinishTutorialNext1";
inline constexpr const char* kLegacyPlayOkStage = "PLAYOKSTAGE";

inline constexpr int kTitleStageCount = 64;

struct CompleteRate {
    float rate = 0;  // percent of the positions 0..63 that are complete, single precision
    int shown = 0;   // rounded to the nearest integer, halves to even
};
// Counts the complete positions; logs "rate:" with the rate.
CompleteRate GetCompleteRate(eng::World& world);
CompleteRate completeRateOf(const eng::PrefStore& prefs);
int roundHalfToEven(float value);
// Shortest text that reads back as the same float ("12.5", "25").
std::string floatText(float value);

}  // namespace th
