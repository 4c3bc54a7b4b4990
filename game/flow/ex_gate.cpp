/*
 * Decides whether a stage may start under a numbering scheme, which notice a refusal shows, and
 * how the stage is labelled. Progress is asked for through the caller's function, so no state is
 * kept here.
 */
#include "game/flow/ex_gate.h"

namespace th {

namespace {

ExGate gate(int needs, ExNotice notice, const std::function<bool(int)>& complete) {
    ExGate g;
    g.needsComplete = needs;
    g.allowed = complete(needs);
    g.notice = g.allowed ? ExNotice::None : notice;
    return g;
}

}  // namespace

// The tests run upward, so each block is bounded by the one before: under EX204060, stage 45 needs
// complete(40) and is refused with SX.
ExGate exGateFor(ExType scheme, int stageID, const std::function<bool(int)>& complete) {
    switch (scheme) {
        case ExType::None: return {};
        case ExType::EX20:
            if (stageID < 20) return {};
            return gate(20, ExNotice::EX, complete);
        case ExType::EX204060:
            if (stageID < 20) return {};
            if (stageID < 40) return gate(20, ExNotice::EX, complete);
            if (stageID < 60) return gate(40, ExNotice::SX, complete);
            return gate(60, ExNotice::ZX, complete);
    }
    // An unknown scheme starts nothing.
    ExGate refused;
    refused.allowed = false;
    return refused;
}

const char* exNoticeName(ExNotice notice) {
    switch (notice) {
        case ExNotice::EX: return "exAlertPanel";
        case ExNotice::SX: return "sxAlertPanel";
        case ExNotice::ZX: return "zxAlertPanel";
        case ExNotice::None: break;
    }
    return "";
}

ExLabel exLabelFor(ExType scheme, int index) {
    static const char* const kNames[] = {"EX", "SX", "ZX"};
    int a = index + 1;
    int block = -1;  // 0 EX, 1 SX, 2 ZX
    if (scheme == ExType::EX20 && index >= 20) block = 0;
    if (scheme == ExType::EX204060 && index >= 20) block = index < 40 ? 0 : index < 60 ? 1 : 2;
    if (block < 0) return {std::to_string(a), false};
    // Numbering restarts in each block: index 45 gives 46 - 40, "SX6", under EX204060, but 46 -
    // 20, "EX26", under EX20.
    return {kNames[block] + std::to_string(a - 20 * (block + 1)), true};
}

}  // namespace th
