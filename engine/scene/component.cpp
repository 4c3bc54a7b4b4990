/*
 * Supplies the root of the component type table and the by-name method calls that go with it. JSON
 * arguments are first turned into a typed Arg by argFromJson, then invoke looks the method up in
 * the component's own type and checks the argument's kind before calling.
 */
#include "engine/scene/component.h"

#include "engine/scene/type_builder.h"

namespace eng {

const TypeInfo& Component::staticType() {
    static TypeInfo info = [] {
        TypeInfo t;
        t.name = "Component";
        return t;
    }();
    return info;
}

bool Component::invoke(const std::string& method, const Arg& arg) {
    const MethodDesc* m = typeInfo().method(method);
    if (!m) return false;
    Arg a = arg;
    // A method without a parameter drops whatever argument was passed instead of refusing it.
    if (m->arg == ArgKind::None) a = std::monostate{};
    else if (m->arg == ArgKind::Int && !std::holds_alternative<int>(a)) return false;
    else if (m->arg == ArgKind::Float) {
        // Integers widen to float, so 3 reaches the method as 3.0f. The reverse is refused: a
        // float never fits an Int method.
        if (auto* i = std::get_if<int>(&a)) a = static_cast<float>(*i);
        if (!std::holds_alternative<float>(a)) return false;
    } else if (m->arg == ArgKind::String && !std::holds_alternative<std::string>(a)) return false;
    else if (m->arg == ArgKind::Bool && !std::holds_alternative<bool>(a)) return false;
    m->call(*this, a);
    return true;
}

const char* argKindName(ArgKind k) {
    switch (k) {
        case ArgKind::None: return "none";
        case ArgKind::Int: return "integer";
        case ArgKind::Float: return "number";
        case ArgKind::String: return "string";
        case ArgKind::Bool: return "boolean";
    }
    return "?";
}

bool argFromJson(const json& v, ArgKind k, Arg& out) {
    switch (k) {
        case ArgKind::None: out = std::monostate{}; return v.is_null();
        case ArgKind::Int:
            // Goes by how the number is written: 3 is accepted and 3.0 is not.
            if (!v.is_number_integer()) return false;
            out = v.get<int>();
            return true;
        case ArgKind::Float:
            if (!v.is_number()) return false;
            out = v.get<float>();
            return true;
        case ArgKind::String:
            if (!v.is_string()) return false;
            out = v.get<std::string>();
            return true;
        case ArgKind::Bool:
            if (!v.is_boolean()) return false;
            out = v.get<bool>();
            return true;
    }
    return false;
}

TypeRegistry& TypeRegistry::instance() {
    // Built on the first call, so it can be used during static initialisation whatever order the
    // .cpp files start up in.
    static TypeRegistry r;
    return r;
}

}  // namespace eng
