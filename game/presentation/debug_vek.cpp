/*
 * Edits the saved progress directly in the preference store and shows the last played position.
 * Each edit first asks allowed(), then writes its keys and saves at once. The display is refreshed
 * on start, on enable and after a wipe, and needs no debug run since it only reads.
 */
#include "game/presentation/debug_vek.h"

#include "engine/scene/type_builder.h"
#include "engine/scene/world.h"
#include "engine/store/pref_store.h"
#include "game/core/progress_keys.h"
#include "game/presentation/debug_only.h"

namespace th {

ENG_REGISTER(VekDebug)
void VekDebug::describe(eng::TypeBuilder<VekDebug>& t) {
    t.field("PrePlayText", &VekDebug::PrePlayText, "shows the position played last");
    t.method("CanPlayAllStages", &VekDebug::CanPlayAllStages);
    t.method("DelAll", &VekDebug::DelAll);
    t.method("Complete19Stages", &VekDebug::Complete19Stages);
    t.method("Complete39Stages", &VekDebug::Complete39Stages);
    t.method("Complete59Stages", &VekDebug::Complete59Stages);
    t.method("SetPrePlayText", &VekDebug::SetPrePlayText);
}

void VekDebug::awake() {
    if (VekDebug* live = instance_.get(); live && live != this) {
        world().destroy(gameObject());
        return;
    }
    instance_.set(this);
}

void VekDebug::start() { SetPrePlayText(); }
void VekDebug::onEnable() { SetPrePlayText(); }

// Refuses outside a debug run, whatever the scene binds.
bool VekDebug::allowed() {
    if (debugToolsOn(world())) return true;
    world().log("VekDebug: the debug tools are off");
    return false;
}

void VekDebug::CanPlayAllStages() {
    if (!allowed()) return;
    eng::PrefStore& prefs = world().prefs();
    prefs.setInt(kPlayOkStage, 121);
    prefs.setInt(kTutorialDone, 1);
    prefs.save();
}

void VekDebug::DelAll() {
    if (!allowed()) return;
    // Clears the whole store, so settings kept there, such as "SOUND_ON", go along with the
    // progress.
    world().prefs().deleteAll();
    world().prefs().save();
    // Needed after the wipe, or the old number would stay on screen; it now shows 0.
    SetPrePlayText();
}

void VekDebug::completeStages(int count) {
    if (!allowed()) return;
    // Unlocks the stages first, so the positions marked below can also be played.
    CanPlayAllStages();
    eng::PrefStore& prefs = world().prefs();
    // Positions count from 0, so 19 marks 0 to 18. Marks beyond the count are left as they are.
    for (int i = 0; i < count; ++i) {
        prefs.setInt(clearKey(i), 1);
        prefs.setInt(completeKey(i), 1);
    }
    prefs.save();
}

void VekDebug::SetPrePlayText() {
    if (eng::Text* t = PrePlayText.get())
        t->text = "前回のステージ:" + std::to_string(world().prefs().getInt(kPrePlayNum, 0));
}

}  // namespace th
