#pragma once
// Remote settings and the cohort flag. Holds the members the stage controller uses; the remote
// fetch and the analytics events are filled in later.
#include <string>
#include <vector>

#include "game/core/ex_type.h"
#include "game/core/singleton_component.h"

namespace th {

class FirebaseManager : public SingletonComponent<FirebaseManager> {
    ENG_TYPE(FirebaseManager, SingletonComponent<FirebaseManager>)
public:
    static constexpr const char* kDefaultAppVer = "editor_default";

    bool hideStartBtn = true;
    bool isShortTuto = false;
    bool isEasyMode = true;
    int first_inste_go = 0;
    bool showSkipPanel = false;
    std::string APP_VER = kDefaultAppVer;
    std::string USER_STRING;
    bool remoteConfigIsReady = false;
    ExType exType = ExType::None;
    std::vector<int> firebaseOrder;
    std::string defaultStageOrder =
        "0_3_6_5_7_22_14_1_17_2_4_8_11_10_9_13_36_15_16_18_19_21_23_24_25_26_27_28_29_30_31_32_46_33_34_35_45_37_38_"
        "39_40_41_42_43_44_47_48_49_50_12_20_51_52_53_54_55_56_57_58_59_60_61_62_63";
    bool IsLogging = false;

    void start() override;

    bool HasFirebaseOrder() const { return IsLogging && !firebaseOrder.empty(); }
    ExType getExType() const { return IsLogging ? exType : ExType::None; }
    // The scene position of the stage at play position `stageID` (callers check HasFirebaseOrder);
    // -1 for a position the order does not hold.
    int convertToFirebaseOrder(int stageID) const;
    void ActivateLogging();
    std::vector<int> stageOrderToList(const std::string& order);

    // Analytics events (sent later; nothing leaves the game yet).
    void logFirstTutorial() {}
    void logFirstFinishTutorial() {}
    void logPlayCount(int) {}
    void logStageClear(int) {}
    void logStageComplete(int) {}
};

}  // namespace th
