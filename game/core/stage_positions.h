#pragma once
// The stage component at each scene position: the order of the stage objects in the main scene.
#include <array>
#include <string_view>

namespace th {

inline constexpr std::array<std::string_view, 64> kStageTypeAtScenePosition = {
    "StageRenga", "StagePreOtoshiana", "StagePreLotion", "StageScopeGun",  // 0 to 3
    "StageStunGunTana", "StageTV2", "StageHelmet", "StageFrypan",  // 4 to 7
    "StageBond", "StageCushion", "StageLotion", "StageKaigaRotate",  // 8 to 11
    "StageGabyounuki", "StageOtoshiana", "StageWrestling", "StageGaugeLock",  // 12 to 15
    "StageGhost", "StageSmell", "StageBouFrypan", "StageBondOrLotion",  // 16 to 19
    "StageTV", "StageTubo", "StageCardboard", "StageNabetukami",  // 20 to 23
    "StageDenki", "StageMobileGame", "StageRobberHint", "StageWhichLotion",  // 24 to 27
    "StageRakugaki", "StageKanyo", "StageBaketsu", "StageKanabou",  // 28 to 31
    "StageTVUra", "StageBookHint", "StageBomb", "StagePocket",  // 32 to 35
    "StageSlot", "StageHarisen", "StageDanroFrypan", "StageTokai",  // 36 to 39
    "StageLongCoat", "StageCurtain", "StageRadicon", "StageKaidan",  // 40 to 43
    "StageWaterGun", "StageDead", "StageTuboHead", "StageSlidePuzzle",  // 44 to 47
    "StageHashigo", "StageBearRotate", "StageSleep", "StageRengaDanro",  // 48 to 51
    "StageSougan", "StageTarantula", "StageButa", "StageDanro",  // 52 to 55
    "StageNinja", "StageHandBomb", "StageSink", "StageTako",  // 56 to 59
    "StageShower", "StageKaidanKumo", "StageStunGun", "StageTabasco",  // 60 to 63
};

// Scene position of the stage component type, or -1 for a stage that holds none.
inline int scenePositionOfStageType(std::string_view type) {
    for (size_t k = 0; k < kStageTypeAtScenePosition.size(); ++k)
        if (kStageTypeAtScenePosition[k] == type) return static_cast<int>(k);
    return -1;
}

}  // namespace th
