#pragma once
// Reads scene and prefab files and compiles them into templates, checking everything first.
//
// A scene file:   {"scene": "Main", "animations": {...}, "objects": [object, ...]}
// A prefab file:  {"prefab": "boy", "animations": {...}, "object": object}   (content/prefabs/boy.json)
// An include:     {"animations": {...}, "object": object}  (under content/scenes/, named by its path)
// An object:
//   {"name": "Boy", "active": true, "sort": 0,
//    "prefab": "boy" | "include": "stages/renga.json",        (the object comes from that file)
//    "box": [x, y, w, h],     (placed by its top-left corner: rect anchor [0, 0], pivot [0, 0], pos, size)
//    "rect": {"anchorMin": [x,y], "anchorMax": [x,y], "pivot": [x,y], "pos": [x,y], "size": [w,h],
//             "scale": [x,y] | n, "rot": deg, "fill": true},
//    "look": {"shape": "round", "color": "#rrggbb", "sprite": "item7", "radius": n, "outline": "#..",
//             "outlineWidth": n, "raycast": bool,   (on a label with no shape, colour or sprite:
//                                                     the text's own, no box is drawn under it)
//             "label": {"en": "...", "ja": "...", "zh": "...", "zh-Hant": "..."},  (zh: Simplified
//                      Chinese, zh-Hant: Traditional)   "fontSize": n, "textColor": "#..",
//             "align": "left", "bold": true},
//    "components": [{"type": "Button", "onClick": [...]}, ...],
//    "children": [object, ...],
//    "overrides": {"child/path": {partial object}}}            (only with prefab or include)
// References are paths relative to the root object of the file they are written in ("" is that
// root itself); a path that
// starts with "/" is taken from the scene's roots.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/json_source.h"
#include "engine/scene/scene_template.h"

namespace eng {

class SpriteTable;
struct TypeInfo;

struct SceneError {
    std::string file;
    SourcePos pos;
    std::string pointer;   // JSON path inside the file
    std::string expected;  // what was wanted there
    std::string text() const;
};

// Checks an animation event further than its method and argument kind (the game knows what its
// numbers mean): `types` are the component types on the animator's object. Returns "" when the
// event is fine, else what was expected of its argument.
struct AnimEvent;
using EventCheckHook = std::function<std::string(const std::vector<const TypeInfo*>& types, const AnimEvent& e)>;

// Turns a look's label into components: the engine makes a Text; the game adds its translations.
using LabelHook = std::function<void(const nlohmann::json& label, nlohmann::json& components)>;

class SceneLoader {
public:
    static constexpr int kMaxObjectDepth = 48;
    static constexpr int kMaxJsonDepth = 200;

    explicit SceneLoader(std::string contentRoot) : root_(std::move(contentRoot)) {}
    const std::string& contentRoot() const { return root_; }
    void setSprites(const SpriteTable* s) { sprites_ = s; }
    void setLabelHook(LabelHook h) { labelHook_ = std::move(h); }
    void setEventCheck(EventCheckHook h) { eventCheck_ = std::move(h); }

    // Compiles content/scenes/<name>.json (cached). On failure returns null and fills `errors`.
    std::shared_ptr<const SceneTemplate> compileScene(const std::string& name, std::vector<SceneError>& errors);
    // Compiles a prefab file as a one-root template (cached).
    std::shared_ptr<const SceneTemplate> compilePrefab(const std::string& name, std::vector<SceneError>& errors);
    // Compiles an object file under content/scenes/ (a stage file: {"animations", "object"}) on its
    // own, as a scene holding only that object; for files no scene reaches. Not cached.
    std::shared_ptr<const SceneTemplate> compileInclude(const std::string& relPath, std::vector<SceneError>& errors);
    // Whether a compile has read the file (path relative to the content folder).
    bool hasRead(const std::string& relPath) const { return files_.count(relPath) != 0; }
    // Compiles scene text given directly (tests, fuzzing); not cached.
    std::shared_ptr<const SceneTemplate> compileText(const std::string& text, const std::string& fileName,
                                                     std::vector<SceneError>& errors);
    // Files read from disk so far (parsing happens once per file while the sources are kept).
    int filesParsed() const { return parses_; }
    // Lets go of the parsed files kept for later compiles (their values and position tables are
    // several times the text); compiled templates stay. A later compile reads its files again.
    void releaseSources() { files_.clear(); }
    // Registers the tables parsed text may reach with file reads (tests point it at fixtures).
    std::function<bool(const std::string& path, std::string& out)> readFile;

    struct Impl;  // the compiler of one scene

private:
    friend struct Impl;
    const ParsedJson* parsed(const std::string& path, std::vector<SceneError>& errors);
    std::string root_;
    const SpriteTable* sprites_ = nullptr;
    LabelHook labelHook_;
    EventCheckHook eventCheck_;
    std::map<std::string, std::shared_ptr<ParsedJson>> files_;
    std::map<std::string, std::shared_ptr<const SceneTemplate>> scenes_, prefabs_;
    std::map<std::string, std::string> animationOwners_;  // controller name -> file defining it
    int parses_ = 0;
};

}  // namespace eng
