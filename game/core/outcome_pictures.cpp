/*
 * Captures the stage's object as a picture, stores it as text in the platform cache and rebuilds
 * it on request. Writer and reader share one key function, so the reader's stageName must equal
 * the name of the stage's game object.
 */
#include "game/core/outcome_pictures.h"

#include "engine/platform/platform.h"
#include "engine/scene/world.h"
#include "game/core/stage_base.h"

namespace th {

// A stage named "Foo" with ending 2 gives "outcome-Foo-2"; with kClearOutcome it gives
// "outcome-Foo-clear".
std::string outcomePictureKey(const std::string& stageName, int ending) {
    return "outcome-" + stageName + "-" + (ending == kClearOutcome ? std::string("clear") : std::to_string(ending));
}

void keepOutcomePicture(StageBase& stage, int ending) {
    eng::World& w = stage.world();
    eng::Picture p = eng::capturePicture(w, stage.gameObject());
    w.platform().writeCache(outcomePictureKey(stage.gameObject()->name(), ending), eng::pictureToText(p));
}

std::shared_ptr<const eng::Picture> outcomePicture(eng::World& w, const std::string& stageName, int ending) {
    std::string text;
    if (!w.platform().readCache(outcomePictureKey(stageName, ending), text)) return nullptr;
    auto p = std::make_shared<eng::Picture>();
    // Text that cannot be parsed gives null just like a cache miss, so callers have one case to
    // handle.
    if (!eng::pictureFromText(text, w.sprites(), *p)) return nullptr;
    return p;
}

}  // namespace th
