/*
 * Rewrites a parsed content document in place. shortenScene picks the root objects, the one under
 * "object" or those listed under "objects" of a scene, and shortenObject walks down from each
 * through children and overrides. What may be shortened hangs on the layered flag: where an object
 * lies over another's values, a missing key means the value below, so a box is written only from a
 * complete placement and defaults stay written out.
 */
#include "apps/format/scene_shorthand.h"

namespace fmt_content {
namespace {

using Json = nlohmann::ordered_json;

// Both sides compare as doubles, so 0 and 0.0 match alike, and the match is exact.
bool isPair(const Json& v, double x, double y) {
    return v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number() && v[0].get<double>() == x &&
           v[1].get<double>() == y;
}
bool isNumberPair(const Json& v) { return v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number(); }

// Replaces a top-left rect placement with a box. `layered`: the object goes over another one's
// values, so a key it leaves out is not the default but whatever is below.
void useBox(Json& obj, bool layered) {
    if (obj.contains("box") || !obj.contains("rect") || !obj["rect"].is_object()) return;
    Json& rect = obj["rect"];
    if (rect.contains("fill")) return;
    // The corner may be given as anchor alone or as both anchorMin and anchorMax. An anchor next
    // to either of the two is left as written.
    bool topLeftAnchor = rect.contains("anchor") ? isPair(rect["anchor"], 0, 0) && !rect.contains("anchorMin") &&
                                                       !rect.contains("anchorMax")
                                                 : rect.contains("anchorMin") && rect.contains("anchorMax") &&
                                                       isPair(rect["anchorMin"], 0, 0) && isPair(rect["anchorMax"], 0, 0);
    if (!topLeftAnchor || !rect.contains("pivot") || !isPair(rect["pivot"], 0, 0)) return;
    if (layered && (!rect.contains("pos") || !rect.contains("size"))) return;
    // Unlayered objects may lack either key: pos [10, 20] alone makes the box [10, 20, 100, 100].
    Json pos = rect.contains("pos") ? rect["pos"] : Json::array({0, 0});
    Json size = rect.contains("size") ? rect["size"] : Json::array({100, 100});
    if (!isNumberPair(pos) || !isNumberPair(size)) return;
    // pos and size are copies, so their keys can go before the box is built from them.
    for (const char* k : {"anchor", "anchorMin", "anchorMax", "pivot", "pos", "size"}) rect.erase(k);
    obj["box"] = Json::array({pos[0], pos[1], size[0], size[1]});
    if (rect.empty()) obj.erase("rect");
}

void dropDefaults(Json& obj) {
    if (obj.contains("active") && obj["active"] == true) obj.erase("active");
    if (obj.contains("sort") && obj["sort"].is_number_integer() && obj["sort"] == 0) obj.erase("sort");
    if (!obj.contains("rect") || !obj["rect"].is_object()) return;
    Json& rect = obj["rect"];
    if (rect.contains("fill") && rect["fill"] == false) rect.erase("fill");
    bool fill = rect.contains("fill");
    auto drop = [&](const char* key, bool isDefault) {
        if (rect.contains(key) && isDefault) rect.erase(key);
    };
    // A missing key reads as null here, which isPair refuses.
    drop("pos", isPair(rect.value("pos", Json()), 0, 0));
    drop("pivot", isPair(rect.value("pivot", Json()), 0.5, 0.5));
    drop("rot", rect.contains("rot") && rect["rot"].is_number() && rect["rot"].get<double>() == 0);
    drop("scale", rect.contains("scale") && ((rect["scale"].is_number() && rect["scale"].get<double>() == 1) ||
                                             isPair(rect["scale"], 1, 1)));
    if (!fill) {
        // Fill sets the anchors and the size first; a written anchor or size then wins over it.
        drop("size", isPair(rect.value("size", Json()), 100, 100));
        // With both spellings present, dropping one could change which of them holds, so all are
        // kept.
        bool both = rect.contains("anchor") && (rect.contains("anchorMin") || rect.contains("anchorMax"));
        if (!both) {
            drop("anchor", isPair(rect.value("anchor", Json()), 0.5, 0.5));
            drop("anchorMin", isPair(rect.value("anchorMin", Json()), 0.5, 0.5));
            drop("anchorMax", isPair(rect.value("anchorMax", Json()), 0.5, 0.5));
        }
    }
    if (rect.empty()) obj.erase("rect");
}

void shortenObject(Json& obj, bool layered);

// Listed children are objects of their own, so they start unlayered even under a layered parent or
// an override; a prefab or include on the child itself changes that in shortenObject.
void shortenChildren(Json& obj) {
    if (obj.contains("children") && obj["children"].is_array())
        for (auto& child : obj["children"]) shortenObject(child, false);
}

void shortenObject(Json& obj, bool layered) {
    if (!obj.is_object()) return;
    layered = layered || obj.contains("prefab") || obj.contains("include");
    useBox(obj, layered);
    if (!layered) dropDefaults(obj);
    shortenChildren(obj);
    if (obj.contains("overrides") && obj["overrides"].is_object())
        for (auto& [path, part] : obj["overrides"].items()) {
            if (!part.is_object()) continue;
            // Only the box is tried on an override's own keys: dropping an active of true would
            // let a false in the prefab show through.
            useBox(part, true);
            shortenChildren(part);
        }
}

}  // namespace

void shortenScene(Json& doc) {
    if (!doc.is_object()) return;
    if (doc.contains("object")) {
        if (doc.contains("include") && doc["include"].is_string()) doc.erase("include");
        shortenObject(doc["object"], false);
    } else if (doc.contains("scene") && doc.contains("objects") && doc["objects"].is_array()) {
        for (auto& obj : doc["objects"]) shortenObject(obj, false);
    }
}

}  // namespace fmt_content
