/*
 * Runs a lock made of digit wheels described by one list of pointers into the component's own
 * fields. start gives each wheel an observable digit; a tap advances it, a subscriber writes it to
 * the display, and JudgeUnlock compares each digit with the number in its answer text. When all
 * match, the base class's open takes over. Derived locks add wheels by overriding wheelFields, and
 * the rest follows from the list.
 */
#include "game/puzzles/pass_lock_panel_ctrl.h"

#include <charconv>
#include <optional>

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "game/kit/kit.h"

namespace th {

ENG_REGISTER(PassLockPanelCtrl)
void PassLockPanelCtrl::describe(eng::TypeBuilder<PassLockPanelCtrl>& t) {
    t.field("circleButton", &PassLockPanelCtrl::circleButton, "advances the circle wheel");
    t.field("triangleButton", &PassLockPanelCtrl::triangleButton, "advances the triangle wheel");
    t.field("squareButton", &PassLockPanelCtrl::squareButton, "advances the square wheel");
    t.field("_circleText", &PassLockPanelCtrl::_circleText, "shows the circle wheel's digit");
    t.field("_triangleText", &PassLockPanelCtrl::_triangleText, "shows the triangle wheel's digit");
    t.field("_squareText", &PassLockPanelCtrl::_squareText, "shows the square wheel's digit");
    t.field("_circleNum", &PassLockPanelCtrl::_circleNum, "the circle wheel's digit, 0 to 9");
    t.field("_triangleNum", &PassLockPanelCtrl::_triangleNum, "the triangle wheel's digit, 0 to 9");
    t.field("_squareNum", &PassLockPanelCtrl::_squareNum, "the square wheel's digit, 0 to 9");
    t.field("_circlePassText", &PassLockPanelCtrl::_circlePassText, "the circle wheel's answer (decimal text)");
    t.field("_trianglePassText", &PassLockPanelCtrl::_trianglePassText, "the triangle wheel's answer (decimal text)");
    t.field("_squarePassText", &PassLockPanelCtrl::_squarePassText, "the square wheel's answer (decimal text)");
    t.method("JudgeUnlock", &PassLockPanelCtrl::JudgeUnlock);
}

std::vector<PassLockPanelCtrl::Wheel> PassLockPanelCtrl::wheelFields() {
    return {{&circleButton, &_circleText, &_circleNum, &_circlePassText, nullptr},
            {&triangleButton, &_triangleText, &_triangleNum, &_trianglePassText, nullptr},
            {&squareButton, &_squareText, &_squareNum, &_squarePassText, nullptr}};
}

std::vector<eng::Button*> PassLockPanelCtrl::lockButtons() {
    std::vector<eng::Button*> out;
    for (Wheel& w : wheels_) out.push_back(w.button->get());
    return out;
}

void PassLockPanelCtrl::start() {
    bindClose();
    // The call is virtual, so a derived lock's extra wheels are set up here too. The list must
    // exist before the loop, whose click handlers look wheels up by index.
    wheels_ = wheelFields();
    for (size_t i = 0; i < wheels_.size(); ++i) {
        Wheel& w = wheels_[i];
        w.value = std::make_shared<eng::ObservableValue<int>>(*w.num);
        if (auto* b = w.button->get()) b->onClick().subscribe(this, [this, i](const eng::Unit&) { press(wheels_[i]); });
        // The text pointer refers to a field of this component rather than to the vector, so it
        // outlives any rebuilding of the list.
        w.value->subscribe(this, [text = w.text](const int& v) {
            if (auto* t = text->get()) t->text = std::to_string(v);
        });
    }
}

void PassLockPanelCtrl::press(Wheel& w) {
    kit::playSE("setitem");
    // Digit 9 goes to 10 % 10 = 0. In C++ the remainder keeps the sign, so a start of -5 gives -4
    // and the next line turns it into 6.
    int next = (w.value->get() + 1) % 10;
    if (next < 0) next += 10;  // a negative starting digit from the scene still lands on 0..9
    *w.num = next;
    // The field and the observable are both updated before the check, which reads the observable
    // once start has made it.
    w.value->set(next);
    JudgeUnlock();
}

namespace {
// The answer as a number: leading zeros and surrounding blanks do not matter.
std::optional<int> parseAnswer(const std::string& s) {
    // Blanks are trimmed by hand because std::from_chars does not skip them. In " 07 " the bounds
    // are 1 and 2, and the result is 7.
    size_t b = s.find_first_not_of(" \t\r\n"), e = s.find_last_not_of(" \t\r\n");
    if (b == std::string::npos) return std::nullopt;
    int v = 0;
    auto [p, ec] = std::from_chars(s.data() + b, s.data() + e + 1, v);
    // The whole trimmed text must be used up: "7a" stops at the letter and is refused, as is a
    // number too large for int. A leading plus sign is refused too.
    if (ec != std::errc() || p != s.data() + e + 1) return std::nullopt;
    return v;
}
}  // namespace

void PassLockPanelCtrl::JudgeUnlock() {
    if (unlocked()) return;
    // An empty list would pass the loop without a comparison and open the lock. Wheels built here
    // have no observable, so their digits come from the scene fields until start replaces the
    // list.
    if (wheels_.empty()) wheels_ = wheelFields();  // called before the panel was first shown
    for (Wheel& w : wheels_) {
        // A missing or unreadable answer keeps the lock shut. Since the first wrong digit ends the
        // check, such an answer is logged only when the wheels before it already match.
        eng::Text* pass = w.pass->get();
        if (!pass) {
            world().log("PassLockPanelCtrl: an answer text is not set");
            return;
        }
        std::optional<int> answer = parseAnswer(pass->text);
        if (!answer) {
            world().log("PassLockPanelCtrl: the answer text " + pass->gameObject()->path() + " is not a number: \"" +
                        pass->text + "\"");
            return;
        }
        int digit = w.value ? w.value->get() : *w.num;
        if (*answer != digit) return;
    }
    open();
}

}  // namespace th
