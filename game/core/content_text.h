#pragma once
// Reads a data file of the content folder (hints.json, endings.json) through the scene loader, so
// tests that serve content from memory serve these too.
#include <string>

namespace eng {
class World;
}

namespace th {

bool readContentText(eng::World& w, const std::string& path, std::string& out);

}  // namespace th
