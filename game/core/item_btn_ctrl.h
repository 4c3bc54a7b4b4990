#pragma once
// One item-bar slot: shows its item and turns the finger's tap, drag and drop into streams the
// stage controller listens to.
#include <optional>
#include <string>

#include "engine/streams/stream.h"
#include "engine/ui/pointer.h"
#include "engine/ui/widgets.h"
#include "game/core/item.h"

namespace th {

class ItemBtnCtrl : public eng::Component,
                    public eng::IPointerClickHandler,
                    public eng::IBeginDragHandler,
                    public eng::IDragHandler,
                    public eng::IEndDragHandler,
                    public eng::IDropHandler {
    ENG_TYPE(ItemBtnCtrl, eng::Component)
public:
    std::string itemName;  // scene label, no behaviour
    eng::Ref<eng::Image> itemImg;
    std::optional<Item> thisItem;
    eng::ObjRef selectedMark;  // highlight shown while the slot's item is chosen for tap-then-tap

    eng::Observable<eng::Unit> OnClick() const { return onClickSbj.asObservable(); }
    eng::Observable<eng::Vec2> OnBeginDragItem() const { return onBeginDragSbj.asObservable(); }
    eng::Observable<eng::Vec2> OnDragItem() const { return onDragSbj.asObservable(); }
    eng::Observable<eng::Unit> OnEndDragItem() const { return onEndDragSbj.asObservable(); }
    eng::Observable<eng::Unit> OnDropItem() const { return onDropSbj.asObservable(); }

    void setItemBtn(const Item& item);
    void initItemBtn();
    bool hasItem() const { return thisItem.has_value(); }
    void setSelected(bool on);
    bool selected() const { return isSelected; }

    void onPointerClick(const eng::PointerEvent& e) override;
    void onBeginDrag(const eng::PointerEvent& e) override;
    void onDrag(const eng::PointerEvent& e) override;
    void onEndDrag(const eng::PointerEvent& e) override;
    void onDrop(const eng::PointerEvent& e) override;

private:
    void setImgColor(eng::Color c);
    bool isSelected = false;
    eng::Subject<eng::Unit> onClickSbj;
    eng::Subject<eng::Vec2> onBeginDragSbj, onDragSbj;
    eng::Subject<eng::Unit> onEndDragSbj, onDropSbj;
};

}  // namespace th
