#pragma once
// One hint of the catalogue: the stage (scene position), its number within the stage, the text in
// three languages (Chinese also in Traditional characters), and whether it has been read in this run.
#include <string>

namespace th {

struct HintData {
    int stage = -1;
    int hint = -1;
    std::string ja, en, zh;
    std::string zhHant;  // Traditional Chinese; empty: the zh text is shown
    bool isSet = false;
    bool isWatched = false;

    HintData() = default;
    HintData(int stage_, int hint_, std::string ja_, std::string en_, std::string zh_)
        : stage(stage_), hint(hint_), ja(std::move(ja_)), en(std::move(en_)), zh(std::move(zh_)), isSet(true) {}
    void setWatchedFlag() { isWatched = true; }
};

}  // namespace th
