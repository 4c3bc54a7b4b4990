/*
 * Loads sprite definitions from JSON into a table keyed by name, refusing input it does not
 * recognise. loadContent picks the files and their order, loadFile reads one, and loadText checks
 * it and merges its sprites. Errors travel back as text, with "" for success, and the first one
 * ends the load. Since later files replace sprites of the same name, the load order decides which
 * definition is kept.
 */
#include "engine/ui/sprite_table.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace eng {

namespace {
// The first key of `v` not in `known`, or "".
std::string unknownKey(const nlohmann::json& v, std::initializer_list<const char*> known) {
    for (auto& [k, _] : v.items()) {
        bool ok = false;
        for (auto* n : known) ok |= k == n;
        if (!ok) return k;
    }
    return "";
}
}  // namespace

// The path is passed on as the origin, so messages from loadText begin with the file's name.
std::string SpriteTable::loadFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) return path + ": cannot read the sprite table";
    std::stringstream ss;
    ss << in.rdbuf();
    return loadText(ss.str(), path);
}

std::string SpriteTable::loadText(const std::string& text, const std::string& origin) {
    using nlohmann::json;
    json doc = json::parse(text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) return origin + ": not a JSON object of sprites";
    // Sprites are gathered here first, so an error anywhere in the text leaves sprites_ unchanged.
    std::map<std::string, Sprite> out;
    for (auto& [name, v] : doc.items()) {
        std::string where = origin + ": sprite \"" + name + "\"";
        if (!v.is_object()) return where + ": expected an object";
        // Without this check a misspelt optional key would quietly leave its default in place.
        if (auto k = unknownKey(v, {"size", "label", "shapes"}); !k.empty())
            return where + ": unknown key \"" + k + "\" (expected size, label, shapes)";
        Sprite s;
        s.name = name;
        // Optional: a sprite without it keeps the default 100x100.
        if (v.contains("size")) {
            auto& sz = v["size"];
            if (!sz.is_array() || sz.size() != 2 || !sz[0].is_number() || !sz[1].is_number())
                return where + ": size must be [w, h]";
            s.pixelSize = {sz[0].get<float>(), sz[1].get<float>()};
        }
        if (v.contains("label")) {
            if (!v["label"].is_object()) return where + ": label must be an object of language -> text";
            // Language codes are not checked against a list; each key is stored as given.
            for (auto& [lang, t] : v["label"].items()) {
                if (!t.is_string()) return where + ": label." + lang + " must be a string";
                s.label[lang] = t.get<std::string>();
            }
        }
        // The list is required but may be empty, which gives a sprite that has no shapes.
        if (!v.contains("shapes") || !v["shapes"].is_array()) return where + ": expected a list \"shapes\"";
        for (size_t i = 0; i < v["shapes"].size(); ++i) {
            auto& sh = v["shapes"][i];
            // Messages build up from the outside in, for example: sprites.json: sprite "cup":
            // shapes[2]: box must be numbers.
            std::string at = where + ": shapes[" + std::to_string(i) + "]";
            if (!sh.is_object()) return at + ": expected an object";
            if (auto k = unknownKey(sh, {"kind", "box", "color", "rot", "radius"}); !k.empty())
                return at + ": unknown key \"" + k + "\" (expected kind, box, color, rot, radius)";
            SpriteShape shape;
            if (sh.contains("kind")) {
                if (!sh["kind"].is_string()) return at + ": kind must be a string";
                shape.kind = sh["kind"].get<std::string>();
                if (shape.kind != "rect" && shape.kind != "round" && shape.kind != "ellipse" &&
                    shape.kind != "triangle" && shape.kind != "line")
                    return at + ": kind must be rect, round, ellipse, triangle or line";
            }
            // The one required key of a shape; the others fall back to SpriteShape's defaults.
            if (!sh.contains("box") || !sh["box"].is_array() || sh["box"].size() != 4)
                return at + ": box must be [x, y, w, h]";
            for (auto& n : sh["box"])
                if (!n.is_number()) return at + ": box must be numbers";
            shape.box = {sh["box"][0].get<float>(), sh["box"][1].get<float>(), sh["box"][2].get<float>(),
                         sh["box"][3].get<float>()};
            // The order matters: get<std::string>() would throw on a value that is not a string,
            // so is_string comes first. Color::parse fills in shape.color.
            if (sh.contains("color") &&
                (!sh["color"].is_string() || !Color::parse(sh["color"].get<std::string>(), shape.color)))
                return at + ": color must be \"#rrggbb\" or \"#rrggbbaa\"";
            if (sh.contains("rot")) {
                if (!sh["rot"].is_number()) return at + ": rot must be a number";
                shape.rotation = sh["rot"].get<float>();
            }
            if (sh.contains("radius")) {
                if (!sh["radius"].is_number()) return at + ": radius must be a number";
                shape.radius = sh["radius"].get<float>();
            }
            s.shapes.push_back(shape);
        }
        out[name] = std::move(s);
    }
    // A sprite of the same name is replaced whole, not field by field. It is assigned in place, so
    // pointers from find() stay valid and show the new content.
    for (auto& [k, v] : out) sprites_[k] = std::move(v);
    return "";
}

std::string SpriteTable::loadContent(const std::string& contentDir) {
    namespace fs = std::filesystem;
    std::vector<std::string> files;
    // With an error code passed in, a missing sprites folder yields an empty loop instead of an
    // exception.
    std::error_code ec;
    for (auto& e : fs::directory_iterator(contentDir + "/sprites", ec))
        if (e.path().extension() == ".json") files.push_back(e.path().string());
    // Directory order is unspecified; sorting makes the result repeatable, with b.json overriding
    // a.json.
    std::sort(files.begin(), files.end());
    // Inserted after the sort so that it loads first and files in the folder can override it.
    if (fs::exists(contentDir + "/sprites.json")) files.insert(files.begin(), contentDir + "/sprites.json");
    for (auto& f : files)
        if (std::string error = loadFile(f); !error.empty()) return error;
    return "";
}

const Sprite* SpriteTable::find(const std::string& name) const {
    // A lookup with find, unlike operator[], adds no empty entry for an unknown name.
    auto it = sprites_.find(name);
    return it == sprites_.end() ? nullptr : &it->second;
}

}  // namespace eng
