#pragma once
// The tap-and-drop target on a room object: taps and drops arrive as streams; what was dropped is
// the stage controller's crntDragItem. While an item is chosen in the bar (tap-then-tap), a tap
// here arrives as a drop of that item.
#include <string>

#include "engine/streams/stream.h"
#include "engine/ui/pointer.h"
#include "engine/scene/component.h"

namespace th {

class RoomObjBtnCtrl : public eng::Component, public eng::IPointerClickHandler, public eng::IDropHandler {
    ENG_TYPE(RoomObjBtnCtrl, eng::Component)
public:
    std::string objName;  // scene label, no behaviour
    bool interactable = true;  // false: taps and drops on the object are ignored

    eng::Observable<eng::Unit> OnClick() const { return onClickSbj.asObservable(); }
    eng::Observable<eng::Unit> OnDropItem() const { return onDropItemSbj.asObservable(); }

    void onPointerClick(const eng::PointerEvent& e) override;
    void onDrop(const eng::PointerEvent& e) override;

private:
    eng::Subject<eng::Unit> onClickSbj;
    eng::Subject<eng::Unit> onDropItemSbj;
};

}  // namespace th
