#pragma once
// Reads the hint catalogue (content/hints.json): {"hints": [{"stage", "hint", "ja", "en", "zh", "zh-Hant"}, ...]}
// in order of stage and hint number. Bad records are reported (with line and column) and left out;
// a missing or broken file gives an empty catalogue with a message.
#include <string>
#include <vector>

#include "game/services/hint_data.h"

namespace th {

struct HintCatalogueResult {
    std::vector<HintData> hints;
    std::vector<std::string> problems;
};

HintCatalogueResult parseHintCatalogue(const std::string& text);

// The catalogue in the file at `path`, read and parsed once per process (again only when the file's
// size or time changes), so a fresh game in the same process does not parse it again. False when the
// file cannot be read.
bool hintCatalogueFile(const std::string& path, HintCatalogueResult& out);

}  // namespace th
