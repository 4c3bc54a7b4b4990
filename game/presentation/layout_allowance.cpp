/*
 * Registers a component that carries rule names and a reason as plain text, and supplies the fixed
 * set of rule names.
 */
#include "game/presentation/layout_allowance.h"

#include "engine/scene/type_builder.h"

namespace th {

ENG_REGISTER(LayoutAllowance)
void LayoutAllowance::describe(eng::TypeBuilder<LayoutAllowance>& t) {
    t.field("rules", &LayoutAllowance::rules,
            "layout rules allowed here, space-separated: overflow clipped glyphs contrast size canvas translation");
    t.field("reason", &LayoutAllowance::reason, "why the object breaks them on purpose");
}

const std::set<std::string>& LayoutAllowance::known() {
    // Built on the first call and kept until the program ends, so callers may hold the returned
    // reference.
    static const std::set<std::string> names = {"overflow", "clipped", "glyphs", "contrast", "size", "canvas",
                                                "translation"};
    return names;
}

}  // namespace th
