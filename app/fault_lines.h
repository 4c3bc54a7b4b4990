#pragma once
// Log lines that read like faults: "cannot", "missing", "no receiver", "does not exist", ...
#include <string>

namespace app {

bool looksLikeFault(const std::string& line);

}  // namespace app
