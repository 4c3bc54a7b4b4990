#pragma once
// The stage controller of the main scene: the ordered stage list, starting a stage by its play
// position, rooms and arrows, the inventory and drag state, progress records, the in-stage panels
// and sound requests.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/time/routine.h"
#include "engine/ui/pointer.h"
#include "engine/ui/widgets.h"
#include "game/core/dir_type.h"
#include "game/core/ending_counts.h"
#include "game/core/ex_type.h"
#include "game/core/item.h"
#include "game/core/singleton_component.h"

namespace th {

class StageBase;
class ItemBtnCtrl;
class RoomObjBtnCtrl;
class ClearPanelCtrl;
class GameOverPanelCtrl;
class MenuPanelCtrl;
class GetItemPanelCtrl;
class NoGetItemPanelCtrl;
class GetHintPanelCtrl;
class HintListPanelCtrl;
class SkipCheckPanelCtrl;
class AllClearPanelCtrl;
class TutorialPanelCtrl;

class StageManager : public SingletonComponent<StageManager> {
    ENG_TYPE(StageManager, SingletonComponent<StageManager>)
public:
    // Scene references.
    eng::Ref<eng::Button> menuBtn, hintBtn, skipBtn, LBtn, RBtn;
    eng::ObjRef moveText;
    std::vector<eng::Ref<ItemBtnCtrl>> itemBtns;
    eng::Ref<eng::Image> DraggedItemImg;
    eng::Ref<ClearPanelCtrl> clearPanel;
    eng::Ref<GameOverPanelCtrl> gameOverPanel;
    bool gameOverFlag = false;
    std::vector<eng::Ref<StageBase>> stageList;
    eng::Ref<MenuPanelCtrl> menuPanel;
    eng::Ref<GetItemPanelCtrl> getItemPanel;
    eng::Ref<NoGetItemPanelCtrl> noGetItemPanel;
    eng::Ref<GetHintPanelCtrl> getHintPanel;
    eng::Ref<HintListPanelCtrl> hintListPanel;
    eng::Ref<SkipCheckPanelCtrl> skipCheckPanel;
    eng::Ref<AllClearPanelCtrl> allClearPanel;
    eng::Ref<TutorialPanelCtrl> tutorialPanel;
    eng::ObjRef noZaikoPanel;
    eng::ObjRef menuSkipBtn, gameoverSkipBtn;
    eng::ObjRef StageListWrap;
    eng::ObjRef preOtoshianaTuto, preOtoshianaStartBtn, preOtoshianaStartBtnTxt, preLotionStartBtn,
        preLotionStartBtnTxt;

    // Built into the program, indexed by scene position.
    static constexpr const std::array<int, 64>& StageGameOverCount = kStageGameOverCount;
    static inline ExType exType = ExType::None;
    std::array<std::string, 3> exName{"EX", "SX", "ZX"};

    // Play state.
    int crntStageID = -1;
    eng::Ref<StageBase> crntStage;
    std::vector<Item> crntItemList;
    std::optional<Item> crntDragItem;
    float playSpeed = 1;
    // Tap-then-tap: the item-bar slot chosen by a tap (-1: none); the next tap on a room object
    // delivers its item there as a drop would.
    int selectedSlot = -1;
    bool skippingStage = false;  // set while skipStage clears the stage

    int CrntStageID() const { return crntStageID; }
    int STAGE_COUNT() const { return static_cast<int>(stageList.size()); }
    bool IsLastStage() const { return crntStageID + 1 == STAGE_COUNT(); }
    bool HasStage() const { return crntStage.get() != nullptr; }
    bool HasDragItem() const { return crntDragItem.has_value(); }
    bool HasSelectedItem() const { return selectedSlot >= 0; }

    void start() override;

    // Stages and rooms.
    void startStage(int stageID);
    void endStage();
    void showCrntStage(int stageID);
    void hideCrntStage();
    void hideAllStages();
    void changeRoom(DirType dir);
    void updateLRBtns();
    void StageOrderToHierarchy();
    void StageOrderToFirebase();
    void SetExType(ExType type);
    int StageNameToID(const std::string& stageName);
    void skipStage();
    void showTutorialAgain();
    void ChangeDragNum();
    void speedUp();

    // Sound.
    void playSE(const std::string& soundID);
    void playBtnSE();
    void changeSoundSettings();

    // Panels.
    void showNoZaikoPanel();
    void setClearPanel(bool isOn, bool isClearFirstTime, bool isCompFirstTime);
    void setGameOverPanel(bool isOn, bool isComplete);
    void ShowHintListPanel();
    void ShowVideoAdAndHint(int hintID);
    void ShowSkipCheckPanel();

    // Inventory and dragging.
    void addItem(int itemID);
    void AddItemPanel(int itemID);
    void removeItem(const Item& deleteItem);
    void FinishDragging();
    void setDraggedItemImg(bool isOn);
    void updateItemBtns();

    // Tap-then-tap (stage_manager_select.cpp).
    void tapItemSlot(const ItemBtnCtrl* slot);
    void selectItemSlot(int slot);
    void deselectItem();
    // Delivers the selected item to `target` exactly as a drop there: true when one was selected.
    bool useSelectedItemOn(RoomObjBtnCtrl& target, const eng::PointerEvent& e);

    // Progress records (keys by play position).
    void saveClearData(bool& isClearFirstTime, bool& isCompFirstTime);
    bool saveGameOverData(int gameOverID);
    bool checkComplete();
    bool GetClearFlag(int stageID) const;
    bool GetCompleteFlag(int stageID) const;
    bool GetGameOverFlag(int stageID, int gameOverID) const;
    int GetStageGameOverCount(int stageID) const;
    bool CanChalengeExStage(int num) const;
    void CanPlayAllStages();
    void Complete20Stages();

private:
    void bindButtons();
    void bindItemSlots();
    void adjustEarlyStages();
    bool markNewUser();
    void startFirstStageOrSelect(bool isNewUser);
    eng::Routine tutorialAgainRoutine();
    // Scene-bindable forms of the operations that take an enumeration.
    void changeRoomByIndex(int dir) { changeRoom(static_cast<DirType>(dir)); }
    void SetExTypeByIndex(int type) { SetExType(static_cast<ExType>(type)); }
};

}  // namespace th
