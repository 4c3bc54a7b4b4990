/*
 * Turns JSON scenes, includes and prefabs into a SceneTemplate, a flat list of object templates
 * with parent indices, or reports SceneErrors that carry file, line and JSON pointer. Pass one
 * expands the documents into nodes, laying use sites and overrides over prefab contents, and keeps
 * with each field value the place where it was written and the node its references start from.
 * Pass two turns look keys into components, compiles the values through the type registry, then
 * checks animators against the finished tree. Both passes share one Impl per compile, which points
 * into parsed JSON without owning it, so those documents must outlive it. Errors are collected
 * rather than thrown, and one error is enough to make the result null. Controllers reach the
 * shared animation library only after a compile without errors.
 */
#include "engine/scene/scene_loader.h"

#include <cctype>
#include <deque>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/anim/animator.h"
#include "engine/scene/field_codec.h"
#include "engine/ui/sprite_table.h"
#include "engine/ui/widgets.h"

namespace eng {

// Gives one line such as "scenes/a.json:3:7: at /objects/0/name: expected an integer". An empty
// pointer means the whole document and is printed as "/".
std::string SceneError::text() const {
    std::string s = file + ":" + std::to_string(pos.line) + ":" + std::to_string(pos.col) + ": ";
    s += "at " + (pointer.empty() ? std::string("/") : pointer) + ": expected " + expected;
    return s;
}

namespace {
// Lies outside the range of node indices, which start at 0. expandPlain also takes -2 as a base,
// so a new special value must differ from both.
constexpr int kSceneRoots = -1;  // references resolved from the scene's roots

// "a prefab", "an include"
std::string withArticle(const std::string& kind) {
    bool vowel = !kind.empty() && std::string("aeiou").find(kind[0]) != std::string::npos;
    return (vowel ? "an " : "a ") + kind;
}
}  // namespace

// The working state of one compile, and the context that field codecs call back into to resolve
// objects, sprites and animations. It is built anew for each compile; what must last longer goes
// into the loader's own maps.
struct SceneLoader::Impl : CompileCtx {
    // A place in a document: an index into `files` and a JSON pointer. The line and column are
    // looked up only when an error is reported.
    struct Src {
        int file = 0;
        std::string ptr;
    };
    // One written value. `v` points into a ParsedJson or into `synthesized` and is not owned.
    // `base` is the node, or kSceneRoots, from which relative object paths in the value resolve,
    // so a prefab's own references stay inside the prefab while those of its user start from the
    // user's base.
    struct FieldSrc {
        const json* v;
        Src src;
        int base;
    };
    // A component as gathered from the layers, before its type has been looked up. The type may
    // still turn out to be unknown.
    struct CompEntry {
        std::string type;
        Src src;
        std::vector<std::pair<std::string, FieldSrc>> fields;  // in order written; later layers replace
        void set(const std::string& name, FieldSrc f) {
            for (auto& [n, old] : fields)
                if (n == name) {
                    // The whole record is replaced, not just the value, so error position and
                    // reference base now belong to the later layer. The field keeps its place in
                    // the order.
                    old = f;
                    return;
                }
            fields.push_back({name, f});
        }
    };
    // An object under construction. Parent and children are indices because `nodes` grows during
    // expansion and may move its elements; a parent of -1 marks a root.
    struct Node {
        std::string name;
        Src src;
        int parent = -1;
        std::vector<int> children;
        bool active = true;
        int sort = 0;
        std::vector<std::pair<std::string, FieldSrc>> rect, look;
        std::vector<CompEntry> comps;
        int depth = 0;
    };
    // A file taking part in the compile. `parsed` is null for the made-up documents of
    // compileInclude and compilePrefab, whose errors therefore carry a default position.
    struct FileRef {
        std::string path;
        const ParsedJson* parsed;
    };

    SceneLoader& loader;
    // The caller's list, not a fresh one. The compile tests whether it is empty, so an error
    // already present on entry also makes the result null.
    std::vector<SceneError>& errors;
    // A prefab used twice is entered twice, with two indices. Compare paths, not indices, to tell
    // whether two places lie in the same file.
    std::vector<FileRef> files;
    std::vector<Node> nodes;
    std::vector<int> roots;
    // Values made during the compile that a FieldSrc points to. It must be a deque: push_back
    // leaves references to existing elements valid, which a vector would not.
    std::deque<json> synthesized;
    std::map<std::string, std::shared_ptr<AnimState>> clips;  // library clips read by this compile
    // Paths of the files being expanded right now, outermost first. openObjectFile searches it to
    // detect a file that contains itself.
    std::vector<std::string> fileStack;
    // Controllers found by this compile, each with the place of its definition. They stay here
    // until compile() has succeeded.
    std::map<std::string, std::pair<std::shared_ptr<AnimController>, Src>> animations;

    // Current field being compiled.
    Src curSrc;
    // Must be set together with curSrc before a field is compiled, since resolveObject starts from
    // it.
    int curBase = kSceneRoots;
    std::vector<int> templateIndex;  // node -> template index

    Impl(SceneLoader& l, std::vector<SceneError>& e) : loader(l), errors(e) {}

    // Joins `sub` to the place's pointer, so "/objects/0" with "/name" is looked up as
    // "/objects/0/name". It only records the error; the caller decides whether to go on, and most
    // go on so that one compile reports several faults.
    void error(const Src& s, const std::string& sub, const std::string& expected) {
        const FileRef& f = files[s.file];
        std::string ptr = s.ptr + sub;
        SourcePos pos = f.parsed ? f.parsed->at(ptr) : SourcePos{};
        errors.push_back({f.path, pos, ptr, expected});
    }

    int addFile(const std::string& path, const ParsedJson* p) {
        files.push_back({path, p});
        return static_cast<int>(files.size()) - 1;
    }

    // --- CompileCtx -----------------------------------------------------------------------------
    std::optional<int> resolveObject(const std::string& path) override {
        // Works from the base of the field being compiled, so the same path text can mean
        // different objects in a prefab and in the scene that uses it.
        auto node = resolveNode(path, curBase);
        if (!node) return std::nullopt;
        return templateIndex[*node];
    }
    std::vector<const TypeInfo*> componentTypesOf(int index) override {
        // Template indices equal node indices (nodes are made in pre-order).
        std::vector<const TypeInfo*> out;
        // An index outside the node list gives an empty result instead of reading past the end.
        if (index < 0 || index >= static_cast<int>(nodes.size())) return out;
        // Types missing from the registry are left out, so the list can be incomplete; typesKnown
        // tells whether it is.
        for (auto& c : nodes[index].comps)
            if (auto* t = TypeRegistry::instance().find(c.type)) out.push_back(t);
        return out;
    }
    // Without a sprite table there is nothing to check against, and every name passes.
    bool spriteExists(const std::string& name) override { return !loader.sprites_ || loader.sprites_->has(name); }
    bool animationExists(const std::string& name) override { return animations.count(name) != 0; }
    // Lets a check hold back a follow-on error: when a type on the object is unknown, "no such
    // method" cannot be concluded from componentTypesOf alone. A bad index counts as not known.
    bool typesKnown(int index) override {
        if (index < 0 || index >= static_cast<int>(nodes.size())) return false;
        for (auto& c : nodes[index].comps)
            if (!TypeRegistry::instance().find(c.type)) return false;
        return true;
    }
    void fail(const std::string& subPath, const std::string& expected) override { error(curSrc, subPath, expected); }

    // Walks the path one name at a time from `base`, or from the roots when it starts with '/'.
    // For "room0/boy" with base 3 it looks for room0 among the children of node 3, then for boy
    // among the children of that node. Among equal names the first wins, which is why
    // checkDuplicates refuses equal siblings.
    std::optional<int> resolveNode(const std::string& path, int base) {
        std::string_view p = path;
        int cur = base;
        if (!p.empty() && p[0] == '/') {
            cur = kSceneRoots;
            p.remove_prefix(1);
        }
        // An empty path means the base object itself. "/" alone, or an empty path based at the
        // roots, names no single object and gives nothing.
        if (p.empty()) {
            if (cur == kSceneRoots) return std::nullopt;
            return cur;
        }
        while (!p.empty()) {
            size_t slash = p.find('/');
            std::string part(p.substr(0, slash));
            const std::vector<int>& list = cur == kSceneRoots ? roots : nodes[cur].children;
            int found = -1;
            for (int c : list)
                if (nodes[c].name == part) {
                    found = c;
                    break;
                }
            if (found < 0) return std::nullopt;
            cur = found;
            if (slash == std::string_view::npos) break;
            // Drops the part and its slash. With "room0/" nothing is left after this, so the loop
            // ends and the result is the same as for "room0".
            p.remove_prefix(slash + 1);
        }
        return cur;
    }

    // --- pass 1: structure ----------------------------------------------------------------------
    static bool allowedKeys(const json& v, std::initializer_list<const char*> keys, std::string& bad) {
        // Expects an object, which callers test first. It stops at the first key outside the list
        // and hands it back in `bad`, which stays untouched on success.
        for (auto& [k, _] : v.items()) {
            bool ok = false;
            for (auto* a : keys) ok |= k == a;
            if (!ok) {
                bad = k;
                return false;
            }
        }
        return true;
    }

    // Parses the document's controllers into `animations`. It has to run for each file before
    // compile(), because controller fields and the animator checks look names up there. One bad
    // controller does not stop the others.
    void registerAnimations(int file, const json& doc) {
        if (!doc.contains("animations")) return;
        Src s{file, "/animations"};
        if (!doc["animations"].is_object()) {
            error(s, "", "an object of controller name -> controller");
            return;
        }
        for (auto& [name, v] : doc["animations"].items()) {
            std::string ptr = "/animations/" + pointerToken(name);
            auto owner = loader.animationOwners_.find(name);
            // Names are shared by the whole library, so a name published by an earlier compile
            // from a different file is refused. The same file may define it again, as happens when
            // two scenes use one prefab.
            if (owner != loader.animationOwners_.end() && owner->second != files[file].path) {
                error({file, ptr}, "", "a controller name not used elsewhere (\"" + name + "\" is defined in " +
                                           owner->second + ")");
                continue;
            }
            if (auto seen = animations.find(name); seen != animations.end()) {
                const std::string& other = files[seen->second.second.file].path;
                // Paths are compared because each use of a file gets its own index. For the same
                // path the controller parsed the first time is kept.
                if (other != files[file].path)
                    error({file, ptr}, "", "a controller name not used elsewhere (\"" + name + "\" is defined in " +
                                               other + ")");
                continue;  // otherwise the same file reached twice (a prefab used again)
            }
            // The parser hands back complete pointers from the top of the document, so they go
            // into Src as they are, with an empty sub-path.
            auto c = parseController(
                name, v, ptr, [&](const std::string& p, const std::string& e) { error({file, p}, "", e); },
                [this](const std::string& clip) { return libraryClip(clip); });
            if (!c) continue;
            animations[name] = {c, Src{file, ptr}};
        }
    }

    // A clip of the clip library (clips/<name>.json), read and checked once per compile (a fault in
    // it is reported where it is); null when there is no such file.
    const AnimState* libraryClip(const std::string& name) {
        if (auto it = clips.find(name); it != clips.end()) return it->second.get();
        // Creates a null entry at once, so a name that turns out to be missing is also remembered
        // and not looked up again. The reference stays valid because std::map does not move its
        // elements.
        auto& slot = clips[name];
        bool plain = !name.empty();
        // Limits names to letters, digits, '_' and '-', so a name cannot lead out of clips/
        // through slashes or dots. The cast is needed because isalnum is undefined for negative
        // char values.
        for (char ch : name) plain = plain && (std::isalnum(static_cast<unsigned char>(ch)) || ch == '_' || ch == '-');
        if (!plain) return nullptr;
        std::string rel = "clips/" + name + ".json";
        // Remembered so that only an error added by the next call can be taken back below.
        size_t before = errors.size();
        const ParsedJson* p = loader.parsed(rel, errors);
        if (!p) {
            // A missing file is what "no such clip" means: the state that names it says so.
            if (errors.size() > before && errors.back().file == rel && errors.back().pos.line == 0) errors.pop_back();
            return nullptr;
        }
        // The clip file needs its own index so that faults inside it are reported with its own
        // lines, not those of the controller that uses it.
        int file = addFile(rel, p);
        slot = std::make_shared<AnimState>(
            parseClip(name, p->value, "", [&](const std::string& ptr, const std::string& e) { error({file, ptr}, "", e); }));
        return slot.get();
    }

    // Loads a prefab or include file and returns its file index, or -1.
    int openObjectFile(const std::string& kind, const std::string& ref, const Src& at) {
        // The emptiness test must come first, as ref[0] is read later in the condition. Two dots
        // are refused anywhere in the name, so "a..b" fails as well as "../a".
        if (ref.empty() || ref.find("..") != std::string::npos || ref[0] == '/' || ref.find('\\') != std::string::npos) {
            error(at, "", withArticle(kind) + " name inside the content folder");
            return -1;
        }
        // A prefab is named without extension, an include by its path with it: "door" becomes
        // prefabs/door.json, "parts/hud.json" becomes scenes/parts/hud.json.
        std::string rel = kind == "prefab" ? "prefabs/" + ref + ".json" : "scenes/" + ref;
        // Only files still being expanded count. The same prefab twice side by side is fine,
        // because the first use has left the stack before the second begins.
        for (auto& f : fileStack)
            if (f == rel) {
                std::string cycle;
                // Builds text such as "prefabs/a.json -> prefabs/b.json -> prefabs/a.json"; the
                // message adds the last name itself.
                for (auto& g : fileStack) cycle += g + " -> ";
                error(at, "", withArticle(kind) + " that does not contain itself (cycle: " + cycle + rel + ")");
                return -1;
            }
        const ParsedJson* p = loader.parsed(rel, errors);
        // For a reference in a real file the "readable file" error is replaced by one at the
        // reference. For a made-up document, which has no position to show, both errors stay. A
        // JSON fault carries the parser's position and is kept too.
        if (!p) {
            // A file that cannot be read has no place of its own: the reference to it says it all.
            if (files[at.file].parsed && !errors.empty() && errors.back().file == rel && errors.back().pos.line == 0)
                errors.pop_back();
            error(at, "", "a readable, valid " + kind + " file (" + rel + ")");
            return -1;
        }
        int file = addFile(rel, p);
        const json& doc = p->value;
        std::string bad;
        if (!doc.is_object()) {
            error({file, ""}, "", withArticle(kind) + " file object");
            return -1;
        }
        // Tested ahead of the general key check only to give a more helpful message; the key would
        // be refused there anyway.
        if (kind == "include" && doc.contains("include")) {
            error({file, "/include"}, "", "no \"include\" key at the top of an included file (it is named by its path)");
            return -1;
        }
        bool prefab = kind == "prefab";
        if (!allowedKeys(doc, prefab ? std::initializer_list<const char*>{"prefab", "animations", "object"}
                                     : std::initializer_list<const char*>{"animations", "object"},
                         bad)) {
            error({file, "/" + pointerToken(bad)}, "",
                  prefab ? "one of the keys prefab, animations, object" : "one of the keys animations, object");
            return -1;
        }
        if (!doc.contains("object")) {
            error({file, ""}, "", "a key \"object\" holding the " + kind + "'s root object (missing field)");
            return -1;
        }
        // Reached only when the file's outer shape is right, so a file refused above adds no
        // controllers.
        registerAnimations(file, doc);
        return file;
    }

    // Appends a node and links it to its parent or to the roots. The parent must already exist, so
    // a parent's index is always lower than its children's. A child added by an override still
    // comes after nodes made earlier, siblings of its parent included. References into `nodes` may
    // dangle after this call.
    int newNode(int parent, const Src& src, int depth) {
        Node n;
        n.parent = parent;
        n.src = src;
        n.depth = depth;
        nodes.push_back(std::move(n));
        int idx = static_cast<int>(nodes.size()) - 1;
        // Grows in step with `nodes`; -1 stands until compile() assigns the real index.
        templateIndex.push_back(-1);
        if (parent < 0) roots.push_back(idx);
        else nodes[parent].children.push_back(idx);
        return idx;
    }

    // Expands one object (and everything below it); returns its node or -1.
    int expand(const json& v, const Src& src, int parent, int base, int depth) {
        // Bounds the recursion through children. Roots start at depth 1, and the root of a prefab
        // takes the depth of the object that names it, so wrapping something in a prefab costs no
        // extra level.
        if (depth > kMaxObjectDepth) {
            error(src, "", "objects nested at most " + std::to_string(kMaxObjectDepth) + " deep");
            return -1;
        }
        if (!v.is_object()) {
            error(src, "", "an object");
            return -1;
        }
        std::string bad;
        if (!allowedKeys(v, {"name", "active", "sort", "prefab", "include", "box", "rect", "look", "components",
                             "children", "overrides"},
                         bad)) {
            error(src, "/" + pointerToken(bad),
                  "one of the object keys name, active, sort, prefab, include, box, rect, look, components, children, "
                  "overrides (\"" + bad + "\" is unknown)");
            return -1;
        }
        // An object made from a file is built in up to three layers: the file's root object, then
        // the keys beside "prefab" or "include", then "overrides". Later layers win.
        bool fromFile = v.contains("prefab") || v.contains("include");
        int node;
        if (fromFile) {
            std::string kind = v.contains("prefab") ? "prefab" : "include";
            if (v.contains("prefab") && v.contains("include")) {
                error(src, "/include", "either prefab or include, not both");
                return -1;
            }
            if (!v[kind].is_string()) {
                error(src, "/" + kind, "a " + kind + " name");
                return -1;
            }
            int file = openObjectFile(kind, v[kind].get<std::string>(), Src{src.file, src.ptr + "/" + kind});
            if (file < 0) return -1;
            // Pushed before the contents are expanded so that nested references see this file as
            // open. Each exit from here on has to pop it again, or later uses of the same file
            // would look like a cycle.
            fileStack.push_back(files[file].path);
            // Refers into the parsed document, not into `files`, so it stays valid when nested
            // files are added.
            const json& obj = files[file].parsed->value["object"];
            Src rootSrc{file, "/object"};
            // The root of a file must be a plain object. Prefabs inside prefabs are still
            // possible, but only further down, among the children.
            if (!obj.is_object() || obj.contains("overrides") || obj.contains("prefab") || obj.contains("include")) {
                error(rootSrc, "", "a root object without prefab, include or overrides");
                fileStack.pop_back();
                return -1;
            }
            if (!allowedKeys(obj, {"name", "active", "sort", "box", "rect", "look", "components", "children"}, bad)) {
                error(rootSrc, "/" + pointerToken(bad),
                      "one of the object keys name, active, sort, box, rect, look, components, children (\"" + bad +
                          "\" is unknown)");
                fileStack.pop_back();
                return -1;
            }
            // With -2 as the base, object paths written in the file resolve from its own root,
            // wherever the object is placed.
            node = expandPlain(obj, Src{file, "/object"}, parent, /*base: itself*/ -2, depth);
            fileStack.pop_back();
            if (node < 0) return -1;
            // Uses the base of the surrounding document, since these keys were written there.
            // Children listed at the use site are appended after the file's own.
            applyLayer(node, v, src, base, depth);
            if (v.contains("overrides")) applyOverrides(node, v["overrides"], Src{src.file, src.ptr + "/overrides"}, base, depth);
        } else {
            if (v.contains("overrides")) {
                error(src, "/overrides", "overrides only on an object made from a prefab or include");
                return -1;
            }
            node = expandPlain(v, src, parent, base, depth);
        }
        return node;
    }

    // Makes the node and fills it from one layer. The name is required only here; use sites and
    // overrides may leave it out because the file's root object already had to supply one. Whether
    // the value is a usable name is tested in applyLayer.
    int expandPlain(const json& v, const Src& src, int parent, int base, int depth) {
        if (!v.contains("name")) {
            error(src, "", "a field \"name\" (missing field)");
            return -1;
        }
        int node = newNode(parent, src, depth);
        // The index exists only now, which is why the caller could not pass it and sent -2
        // instead.
        if (base == -2) base = node;
        applyLayer(node, v, src, base, depth);
        return node;
    }

    // Applies each entry as a further layer on an object that already exists. It runs after the
    // use site's own layer, so paths can reach children added there too. A bad entry is reported
    // and skipped, and the rest still apply.
    void applyOverrides(int node, const json& ov, const Src& src, int base, int depth) {
        if (!ov.is_object()) {
            error(src, "", "an object of child path -> partial object");
            return;
        }
        for (auto& [path, part] : ov.items()) {
            Src at{src.file, src.ptr + "/" + pointerToken(path)};
            // Paths start at the prefab's root object, so "lamp/bulb" does not repeat the root's
            // name, and an empty path means the root itself. An entry that renames an object takes
            // effect at once, so entries after it need the new name.
            auto target = resolveNode(path, node);
            if (!target) {
                error(at, "", "the path of an object inside the prefab (\"" + path + "\" not found)");
                continue;
            }
            if (!part.is_object()) {
                error(at, "", "a partial object");
                continue;
            }
            std::string bad;
            // prefab, include and overrides are not allowed here, as the target is already built.
            // New objects under "children" may use them, because they go through expand.
            if (!allowedKeys(part, {"name", "active", "sort", "box", "rect", "look", "components", "children"}, bad)) {
                error(at, "/" + pointerToken(bad), "one of name, active, sort, box, rect, look, components, children");
                continue;
            }
            // Passes the target's own depth, so that children added deep inside a prefab are
            // counted from where they really hang.
            applyLayer(*target, part, at, base, nodes[*target].depth);
        }
        (void)depth;
    }

    // Writes one layer onto a node; absent keys leave earlier layers alone. Scalars are
    // overwritten, rect and look merge key by key, components merge by type, and children are only
    // ever appended. The node is indexed afresh at each use because expanding children can move
    // the node list.
    void applyLayer(int node, const json& v, const Src& src, int base, int depth) {
        if (v.contains("name")) {
            // The type is tested first, since get<std::string>() throws on other kinds. A '/' is
            // refused because resolveNode splits paths there, and such an object could not be
            // found.
            if (!v["name"].is_string() || v["name"].get<std::string>().empty() ||
                v["name"].get<std::string>().find('/') != std::string::npos)
                error(src, "/name", "a non-empty name without '/'");
            else nodes[node].name = v["name"].get<std::string>();
        }
        if (v.contains("active")) {
            if (!v["active"].is_boolean()) error(src, "/active", "true or false");
            else nodes[node].active = v["active"].get<bool>();
        }
        if (v.contains("sort")) {
            // A number written with a fraction, such as 1.0, is not an integer to the JSON library
            // and is refused.
            if (!v["sort"].is_number_integer()) error(src, "/sort", "an integer");
            else nodes[node].sort = v["sort"].get<int>();
        }
        if (v.contains("box")) applyBox(node, v, src, base);
        for (const char* key : {"rect", "look"}) {
            if (!v.contains(key)) continue;
            const json& part = v[key];
            Src at{src.file, src.ptr + "/" + key};
            if (!part.is_object()) {
                error(at, "", std::string("a ") + key + " object");
                continue;
            }
            auto& list = std::string(key) == "rect" ? nodes[node].rect : nodes[node].look;
            for (auto& [k, val] : part.items()) {
                FieldSrc fs{&val, Src{src.file, at.ptr + "/" + pointerToken(k)}, base};
                bool replaced = false;
                // A replaced key keeps its old place in the list and a new one goes to the end.
                // This matters for rect, where compileRect applies keys in list order and a later
                // "anchorMin" changes what "anchor" set.
                for (auto& [n, old] : list)
                    if (n == k) old = fs, replaced = true;
                if (!replaced) list.push_back({k, fs});
            }
        }
        if (v.contains("components")) {
            const json& cs = v["components"];
            Src at{src.file, src.ptr + "/components"};
            // Lives for this one list only, so a repeated type is an error within a layer, while
            // the same type in a later layer is merged.
            std::set<std::string> listed;  // types in this list (a later layer may add to an earlier one's)
            if (!cs.is_array()) error(at, "", "a list of components");
            else
                for (size_t i = 0; i < cs.size(); ++i) {
                    Src ca{src.file, at.ptr + "/" + std::to_string(i)};
                    const json& c = cs[i];
                    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                        error(ca, c.is_object() ? "/type" : "", "a component {\"type\": name, fields...} (missing field type)");
                        continue;
                    }
                    std::string type = c["type"].get<std::string>();
                    if (!listed.insert(type).second) {
                        error(ca, "", "each component type once per object (\"" + type + "\" is listed twice)");
                        continue;
                    }
                    // With Text {fontSize 20, bold true} in the prefab and Text {fontSize 30} at
                    // the use site, the node keeps one Text with fontSize 30 and bold true. The
                    // pointer is good only until another component is pushed.
                    CompEntry* entry = nullptr;
                    for (auto& e : nodes[node].comps)
                        if (e.type == type) entry = &e;
                    if (!entry) {
                        nodes[node].comps.push_back({type, ca, {}});
                        entry = &nodes[node].comps.back();
                    }
                    for (auto& [k, val] : c.items())
                        if (k != "type") entry->set(k, FieldSrc{&val, Src{src.file, ca.ptr + "/" + pointerToken(k)}, base});
                }
        }
        // One level deeper for each list. A child that fails is reported by expand, and its
        // siblings are still expanded, so their faults show up in the same run.
        if (v.contains("children")) {
            const json& ch = v["children"];
            Src at{src.file, src.ptr + "/children"};
            if (!ch.is_array()) error(at, "", "a list of objects");
            else
                for (size_t i = 0; i < ch.size(); ++i)
                    expand(ch[i], Src{src.file, at.ptr + "/" + std::to_string(i)}, node, base, depth + 1);
        }
    }

    // "box": [x, y, w, h] places the object by its top-left corner: the same as a rect with anchor
    // [0, 0], pivot [0, 0], pos [x, y] and size [w, h] written in this layer.
    void applyBox(int node, const json& v, const Src& src, int base) {
        Src at{src.file, src.ptr + "/box"};
        const json& box = v["box"];
        bool numbers = box.is_array() && box.size() == 4;
        // Stops as soon as one test fails, so box[i] is read only for an array of four.
        for (size_t i = 0; numbers && i < 4; ++i) numbers = box[i].is_number();
        if (!numbers) {
            error(at, "", "a box [x, y, w, h]: the top-left corner and the size in pixels");
            return;
        }
        // Only the rect of the same layer conflicts. Placement keys from an earlier layer are
        // allowed and lose to the box. Keys such as rot and scale may stand beside it.
        if (v.contains("rect") && v["rect"].is_object())
            for (const char* k : {"anchor", "anchorMin", "anchorMax", "pivot", "pos", "size", "fill"})
                if (v["rect"].contains(k)) {
                    error(Src{src.file, src.ptr + "/rect/" + k}, "",
                          "no placement in the rect beside a box (box sets anchor, pivot, pos and size)");
                    return;
                }
        auto& list = nodes[node].rect;
        // Stores the made value in `synthesized` so that it has a lasting address, and gives it
        // the place of the box, so a fault in it is reported there. A key from an earlier layer is
        // replaced.
        auto put = [&](const std::string& key, json value) {
            synthesized.push_back(std::move(value));
            FieldSrc fs{&synthesized.back(), at, base};
            for (auto& [n, old] : list)
                if (n == key) {
                    old = fs;
                    return;
                }
            list.push_back({key, fs});
        };
        // For [10, 20, 200, 50] the anchor span is zero, so the pivot lands at (10, 20) and the
        // size is exactly 200 by 50, whatever the parent's size. The zero pivot makes that point
        // the top-left corner.
        put("anchor", json::array({0, 0}));
        put("pivot", json::array({0, 0}));
        put("pos", json::array({box[0], box[1]}));
        put("size", json::array({box[2], box[3]}));
    }

    // Turns look keys into Image and Text component fields (explicit components win).
    void expandLook(int n) {
        // Holding a reference is fine here because no nodes are added in the second pass.
        Node& node = nodes[n];
        if (node.look.empty()) return;
        // Maps a look key to the component type and field it stands for. "label" is missing
        // because it needs handling of its own; a new plain key needs a row here and a mention in
        // the error text below.
        static const std::map<std::string, std::pair<std::string, std::string>> map = {
            {"shape", {"Image", "shape"}},        {"color", {"Image", "color"}},
            {"sprite", {"Image", "sprite"}},      {"radius", {"Image", "radius"}},
            {"outline", {"Image", "outline"}},    {"outlineWidth", {"Image", "outlineWidth"}},
            {"raycast", {"Image", "raycastTarget"}}, {"fontSize", {"Text", "fontSize"}},
            {"textColor", {"Text", "color"}},     {"align", {"Text", "alignment"}},
            {"bold", {"Text", "bold"}},           {"lineSpacing", {"Text", "lineSpacing"}},
            {"enabled", {"Image", "enabled"}}};
        std::vector<CompEntry> made;
        // Finds or creates the component for a type. The reference is valid only until the next
        // call that adds one, so use it at once.
        auto entryFor = [&](const std::string& type, const Src& src) -> CompEntry& {
            for (auto& e : made)
                if (e.type == type) return e;
            made.push_back({type, src, {}});
            return made.back();
        };
        bool hasLabel = false, drawsImage = false;
        // A separate run over the keys, because the choice for "raycast" depends on the others and
        // they may be written in any order.
        for (auto& [k, fs] : node.look) {
            hasLabel |= k == "label";
            drawsImage |= k == "shape" || k == "color" || k == "sprite" || k == "radius" || k == "outline" ||
                          k == "outlineWidth";
        }
        // An Image listed under components also counts as something drawn behind the label.
        for (auto& e : node.comps) drawsImage |= e.type == "Image";
        // {label, fontSize, raycast} is text only, so raycast goes to the Text. Adding "color"
        // makes an Image, and raycast then goes to that.
        const bool textOnly = hasLabel && !drawsImage;
        for (auto& [k, fs] : node.look) {
            if (k == "label") {
                const json& label = *fs.v;
                if (!label.is_object() || !label.contains("en") || !label["en"].is_string()) {
                    error(fs.src, "", "a label {\"en\": text, \"ja\": text, \"zh\": text, \"zh-Hant\": text}");
                    continue;
                }
                for (auto& [lang, t] : label.items())
                    if (!t.is_string() || (lang != "en" && lang != "ja" && lang != "zh" && lang != "zh-Hant"))
                        error(fs.src, "/" + pointerToken(lang), "a text for en, ja, zh or zh-Hant");
                // Only the English text becomes the component's field. The hook below runs
                // afterwards, so it can add to this Text entry or replace the field.
                entryFor("Text", fs.src).set("text", FieldSrc{&label["en"], Src{fs.src.file, fs.src.ptr + "/en"}, fs.base});
                // The hook gets the whole label and fills `extra` with components, each of which
                // must be an object with a string "type". They are merged by type like other look
                // entries.
                if (loader.labelHook_) {
                    json extra = json::array();
                    loader.labelHook_(label, extra);
                    for (auto& c : extra) {
                        // Copied because `extra` ends with this block, while the fields keep
                        // pointers to their values until compile() is done.
                        synthesized.push_back(c);
                        const json& stored = synthesized.back();
                        CompEntry& e = entryFor(stored["type"].get<std::string>(), fs.src);
                        for (auto& [fk, fv] : stored.items())
                            if (fk != "type") e.set(fk, FieldSrc{&fv, fs.src, fs.base});
                    }
                }
                continue;
            }
            // A label with nothing drawn behind it takes "raycast" itself: sending it to the Image
            // would put a default white box under the text.
            if (k == "raycast" && textOnly) {
                entryFor("Text", fs.src).set("raycastTarget", fs);
                continue;
            }
            auto it = map.find(k);
            if (it == map.end()) {
                error(fs.src, "", "a look key: shape, color, sprite, radius, outline, outlineWidth, raycast, label, "
                                  "fontSize, textColor, align, bold, lineSpacing, enabled (\"" + k + "\" is unknown)");
                continue;
            }
            entryFor(it->second.first, fs.src).set(it->second.second, fs);
        }
        // Look entries come first; explicit component fields of the same type are layered on top.
        for (auto& e : node.comps)
            for (auto& m : made)
                if (m.type == e.type) {
                    // The explicit fields are set over those from the look, so a color under
                    // components beats the one in look.
                    for (auto& [fname, fsrc] : e.fields) m.set(fname, fsrc);
                    // An empty type marks the entry as merged, and the loop below leaves it out.
                    // Without the mark the component would appear twice on the object.
                    e.type.clear();
                }
        std::vector<CompEntry> rest;
        for (auto& e : node.comps)
            if (!e.type.empty()) rest.push_back(std::move(e));
        for (auto& r : rest) made.push_back(std::move(r));
        node.comps = std::move(made);
    }

    // Equal sibling names would hide all but the first from resolveNode. It has to wait until
    // expansion is over, as overrides can rename and add objects. The roots are checked as
    // siblings too.
    void checkDuplicates() {
        auto check = [&](const std::vector<int>& list) {
            std::map<std::string, int> seen;
            for (int c : list) {
                auto [it, fresh] = seen.insert({nodes[c].name, c});
                if (!fresh)
                    error(nodes[c].src, "/name", "a name unique among its siblings (\"" + nodes[c].name +
                                                     "\" is used twice)");
            }
        };
        check(roots);
        for (auto& n : nodes) check(n.children);
    }

    // --- pass 2: compile ------------------------------------------------------------------------
    void compileRect(const Node& n, RectTransform& r) {
        // "fill" is applied in a run of its own, ahead of the other keys, so they can refine it in
        // any order. With fill and size [-20, -20] in an 800 by 600 parent the result is 780 by
        // 580.
        for (auto& [k, fs] : n.rect)
            if (k == "fill") {
                curSrc = fs.src;
                if (!fs.v->is_boolean()) fail("", "true or false");
                else if (fs.v->get<bool>()) {
                    r.anchorMin = {0, 0};
                    r.anchorMax = {1, 1};
                    // Without this the default sizeDelta of 100 would make the object 100 larger
                    // than its parent in each direction.
                    r.sizeDelta = {0, 0};
                }
            }
        for (auto& [k, fs] : n.rect) {
            curSrc = fs.src;
            const json& v = *fs.v;
            auto vec = [&](Vec2& out) {
                // A value that does not compile leaves the current setting in place.
                if (auto x = FieldCodec<Vec2>::compile(v, *this, "")) out = *x;
            };
            if (k == "fill") continue;
            else if (k == "anchorMin") vec(r.anchorMin);
            else if (k == "anchorMax") vec(r.anchorMax);
            else if (k == "anchor") {
                vec(r.anchorMin);
                // Both anchors on one point give a span of zero, so "size" is then the actual size
                // instead of an addition to the parent's.
                r.anchorMax = r.anchorMin;
            } else if (k == "pivot") vec(r.pivot);
            else if (k == "pos") vec(r.anchoredPosition);
            else if (k == "size") vec(r.sizeDelta);
            else if (k == "scale") {
                // One number scales both axes alike: 2 means {2, 2}.
                if (v.is_number()) r.localScale = {v.get<float>(), v.get<float>()};
                else vec(r.localScale);
            } else if (k == "rot") {
                if (auto x = FieldCodec<float>::compile(v, *this, "")) r.rotation = *x;
            } else
                fail("", "a rect key: anchorMin, anchorMax, anchor, pivot, pos, size, scale, rot, fill (\"" + k +
                             "\" is unknown)");
        }
    }

    // The second pass. Its order matters: looks become components first, as the later steps read
    // only component lists, and the animator checks come last, when types and controllers are in
    // place. Null is returned when there are errors.
    std::shared_ptr<SceneTemplate> compile(const std::string& name) {
        for (size_t i = 0; i < nodes.size(); ++i) expandLook(static_cast<int>(i));
        checkDuplicates();
        // Stops before fields are compiled, since resolving paths in a tree with faults would only
        // add misleading errors.
        if (!errors.empty()) return nullptr;
        auto tpl = std::make_shared<SceneTemplate>();
        tpl->name = name;
        for (auto& f : files) tpl->files.push_back(f.path);
        // Nodes are created in pre-order, so node order is template order.
        for (size_t i = 0; i < nodes.size(); ++i) templateIndex[i] = static_cast<int>(i);
        // Sized in one go so that references to its elements stay valid. The index table is
        // already complete at this point because a field may refer to an object that comes later
        // in the list.
        tpl->objects.resize(nodes.size());
        for (size_t i = 0; i < nodes.size(); ++i) {
            const Node& n = nodes[i];
            ObjectTemplate& o = tpl->objects[i];
            o.name = n.name;
            // A node index used directly as a template index, which is right only while the two
            // numberings are the same.
            o.parent = n.parent;
            o.active = n.active;
            o.sortOrder = n.sort;
            compileRect(n, o.rect);
            for (auto& ce : n.comps) {
                const TypeInfo* t = TypeRegistry::instance().find(ce.type);
                if (!t) {
                    error(ce.src, "/type", "a known component type (\"" + ce.type + "\" is unknown)");
                    continue;
                }
                // A registered type without a create function can serve as a base but cannot be
                // placed on an object.
                if (!t->create) {
                    error(ce.src, "/type", "a component type that can be placed (\"" + ce.type + "\" is abstract)");
                    continue;
                }
                ComponentTemplate ct;
                ct.type = t;
                for (auto& [fname, fs] : ce.fields) {
                    // Gives the codec its context: where to report a fault, and where relative
                    // object paths begin.
                    curSrc = fs.src;
                    curBase = fs.base;
                    const FieldDesc* fd = t->field(fname);
                    if (!fd) {
                        std::string known;
                        for (auto& f : t->fields) known += (known.empty() ? "" : ", ") + f.name;
                        fail("", "a field of " + ce.type + " (\"" + fname + "\" is unknown; fields: " +
                                     (known.empty() ? "none" : known) + ")");
                        continue;
                    }
                    // A value that is not a string is left to the field's own compile to judge. An
                    // empty sprite name is let through here.
                    if (t->isA(Image::staticType()) && fname == "sprite" && fs.v->is_string() &&
                        !fs.v->get<std::string>().empty() && !spriteExists(fs.v->get<std::string>())) {
                        fail("", "a sprite of the sprite table (\"" + fs.v->get<std::string>() + "\" is none)");
                        continue;
                    }
                    // Controllers from the scene and from the files it uses are registered by now,
                    // so the order of definition and use does not matter.
                    if (t->isA(Animator::staticType()) && fname == "controller" && fs.v->is_string() &&
                        !animationExists(fs.v->get<std::string>())) {
                        fail("", "an animation controller defined in the scene's files (\"" +
                                     fs.v->get<std::string>() + "\" is none)");
                        continue;
                    }
                    // The value is turned into an initializer stored in the template. No JSON
                    // lookup by name is left for it later.
                    if (auto init = fd->compile(*fs.v, *this)) ct.inits.push_back(std::move(*init));
                }
                o.components.push_back(std::move(ct));
            }
        }
        checkAnimators();
        checkFiredTriggers();
        if (!errors.empty()) return nullptr;
        // Published only after the last check, so a failed compile leaves the library and the name
        // owners as they were. Recording the path lets later compiles refuse the name from other
        // files.
        for (auto& [name, a] : animations) {
            AnimationLibrary::instance().add(a.first);
            loader.animationOwners_[name] = files[a.second.file].path;
        }
        return tpl;
    }

    // The controller of the Animator on node `n`, or null.
    const std::pair<std::shared_ptr<AnimController>, Src>* controllerOn(int n) {
        // Returns a pointer into `animations`, or null when the node has no Animator or names a
        // controller that is not defined.
        for (auto& ce : nodes[n].comps) {
            if (ce.type != "Animator") continue;
            for (auto& [fname, fs] : ce.fields)
                if (fname == "controller" && fs.v->is_string()) {
                    auto it = animations.find(fs.v->get<std::string>());
                    return it == animations.end() ? nullptr : &it->second;
                }
        }
        return nullptr;
    }

    // Every trigger a component's code fires must be a trigger parameter of the animator it fires on.
    void checkFiredTriggers() {
        for (size_t i = 0; i < nodes.size(); ++i)
            for (auto& ce : nodes[i].comps) {
                const TypeInfo* t = TypeRegistry::instance().find(ce.type);
                if (!t) continue;
                // `fires` is declared with the component type: each entry names triggers and,
                // optionally, the field that refers to the animator. Without a field the
                // component's own object is meant.
                for (auto& decl : t->fires) {
                    int target = static_cast<int>(i);
                    if (!decl.animatorField.empty()) {
                        const FieldSrc* fs = nullptr;
                        for (auto& [fname, f] : ce.fields)
                            if (fname == decl.animatorField) fs = &f;
                        if (!fs || !fs->v->is_string()) continue;  // not set: the code fires into nothing
                        // Uses the field's own base, so this finds the same object that the field
                        // itself resolves to.
                        auto node = resolveNode(fs->v->get<std::string>(), fs->base);
                        if (!node) continue;  // reported with the field
                        target = *node;
                    }
                    auto* ctrl = controllerOn(target);
                    if (!ctrl) continue;
                    for (auto& trig : decl.triggers) {
                        // A parameter of the right name but another kind does not count, since the
                        // code fires it as a trigger.
                        auto p = ctrl->first->params.find(trig);
                        if (p != ctrl->first->params.end() && p->second == ParamKind::Trigger) continue;
                        std::string on = decl.animatorField.empty() ? "its own animator" : "\"" + decl.animatorField + "\"";
                        // Reported at the controller's parameters, where the trigger would have to
                        // be added; the text names the component that fires it.
                        error(ctrl->second, "/parameters",
                              "a trigger parameter \"" + trig + "\" (" + ce.type + " on \"" + nodes[i].name +
                                  "\" fires it on " + on + ")");
                    }
                }
            }
    }

    // Every animator's tracks must reach objects and its events must reach methods.
    void checkAnimators() {
        // Runs per object, not per controller, because the same controller can sit on several
        // objects, and its paths and methods may fit one and not another.
        for (size_t i = 0; i < nodes.size(); ++i)
            for (auto& ce : nodes[i].comps) {
                if (ce.type != "Animator") continue;
                std::string ctrlName;
                for (auto& [fname, fs] : ce.fields)
                    if (fname == "controller" && fs.v->is_string()) ctrlName = fs.v->get<std::string>();
                auto it = animations.find(ctrlName);
                // A controller name that is set but not defined was already reported with its
                // field; an Animator without one has nothing to check.
                if (it == animations.end()) continue;
                const AnimController& c = *it->second.first;
                const Src& at = it->second.second;
                std::vector<const TypeInfo*> types;
                for (auto& other : nodes[i].comps)
                    if (auto* t = TypeRegistry::instance().find(other.type)) types.push_back(t);
                // Faults of a clip's track or event are reported at the state's "clip" key.
                const Src file{at.file, ""};
                // `where` is a complete pointer from the top of the controller's file. For a track
                // or event written there the failing key is added; for one from a clip the pointer
                // is used as it stands.
                auto place = [](const std::string& where, bool fromClip, const char* key) {
                    return fromClip ? where : where + key;
                };
                auto clipNote = [](bool fromClip) { return fromClip ? std::string("the clip's ") : std::string(); };
                for (auto& st : c.states) {
                    for (const AnimTrack& tr : st.tracks) {
                        // Track paths start at the animator's own object, not at the base of a
                        // field. An empty path means that object itself and needs no lookup.
                        if (!tr.path.empty() && !resolveNode(tr.path, static_cast<int>(i)))
                            error(file, place(tr.where, tr.fromClip, "/path"),
                                  "a path below the animator's object \"" + nodes[i].name + "\" (" +
                                      clipNote(tr.fromClip) + "\"" + tr.path + "\" not found)");
                        if (tr.prop == TrackProp::Sprite)
                            for (auto& key : tr.keys)
                                if (!spriteExists(std::get<std::string>(key.v)))
                                    error(file, place(tr.where, tr.fromClip, "/keys"),
                                          "sprites of the sprite table (" + clipNote(tr.fromClip) + "\"" +
                                              std::get<std::string>(key.v) + "\" is none)");
                    }
                    for (const AnimEvent& e : st.events) {
                        const MethodDesc* m = nullptr;
                        for (auto* t : types)
                            if (auto* found = t->method(e.method)) m = found;
                        // With an unknown type on the object the missing method might belong to
                        // it, so the event is blamed only if no registered type has a method of
                        // that name.
                        if (!m && !typesKnown(static_cast<int>(i))) {
                            // One of the object's types is unknown (reported there): only a name no
                            // type has at all is a fault of the event itself.
                            bool anyType = false;
                            for (auto& [tn, t] : TypeRegistry::instance().all()) anyType |= t->method(e.method) != nullptr;
                            if (anyType) continue;
                        }
                        if (!m) {
                            error(file, place(e.where, e.fromClip, "/method"),
                                  "a method of a component on \"" + nodes[i].name + "\" (" + clipNote(e.fromClip) +
                                      "\"" + e.method + "\" is none)");
                            continue;
                        }
                        // A whole number may be passed to a method taking a float, so 2 serves as
                        // 2.0. The reverse is refused because it would lose the fraction.
                        bool fits = m->arg == e.kind || (m->arg == ArgKind::Float && e.kind == ArgKind::Int);
                        if (!fits) {
                            error(file, place(e.where, e.fromClip, "/arg"),
                                  std::string("an argument of kind ") + argKindName(m->arg) +
                                      (e.fromClip ? " (for the clip's event \"" + e.method + "\")" : ""));
                            continue;
                        }
                        // An optional extra check with access to the object's types. It returns
                        // what was expected, or an empty string when the event is fine.
                        if (loader.eventCheck_)
                            if (std::string want = loader.eventCheck_(types, e); !want.empty())
                                error(file, place(e.where, e.fromClip, "/arg"),
                                      want + (e.fromClip ? " (for the clip's event \"" + e.method + "\")" : ""));
                    }
                }
            }
    }
};

// Reads and parses a file once, then serves it from `files_`, which owns it; the returned pointer
// is good as long as that entry stays. Failures are not kept, so each further call tries the file
// again and reports again.
const ParsedJson* SceneLoader::parsed(const std::string& path, std::vector<SceneError>& errors) {
    auto it = files_.find(path);
    if (it != files_.end()) return it->second.get();
    std::string text;
    bool ok;
    // When set, readFile replaces the disk and receives the path without the root folder.
    if (readFile) ok = readFile(path, text);
    else {
        std::ifstream in(root_ + "/" + path, std::ios::binary);
        ok = static_cast<bool>(in);
        if (ok) {
            std::stringstream ss;
            ss << in.rdbuf();
            text = ss.str();
        }
    }
    if (!ok) {
        errors.push_back({path, {}, "", "a readable file"});
        return nullptr;
    }
    // Counts parse attempts, those that fail included, but not requests answered from the cache.
    ++parses_;
    auto result = parseJsonWithPositions(text, kMaxJsonDepth);
    if (auto* err = std::get_if<JsonParseError>(&result)) {
        errors.push_back({path, err->pos, "", "valid JSON (" + err->message + ")"});
        return nullptr;
    }
    auto p = std::make_shared<ParsedJson>(std::move(std::get<ParsedJson>(result)));
    files_[path] = p;
    return p.get();
}

namespace {

// The part shared by compileScene and compileText. The document must already be entered in
// `im.files` under the given index.
std::shared_ptr<const SceneTemplate> compileSceneDoc(SceneLoader::Impl& im, int file, const std::string& name) {
    const json& doc = im.files[file].parsed->value;
    std::string bad;
    if (!doc.is_object()) {
        im.error({file, ""}, "", "a scene object {\"scene\": name, \"objects\": [...]}");
        return nullptr;
    }
    if (!SceneLoader::Impl::allowedKeys(doc, {"scene", "animations", "objects"}, bad)) {
        im.error({file, "/" + pointerToken(bad)}, "", "one of the scene keys scene, animations, objects");
        return nullptr;
    }
    if (!doc.contains("objects") || !doc["objects"].is_array()) {
        // Points at "/objects" when the key has the wrong kind, and at the document itself when
        // the key is absent.
        im.error({file, doc.contains("objects") ? "/objects" : ""}, "", "a list \"objects\" (missing field)");
        return nullptr;
    }
    // Comes before the objects are expanded, so if a prefab uses the same controller name, the
    // scene's definition stands and the prefab's is reported.
    im.registerAnimations(file, doc);
    // With the scene on the stack, an include that leads back to this file is caught as a cycle.
    im.fileStack.push_back(im.files[file].path);
    for (size_t i = 0; i < doc["objects"].size(); ++i)
        im.expand(doc["objects"][i], {file, "/objects/" + std::to_string(i)}, -1, kSceneRoots, 1);
    if (!im.errors.empty()) return nullptr;
    return im.compile(name);
}

}  // namespace

// Only a successful result is cached. After a failure the scene is compiled again on the next
// call, but files that parsed may still come from the loader's cache. A cached answer leaves
// `errors` untouched.
std::shared_ptr<const SceneTemplate> SceneLoader::compileScene(const std::string& name, std::vector<SceneError>& errors) {
    auto it = scenes_.find(name);
    if (it != scenes_.end()) return it->second;
    std::string rel = "scenes/" + name + ".json";
    Impl im(*this, errors);
    const ParsedJson* p = parsed(rel, errors);
    if (!p) return nullptr;
    int file = im.addFile(rel, p);
    auto tpl = compileSceneDoc(im, file, name);
    if (tpl) scenes_[name] = tpl;
    return tpl;
}

// Compiles text from memory, with `fileName` serving both as template name and as path in errors.
// The result is not cached, though controllers it defines are published like those of a file.
std::shared_ptr<const SceneTemplate> SceneLoader::compileText(const std::string& text, const std::string& fileName,
                                                              std::vector<SceneError>& errors) {
    auto result = parseJsonWithPositions(text, kMaxJsonDepth);
    if (auto* err = std::get_if<JsonParseError>(&result)) {
        errors.push_back({fileName, err->pos, "", "valid JSON (" + err->message + ")"});
        return nullptr;
    }
    // Lives on this call's stack and is only pointed to by the compile, so it must stay in place
    // until compileSceneDoc returns.
    ParsedJson p = std::move(std::get<ParsedJson>(result));
    Impl im(*this, errors);
    int file = im.addFile(fileName, &p);
    return compileSceneDoc(im, file, fileName);
}

std::shared_ptr<const SceneTemplate> SceneLoader::compileInclude(const std::string& relPath,
                                                                 std::vector<SceneError>& errors) {
    const std::string prefix = "scenes/";
    // Searching backwards from position 0 can match only at the start, so this asks whether the
    // path begins with the prefix.
    if (relPath.rfind(prefix, 0) != 0) {
        errors.push_back({relPath, {}, "", "a file under scenes/"});
        return nullptr;
    }
    Impl im(*this, errors);
    // "scenes/parts/hud.json" becomes the object {"include": "parts/hud.json"}, so the file goes
    // through the same expansion and checks as when a scene includes it.
    json doc = {{"include", relPath.substr(prefix.size())}};
    im.synthesized.push_back(doc);
    // There is no real document behind this reference, hence the null; the name in brackets is
    // what errors show as the file.
    int file = im.addFile("(include " + relPath + ")", nullptr);
    im.expand(im.synthesized.back(), {file, ""}, -1, kSceneRoots, 1);
    if (!errors.empty()) return nullptr;
    return im.compile(relPath);
}

// Compiles a prefab on its own by expanding an object that consists only of a reference to it.
// Successful results are cached by name, failures are not.
std::shared_ptr<const SceneTemplate> SceneLoader::compilePrefab(const std::string& name, std::vector<SceneError>& errors) {
    auto it = prefabs_.find(name);
    if (it != prefabs_.end()) return it->second;
    Impl im(*this, errors);
    json doc = {{"prefab", name}};
    im.synthesized.push_back(doc);
    int file = im.addFile("(prefab " + name + ")", nullptr);
    im.expand(im.synthesized.back(), {file, ""}, -1, kSceneRoots, 1);
    // Expansion reports its faults only through this list, so it must be tested before the second
    // pass, which expects a complete tree.
    if (!errors.empty()) return nullptr;
    auto tpl = im.compile(name);
    if (tpl) prefabs_[name] = tpl;
    return tpl;
}

}  // namespace eng
