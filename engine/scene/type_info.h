#pragma once
// Runtime type information of components: one static field table and one method table per type.
// The same tables drive the scene loader and its checks, the state hash and the `describe` dump.
#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/core/math.h"

namespace eng {

class Component;
class GameObject;
struct TypeInfo;
using json = nlohmann::json;

// What the scene loader offers a field while compiling a scene: reference lookup and error reporting.
class CompileCtx {
public:
    virtual ~CompileCtx() = default;
    // Template index of the object at a path (relative to the current file's root), if any.
    virtual std::optional<int> resolveObject(const std::string& path) = 0;
    // Component types on the object with that template index.
    virtual std::vector<const TypeInfo*> componentTypesOf(int index) = 0;
    virtual bool spriteExists(const std::string& name) = 0;
    virtual bool animationExists(const std::string& name) = 0;
    // False when a component type on that object is unknown: a reference to it then adds no error
    // of its own (the unknown type is the fault, reported where it is written).
    virtual bool typesKnown(int index) { return index >= 0; }
    // Records an error at the field's JSON path plus `subPath` ("" or "/2"); `expected` says what was wanted.
    virtual void fail(const std::string& subPath, const std::string& expected) = 0;
};

// What a compiled field initialiser sees while a scene is instantiated.
class InstanceCtx {
public:
    virtual ~InstanceCtx() = default;
    virtual GameObject* object(int index) = 0;
};

using FieldInit = std::function<void(Component&, InstanceCtx&)>;

struct FieldDesc {
    std::string name;
    std::string typeName;  // as shown in errors and `describe`
    std::string doc;
    std::function<std::optional<FieldInit>(const json&, CompileCtx&)> compile;
    std::function<void(const Component&, Hasher&)> hash;
    std::function<json(const Component&)> dump;
    // Copies the value from another component of the same type; references into a copied subtree
    // are redirected through `remap`.
    std::function<void(Component&, const Component&, const std::function<GameObject*(const GameObject*)>&)> copy;
    // For reference fields only: calls `each` with every object referred to (null ones left out) and
    // its index in a list field (-1 for a single reference). Cheaper than dumping paths.
    std::function<void(const Component&, const std::function<void(const GameObject*, int)>& each)> refs;
    bool observable = true;  // part of the state hash
};

enum class ArgKind { None, Int, Float, String, Bool };
using Arg = std::variant<std::monostate, int, float, std::string, bool>;
const char* argKindName(ArgKind k);
// Converts a JSON scene value to an argument of the given kind; false when it does not fit.
bool argFromJson(const json& v, ArgKind k, Arg& out);

struct MethodDesc {
    std::string name;
    ArgKind arg = ArgKind::None;
    std::function<void(Component&, const Arg&)> call;
};

// Triggers a component's code fires on an animator: the one its field `animatorField` refers to, or
// the one on its own object when the field name is empty. The scene loader checks them against
// that animator's controller.
struct FiredTriggers {
    std::string animatorField;
    std::vector<std::string> triggers;
};

struct TypeInfo {
    std::string name;
    const TypeInfo* base = nullptr;
    std::function<std::unique_ptr<Component>()> create;  // empty for abstract types
    std::vector<FieldDesc> fields;                        // base fields first
    std::vector<MethodDesc> methods;                      // base methods first
    std::vector<FiredTriggers> fires;                     // base declarations first
    // Whether the type (or a base below Component) has its own update / late update: the frame
    // calls those hooks only on components whose type has them.
    bool updates = true, lateUpdates = true;
    bool isA(const TypeInfo& other) const {
        for (const TypeInfo* t = this; t; t = t->base)
            if (t == &other) return true;
        return false;
    }
    const FieldDesc* field(const std::string& n) const {
        for (auto& f : fields)
            if (f.name == n) return &f;
        return nullptr;
    }
    const MethodDesc* method(const std::string& n) const {
        for (auto it = methods.rbegin(); it != methods.rend(); ++it)
            if (it->name == n) return &*it;
        return nullptr;
    }
};

class TypeRegistry {
public:
    static TypeRegistry& instance();
    void add(const TypeInfo& t) { types_[t.name] = &t; }
    const TypeInfo* find(const std::string& name) const {
        auto it = types_.find(name);
        return it == types_.end() ? nullptr : it->second;
    }
    const std::map<std::string, const TypeInfo*>& all() const { return types_; }

private:
    std::map<std::string, const TypeInfo*> types_;
};

struct AutoRegister {
    explicit AutoRegister(const TypeInfo& (*get)()) { TypeRegistry::instance().add(get()); }
};

}  // namespace eng
