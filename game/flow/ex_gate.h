#pragma once
// The extra-block gate: whether a play position may be started under an extra-stage scheme, and
// which notice answers a refusal; and the select-button labels of the schemes.
#include <functional>
#include <optional>
#include <string>

#include "game/core/ex_type.h"

namespace th {

// The notices, as `SystemUIManager.ShowExAlertPanel` numbers them.
enum class ExNotice { None = -1, EX = 0, SX = 1, ZX = 2 };

struct ExGate {
    bool allowed = true;
    ExNotice notice = ExNotice::None;
    int needsComplete = 0;  // positions 0 .. needsComplete-1 must be complete
};

// `complete(n)` tells whether positions 0 .. n-1 are all complete.
ExGate exGateFor(ExType scheme, int stageID, const std::function<bool(int)>& complete);
const char* exNoticeName(ExNotice notice);  // "exAlertPanel", "sxAlertPanel", "zxAlertPanel"

// The label of the select button at `index` under `scheme`, or none to leave the scene's label.
struct ExLabel {
    std::string text;
    bool extra = false;  // an extra-block label (drawn smaller)
};
ExLabel exLabelFor(ExType scheme, int index);

}  // namespace th
