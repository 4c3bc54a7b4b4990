#pragma once
// Rewrites a scene, prefab or include file into the shortest text with the same meaning, before it
// is laid out:
//   - an object placed by its top-left corner (rect anchor [0, 0], pivot [0, 0], pos, size) gets
//     "box": [x, y, w, h] instead;
//   - on an object that is not layered over another (no prefab or include, not an override), a
//     property equal to the loader's default is left out (active true, sort 0, rect pos [0, 0],
//     pivot and anchors [0.5, 0.5], size [100, 100], scale 1, rot 0, fill false);
//   - the self-naming "include" key at the top of an included file goes (a file is named by its path).
// Files of any other kind are left as they are.
#include <nlohmann/json.hpp>

namespace fmt_content {

void shortenScene(nlohmann::ordered_json& doc);

}  // namespace fmt_content
