#pragma once
// Small shared steps of the result panels: the button sound, the ad facade's rectangle, and
// binding a button to an action.
#include <functional>

#include "engine/ui/widgets.h"

namespace th {

void hideRectangleAd();
void showRectangleAd();
// Binds a tap on `btn` to: play "btn", run `action`, then hide the rectangle ad.
void bindResultButton(eng::Component* owner, const eng::Ref<eng::Button>& btn, std::function<void()> action);
// Plays an appearance clip on the panel's animator (its events call showAd and friends).
void playAppear(eng::Component* panel, const char* state);

}  // namespace th
