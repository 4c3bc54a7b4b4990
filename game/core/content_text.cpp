/*
 * Fetches the whole text of a content file, from the loader's readFile hook when one is set and
 * otherwise from disk under the content root.
 */
#include "game/core/content_text.h"

#include <fstream>
#include <sstream>

#include "engine/scene/scene_loader.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"

namespace th {

bool readContentText(eng::World& w, const std::string& path, std::string& out) {
    auto* loader = w.scenes().loader();
    if (!loader) return false;
    if (loader->readFile) return loader->readFile(path, out);
    // Binary mode keeps the bytes as stored, without newline translation.
    std::ifstream in(loader->contentRoot() + "/" + path, std::ios::binary);
    if (!in) return false;
    std::stringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

}  // namespace th
