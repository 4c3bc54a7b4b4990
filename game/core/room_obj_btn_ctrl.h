#pragma once
// The tap-and-drop target on a room object: taps and drops arrive as streams; what was dropped is
// the stage controller's crntDragItem. While an item is chosen in the bar (tap-then-tap), a tap
// here arrives as a drop of that item. An object with no tap behaviour of its own (nothing listens
// to its taps and it has no button) answers a tap with a small hop, so the player sees the finger
// reached it.
#include <cstdint>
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

    static constexpr float kHopHeight = 14, kHopSeconds = 0.25f;

private:
    void hop();
    void endHop();  // a hop still in the air lands at once, so what follows starts from its place
    eng::Subject<eng::Unit> onClickSbj;
    eng::Subject<eng::Unit> onDropItemSbj;
    uint64_t hop_ = 0;
    eng::Vec2 hopHome_;
};

}  // namespace th
