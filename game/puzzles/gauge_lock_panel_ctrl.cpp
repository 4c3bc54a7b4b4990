/*
 * Runs a lock made of three gauges described by one list of pointers into the component's own
 * fields. start gives each gauge an observable level; a tap changes that level, a subscriber
 * redraws the fill, and JudgeUnlock compares all levels with their answers. When they all match,
 * the base class's open takes over. The int fields mirror the observables, so the scene-visible
 * levels stay current.
 */
#include "game/puzzles/gauge_lock_panel_ctrl.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(GaugeLockPanelCtrl)
void GaugeLockPanelCtrl::describe(eng::TypeBuilder<GaugeLockPanelCtrl>& t) {
    t.field("circleButton", &GaugeLockPanelCtrl::circleButton, "raises the circle gauge");
    t.field("triangleButton", &GaugeLockPanelCtrl::triangleButton, "raises the triangle gauge");
    t.field("squareButton", &GaugeLockPanelCtrl::squareButton, "raises the square gauge");
    t.field("_circleGauge", &GaugeLockPanelCtrl::_circleGauge, "the circle gauge; its fill shows the level");
    t.field("_triangleGauge", &GaugeLockPanelCtrl::_triangleGauge, "the triangle gauge; its fill shows the level");
    t.field("_squareGauge", &GaugeLockPanelCtrl::_squareGauge, "the square gauge; its fill shows the level");
    t.field("_circleNum", &GaugeLockPanelCtrl::_circleNum, "the circle gauge's level, 0 to separateNum");
    t.field("_triangleNum", &GaugeLockPanelCtrl::_triangleNum, "the triangle gauge's level, 0 to separateNum");
    t.field("_squareNum", &GaugeLockPanelCtrl::_squareNum, "the square gauge's level, 0 to separateNum");
    t.field("_circlePassNum", &GaugeLockPanelCtrl::_circlePassNum, "the circle gauge's answer level");
    t.field("_trianglePassNum", &GaugeLockPanelCtrl::_trianglePassNum, "the triangle gauge's answer level");
    t.field("_squarePassNum", &GaugeLockPanelCtrl::_squarePassNum, "the square gauge's answer level");
    t.field("separateNum", &GaugeLockPanelCtrl::separateNum, "segments of a gauge");
    t.method("JudgeUnlock", &GaugeLockPanelCtrl::JudgeUnlock);
}

std::vector<GaugeLockPanelCtrl::Gauge> GaugeLockPanelCtrl::gaugeFields() {
    return {{&circleButton, &_circleGauge, &_circleNum, &_circlePassNum, nullptr},
            {&triangleButton, &_triangleGauge, &_triangleNum, &_trianglePassNum, nullptr},
            {&squareButton, &_squareGauge, &_squareNum, &_squarePassNum, nullptr}};
}

std::vector<eng::Button*> GaugeLockPanelCtrl::lockButtons() {
    std::vector<eng::Button*> out;
    // Reads the list that start or JudgeUnlock has built; before either has run, the result is
    // empty.
    for (Gauge& g : gauges_) out.push_back(g.button->get());
    return out;
}

void GaugeLockPanelCtrl::start() {
    bindClose();
    gauges_ = gaugeFields();
    // The click handler keeps the index and looks the gauge up at each tap, so it holds no
    // reference into the vector. The fill pointer can be captured directly, since it points to a
    // field of this component.
    for (size_t i = 0; i < gauges_.size(); ++i) {
        Gauge& g = gauges_[i];
        g.value = std::make_shared<eng::ObservableValue<int>>(*g.level);
        if (auto* b = g.button->get()) b->onClick().subscribe(this, [this, i](const eng::Unit&) { press(gauges_[i]); });
        g.value->subscribe(this, [this, fill = g.fill](const int& v) {
            // The cast avoids integer division: level 3 of 4 gives 0.75 instead of 0. With no
            // segments the gauge is drawn empty.
            if (auto* img = fill->get()) img->fillAmount = separateNum > 0 ? static_cast<float>(v) / separateNum : 0;
        });
    }
}

void GaugeLockPanelCtrl::press(Gauge& g) {
    kit::playSE("setitem");
    // Empty counts as a level, so 4 segments give 5 levels, 0 to 4. The lower bound of 1 keeps the
    // modulo below from dividing by zero.
    int span = separateNum + 1 > 0 ? separateNum + 1 : 1;
    // Level 4 of 4 goes to 5 % 5 = 0. The second modulo handles a negative start: -3 gives -2 % 5
    // = -2, then 3.
    int next = ((g.value->get() + 1) % span + span) % span;
    *g.level = next;
    // The observable has to be set before the check, because JudgeUnlock reads it in preference to
    // the field.
    g.value->set(next);
    JudgeUnlock();
}

void GaugeLockPanelCtrl::JudgeUnlock() {
    if (unlocked()) return;
    // An empty list would pass the loop below without a comparison and open the lock. Gauges built
    // here have no observable yet, so their levels come from the scene fields; start later
    // replaces the list.
    if (gauges_.empty()) gauges_ = gaugeFields();  // called before the panel was first shown
    for (Gauge& g : gauges_) {
        int level = g.value ? g.value->get() : *g.level;
        if (level != *g.pass) return;
    }
    open();
}

}  // namespace th
