/*
 * Drives one placeholder showing from play to close: play stores two callbacks, activates the
 * panel and starts the countdown routine on the scheduler. A countdown that runs out calls the
 * first callback and leaves the panel open; close stops the routine, hides the panel and calls the
 * second. An early close therefore drops the report of the countdown's end.
 */
#include "game/services/ads/ad_placeholder_panel.h"

#include <cmath>

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"

namespace th {

ENG_REGISTER(AdPlaceholderPanel)
void AdPlaceholderPanel::describe(eng::TypeBuilder<AdPlaceholderPanel>& t) {
    t.field("countdownText", &AdPlaceholderPanel::countdownText, "seconds left of the placeholder");
    t.field("closeBtn", &AdPlaceholderPanel::closeBtn, "closes the placeholder (early: no reward)");
    t.method("close", &AdPlaceholderPanel::close);
}

void AdPlaceholderPanel::start() {
    // Both play and the engine call this; a second subscription would call close twice a click.
    if (bound_) return;
    bound_ = true;
    if (auto* b = closeBtn.get()) b->onClick().subscribe(this, [this](const eng::Unit&) { close(); });
}

void AdPlaceholderPanel::play(double seconds, std::function<void()> onCountdownEnd, std::function<void()> onClose) {
    onEnd_ = std::move(onCountdownEnd);
    onClose_ = std::move(onClose);
    done_ = false;
    gameObject()->setActive(true);
    start();  // a panel shown for the first time binds its button at once
    routine_ = world().scheduler().start(this, countdown(seconds));
}

eng::Routine AdPlaceholderPanel::countdown(double seconds) {
    double left = seconds;
    // With 2.5 seconds the text reads 3, 2, 1 with waits of 1, 1 and 0.5, then 0; zero or less
    // goes straight to 0.
    while (left > 0) {
        setCountdown(std::to_string(static_cast<int>(std::ceil(left))));
        double step = left >= 1 ? 1.0 : left;
        co_await eng::WaitSeconds{static_cast<float>(step)};
        left -= step;
    }
    setCountdown("0");
    done_ = true;
    if (auto end = std::move(onEnd_)) end();
}

void AdPlaceholderPanel::setCountdown(const std::string& s) {
    if (auto* t = countdownText.get()) t->text = s;
}

void AdPlaceholderPanel::close() {
    // A second close finds the panel inactive and returns, so one showing reports one close.
    if (!gameObject()->activeSelf()) return;
    if (routine_) world().scheduler().stop(routine_);
    routine_ = 0;
    onEnd_ = nullptr;
    gameObject()->setActive(false);
    if (auto closed = std::move(onClose_)) closed();
}

}  // namespace th
