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

// A field's value compiled from a scene file, applied to each component made from the scene.
class FieldValue {
public:
    virtual ~FieldValue() = default;
    virtual void apply(Component& c, InstanceCtx& ctx) const = 0;
};

// Copies of a compiled scene share their values.
class FieldInit {
public:
    explicit FieldInit(std::unique_ptr<const FieldValue> v) : v_(std::move(v)) {}
    void operator()(Component& c, InstanceCtx& ctx) const { v_->apply(c, ctx); }

private:
    std::shared_ptr<const FieldValue> v_;
};

using Remap = std::function<GameObject*(const GameObject*)>;
using RefVisit = std::function<void(const GameObject*, int)>;

// How one field of one component type is compiled, hashed, dumped and copied (made by TypeBuilder;
// a class per component and value type rather than a closure per operation keeps the browser
// build small).
class FieldOps {
public:
    virtual ~FieldOps() = default;
    virtual std::optional<FieldInit> compile(const json& v, CompileCtx& c) const = 0;
    virtual void hash(const Component& c, Hasher& h) const = 0;
    virtual json dump(const Component& c) const = 0;
    // Copies the value from another component of the same type; references into a copied subtree
    // are redirected through `remap`.
    virtual void copy(Component& dst, const Component& src, const Remap& remap) const = 0;
    // Reference fields: each object referred to and its index in a list (-1 for one reference).
    virtual void refs(const Component& c, const RefVisit& each) const = 0;
};

struct FieldDesc {
    std::string name;
    std::string typeName;  // as shown in errors and `describe`
    std::string doc;
    const FieldOps* ops = nullptr;  // lives for the program, like the type's table
    bool observable = true;         // part of the state hash
    std::optional<FieldInit> compile(const json& v, CompileCtx& c) const { return ops->compile(v, c); }
    void hash(const Component& c, Hasher& h) const { ops->hash(c, h); }
    json dump(const Component& c) const { return ops->dump(c); }
    void copy(Component& dst, const Component& src, const Remap& remap) const { ops->copy(dst, src, remap); }
    // For reference fields (`references`): calls `each` with every object referred to (null ones
    // left out) and its index in a list field (-1 for a single reference). Cheaper than dumping paths.
    bool references = false;
    void refs(const Component& c, const RefVisit& each) const { ops->refs(c, each); }
};

enum class ArgKind { None, Int, Float, String, Bool };
using Arg = std::variant<std::monostate, int, float, std::string, bool>;
const char* argKindName(ArgKind k);
// Converts a JSON scene value to an argument of the given kind; false when it does not fit.
bool argFromJson(const json& v, ArgKind k, Arg& out);

// Calls one named method of one component type (made by TypeBuilder).
class MethodOps {
public:
    virtual ~MethodOps() = default;
    virtual void call(Component& c, const Arg& a) const = 0;
};

struct MethodDesc {
    std::string name;
    ArgKind arg = ArgKind::None;
    const MethodOps* ops = nullptr;  // lives for the program, like the type's table
    void call(Component& c, const Arg& a) const { ops->call(c, a); }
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
    std::unique_ptr<Component> (*create)() = nullptr;  // null for abstract types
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
