#pragma once
// Remote settings, the cohort flag and the remote-analytics events. The settings are fetched once
// per run when the one instance initialises; the reply is handled on the main thread, read in a
// fixed order, and a new stage order goes to the live stage controller. Events are sent only for
// players of the configured cohort (`IsLogging`).
#include <string>
#include <vector>

#include "game/core/ex_type.h"
#include "game/core/singleton_component.h"
#include "game/services/remote_config_service.h"

namespace th {

class FirebaseManager : public SingletonComponent<FirebaseManager> {
    ENG_TYPE(FirebaseManager, SingletonComponent<FirebaseManager>)
public:
    static constexpr const char* kDefaultAppVer = "editor_default";
    static constexpr int kStageCount = 64;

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
    // The fetch of this run has answered (successfully or not).
    bool fetchAnswered = false;

    // The remote keys.
    std::string ad_interval_key = "ad_interval";
    std::string first_inste_go_key = "first_inste_go";
    std::string stage_order_key = "stage_order";
    std::string ex_type_key = "ex_type";
    std::string short_tuto_key = "short_tuto";
    std::string easy_mode_key = "easy_mode";
    std::string show_skip_key = "show_skip";
    std::string app_ver_key = "app_ver";
    std::string user_string_key = "user_string";

    // The service standing in for the remote configuration.
    RemoteConfigService remoteConfig;

    // Defaults, then the one fetch of the run.
    void Init() override;
    void update() override;

    bool RemoteConfigIsReady() const { return remoteConfigIsReady; }
    bool HasFirebaseOrder() const { return IsLogging && !firebaseOrder.empty(); }
    ExType getExType() const { return IsLogging ? exType : ExType::None; }
    // The scene position of the stage at play position `stageID` (callers check HasFirebaseOrder);
    // -1 for a position the order does not hold.
    int convertToFirebaseOrder(int stageID) const;
    // Decides the cohort once per run (later calls keep the decision, so the order, the scheme and
    // the events never switch within a run).
    void ActivateLogging();
    std::vector<int> stageOrderToList(const std::string& order);

    // The fetch's completion, on the main thread.
    void OnFetchComplete(RemoteConfigService::TaskState state);

    // Remote-analytics events (only while IsLogging).
    void logFirstTitleOpen();
    void logFirstStartBtn() {}
    void logFirstTutorial() {}
    void logFirstFinishTutorial() {}
    void logStageClear(int stageID);
    void logStageComplete(int stageID);
    void logPlayCount(int stageID);
    void logInterImp();
    void logInterClick();
    void logRewardImp();

private:
    // Reads the fetched values in their fixed order; false where a value stops the reading.
    bool applyFetchedValues();
    void setStageOrder();
    void readStageOrder();
    void send(const std::string& name, const std::string& param, int value);
    void sendText(const std::string& name, const std::string& param, const std::string& value);
    float adFacadeInterval() const;
    // A player first seen before any fetch had answered carries the default version; the first
    // version fetched becomes theirs, so their cohort stays the same from run to run.
    void adoptFirstFetchedVersion();
    bool cohortDecided_ = false;
};

}  // namespace th
