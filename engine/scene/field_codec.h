/*
 * Gives each supported field type one set of static functions with the same signatures, which lets
 * lists and arrays work by forwarding to the codec of their element. Loading has two stages:
 * compile checks the JSON once and yields a Stored value or reports a failure, then apply writes
 * that value into an instance. References are stored as indices and become pointers only in apply,
 * when the instance's objects exist. copy carries a field from one live component to another,
 * using the remap to redirect references.
 */
#pragma once
// How each field type is read from a scene file, applied to a new component, hashed and dumped.
// A codec's `Stored` is the compiled form kept in the scene cache: the value itself, or for
// references the template index of the referred object.
#include <array>
#include <type_traits>

#include "engine/scene/component.h"

namespace eng {

// Declared but not defined, so a field of an unsupported type fails to compile. The second
// parameter lets one specialisation cover a whole family, as the enumerations do.
template <class T, class Enable = void>
struct FieldCodec;

// Plain values copy as they are.
template <class T>
struct ValueCopy {
    // Takes a remap it does not use so that containers can call copy alike for values and
    // references.
    static void copy(T& dst, const T& src, const Remap&) { dst = src; }
};

template <>
struct FieldCodec<int> : ValueCopy<int> {
    using Stored = int;
    static std::string typeName() { return "integer"; }
    static std::optional<Stored> compile(const json& v, CompileCtx& c, const std::string& sub) {
        if (v.is_number_integer()) {
            // Read wide first so the range can be tested: 3000000000 fits int64_t but not int, and
            // is reported instead of being cut down.
            auto x = v.get<int64_t>();
            if (x >= INT32_MIN && x <= INT32_MAX) return static_cast<int>(x);
        }
        c.fail(sub, typeName());
        return std::nullopt;
    }
    static void apply(int& m, const Stored& s, InstanceCtx&) { m = s; }
    static void hash(const int& m, Hasher& h) { h.i(m); }
    static json dump(const int& m) { return m; }
};

template <>
struct FieldCodec<float> : ValueCopy<float> {
    using Stored = float;
    static std::string typeName() { return "number"; }
    static std::optional<Stored> compile(const json& v, CompileCtx& c, const std::string& sub) {
        // Whole numbers pass as well, so a scene may write 2 for 2.0.
        if (v.is_number()) return v.get<float>();
        c.fail(sub, typeName());
        return std::nullopt;
    }
    static void apply(float& m, const Stored& s, InstanceCtx&) { m = s; }
    static void hash(const float& m, Hasher& h) { h.f(m); }
    static json dump(const float& m) { return m; }
};

template <>
struct FieldCodec<bool> : ValueCopy<bool> {
    using Stored = bool;
    static std::string typeName() { return "boolean"; }
    static std::optional<Stored> compile(const json& v, CompileCtx& c, const std::string& sub) {
        if (v.is_boolean()) return v.get<bool>();
        c.fail(sub, typeName());
        return std::nullopt;
    }
    static void apply(bool& m, const Stored& s, InstanceCtx&) { m = s; }
    static void hash(const bool& m, Hasher& h) { h.i(m); }
    static json dump(const bool& m) { return m; }
};

template <>
struct FieldCodec<std::string> : ValueCopy<std::string> {
    using Stored = std::string;
    static std::string typeName() { return "string"; }
    static std::optional<Stored> compile(const json& v, CompileCtx& c, const std::string& sub) {
        if (v.is_string()) return v.get<std::string>();
        c.fail(sub, typeName());
        return std::nullopt;
    }
    static void apply(std::string& m, const Stored& s, InstanceCtx&) { m = s; }
    static void hash(const std::string& m, Hasher& h) { h.str(m); }
    static json dump(const std::string& m) { return m; }
};

template <>
struct FieldCodec<Vec2> : ValueCopy<Vec2> {
    using Stored = Vec2;
    static std::string typeName() { return "[x, y] pair of numbers"; }
    static std::optional<Stored> compile(const json& v, CompileCtx& c, const std::string& sub) {
        // The size is tested before the elements are indexed, because reading past the end of a
        // const JSON array is undefined.
        if (v.is_array() && v.size() == 2 && v[0].is_number() && v[1].is_number())
            return Vec2{v[0].get<float>(), v[1].get<float>()};
        c.fail(sub, typeName());
        return std::nullopt;
    }
    static void apply(Vec2& m, const Stored& s, InstanceCtx&) { m = s; }
    static void hash(const Vec2& m, Hasher& h) { h.f(m.x); h.f(m.y); }
    static json dump(const Vec2& m) { return json::array({m.x, m.y}); }
};

template <>
struct FieldCodec<Color> : ValueCopy<Color> {
    using Stored = Color;
    static std::string typeName() { return "colour \"#rrggbb\" or \"#rrggbbaa\""; }
    static std::optional<Stored> compile(const json& v, CompileCtx& c, const std::string& sub) {
        Color col;
        // Text that does not parse fails in the same way as a value that is not a string.
        if (v.is_string() && Color::parse(v.get<std::string>(), col)) return col;
        c.fail(sub, typeName());
        return std::nullopt;
    }
    static void apply(Color& m, const Stored& s, InstanceCtx&) { m = s; }
    static void hash(const Color& m, Hasher& h) { h.f(m.r); h.f(m.g); h.f(m.b); h.f(m.a); }
    static json dump(const Color& m) { return m.hex(); }
};

// Enumerations are written as their integer values.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> : ValueCopy<E> {
    using Stored = E;
    static std::string typeName() { return "integer (enumeration)"; }
    static std::optional<Stored> compile(const json& v, CompileCtx& c, const std::string& sub) {
        if (v.is_number_integer()) return static_cast<E>(v.get<int>());
        c.fail(sub, typeName());
        return std::nullopt;
    }
    static void apply(E& m, const Stored& s, InstanceCtx&) { m = s; }
    // The cast is needed for scoped enumerations, which do not convert to integers by themselves.
    static void hash(const E& m, Hasher& h) { h.i(static_cast<int64_t>(m)); }
    static json dump(const E& m) { return static_cast<int64_t>(m); }
};

template <>
struct FieldCodec<ObjRef> {
    using Stored = int;
    static std::string typeName() { return "path of a scene object"; }
    static std::optional<Stored> compile(const json& v, CompileCtx& c, const std::string& sub) {
        // -1 marks a deliberate null. It is a valid result, unlike nullopt, which means the field
        // was refused; apply turns any negative index into an empty reference.
        if (v.is_null()) return -1;
        if (v.is_string())
            if (auto idx = c.resolveObject(v.get<std::string>())) return *idx;
        // A string that names nothing gets a message quoting the path, while a value of the wrong
        // kind gets the plain type name.
        c.fail(sub, v.is_string() ? "path of an existing scene object (\"" + v.get<std::string>() + "\" not found)"
                                  : typeName());
        return std::nullopt;
    }
    static void apply(ObjRef& m, const Stored& s, InstanceCtx& ctx) { m = ObjRef(s < 0 ? nullptr : ctx.object(s)); }
    // Only whether the reference resolves goes into the hash. A pointer would differ from run to
    // run, and moving the reference to another object leaves the hash as it was.
    static void hash(const ObjRef& m, Hasher& h) { h.i(m.get() != nullptr); }
    static json dump(const ObjRef& m) { return m.get() ? json(m.get()->path()) : json(nullptr); }
    static void copy(ObjRef& dst, const ObjRef& src, const Remap& remap) {
        // The remap decides which object the copy points at; an empty source is never passed to
        // it.
        dst = ObjRef(src.get() ? remap(src.get()) : nullptr);
    }
};

// Stores the index of the object, not of the component. The component is looked up by type when
// the value is applied.
template <class C>
struct FieldCodec<Ref<C>> {
    using Stored = int;
    static std::string typeName() { return "path of an object with a " + C::staticType().name; }
    static std::optional<Stored> compile(const json& v, CompileCtx& c, const std::string& sub) {
        if (v.is_null()) return -1;
        if (v.is_string()) {
            auto idx = c.resolveObject(v.get<std::string>());
            if (!idx) {
                c.fail(sub, typeName() + " (\"" + v.get<std::string>() + "\" not found)");
                return std::nullopt;
            }
            // isA also accepts derived types, so a field asking for a base class can name an
            // object that carries a subclass.
            for (auto* t : c.componentTypesOf(*idx))
                if (t->isA(C::staticType())) return *idx;
            // If typesKnown says no, the list just searched cannot prove that the component is
            // absent. The field is still refused, but without the "has none" message.
            if (!c.typesKnown(*idx)) return std::nullopt;
            c.fail(sub, typeName() + " (\"" + v.get<std::string>() + "\" has none)");
            return std::nullopt;
        }
        c.fail(sub, typeName());
        return std::nullopt;
    }
    static void apply(Ref<C>& m, const Stored& s, InstanceCtx& ctx) {
        // The referred object must already have its components at this point, since the lookup
        // happens once and its result is kept.
        GameObject* o = s < 0 ? nullptr : ctx.object(s);
        m = Ref<C>(o ? o->getComponent<C>() : nullptr);
    }
    static void hash(const Ref<C>& m, Hasher& h) { h.i(m.get() != nullptr); }
    static json dump(const Ref<C>& m) { return m.get() ? json(m.get()->gameObject()->path()) : json(nullptr); }
    static void copy(Ref<C>& dst, const Ref<C>& src, const Remap& remap) {
        C* target = src.get();
        if (!target) {
            dst = Ref<C>();
            return;
        }
        GameObject* mapped = remap(target->gameObject());
        // When the remap gives back the same object, the exact component is kept. Looking it up
        // again could pick a different one if the object has several of that type. Otherwise the
        // lookup runs on the mapped object.
        dst = Ref<C>(mapped == target->gameObject() ? target : mapped->template getComponent<C>());
    }
};

// The object a reference field refers to (null when none), for fields of a reference type or lists of them.
inline const GameObject* referredObject(const ObjRef& r) { return r.get(); }
template <class C>
const GameObject* referredObject(const Ref<C>& r) {
    return r.get() ? r.get()->gameObject() : nullptr;
}
// A type counts as a reference field when a referredObject overload accepts it, so a new kind of
// reference needs its own overload above.
template <class V>
concept ReferenceField = requires(const V& v) { referredObject(v); };

template <class T>
struct FieldCodec<std::vector<T>> {
    using Inner = FieldCodec<T>;
    using Stored = std::vector<typename Inner::Stored>;
    // Names nest with the types: a list of lists of int reads "list of list of integer".
    static std::string typeName() { return "list of " + Inner::typeName(); }
    static std::optional<Stored> compile(const json& v, CompileCtx& c, const std::string& sub) {
        if (!v.is_array()) {
            c.fail(sub, typeName());
            return std::nullopt;
        }
        Stored out;
        // A bad element does not stop the loop, so one pass can report several. For integers, [1,
        // "a", 2, "b"] fails at "/1" and "/3", and the whole list is then refused, because
        // dropping entries would shift the rest.
        bool ok = true;
        for (size_t i = 0; i < v.size(); ++i) {
            auto one = Inner::compile(v[i], c, sub + "/" + std::to_string(i));
            if (one) out.push_back(*one);
            else ok = false;
        }
        if (!ok) return std::nullopt;
        return out;
    }
    static void apply(std::vector<T>& m, const Stored& s, InstanceCtx& ctx) {
        // Replaces whatever the component's constructor put in the list; defaults are not merged
        // with the scene's entries.
        m.assign(s.size(), T{});
        for (size_t i = 0; i < s.size(); ++i) Inner::apply(m[i], s[i], ctx);
    }
    static void hash(const std::vector<T>& m, Hasher& h) {
        // The length goes in first so that nested lists stay distinct: without it [[1], [2]] and
        // [[1, 2], []] would both feed just 1 and 2.
        h.i(static_cast<int64_t>(m.size()));
        for (auto& x : m) Inner::hash(x, h);
    }
    static json dump(const std::vector<T>& m) {
        // Starting from an explicit array makes an empty list dump as [] and not null.
        json a = json::array();
        for (auto& x : m) a.push_back(Inner::dump(x));
        return a;
    }
    static void copy(std::vector<T>& dst, const std::vector<T>& src, const Remap& remap) {
        // Sized before the loop, since the element codecs write into existing slots.
        dst.assign(src.size(), T{});
        for (size_t i = 0; i < src.size(); ++i) Inner::copy(dst[i], src[i], remap);
    }
};

// Fixed-size tables: the scene may give at most N entries; the rest keep their defaults.
template <class T, size_t N>
struct FieldCodec<std::array<T, N>> {
    using Inner = FieldCodec<T>;
    using Stored = std::vector<typename Inner::Stored>;
    static std::string typeName() { return "list of at most " + std::to_string(N) + " " + Inner::typeName(); }
    static std::optional<Stored> compile(const json& v, CompileCtx& c, const std::string& sub) {
        // Too many entries refuse the field as a whole. Fewer are fine, and an empty list changes
        // nothing.
        if (!v.is_array() || v.size() > N) {
            c.fail(sub, typeName());
            return std::nullopt;
        }
        return FieldCodec<std::vector<T>>::compile(v, c, sub);
    }
    static void apply(std::array<T, N>& m, const Stored& s, InstanceCtx& ctx) {
        // With N = 4 and the scene giving [5, 6], slots 0 and 1 are written while 2 and 3 keep
        // what the constructor set.
        for (size_t i = 0; i < s.size() && i < N; ++i) Inner::apply(m[i], s[i], ctx);
    }
    static void hash(const std::array<T, N>& m, Hasher& h) {
        // No length is hashed, as N is part of the type and the same for each instance.
        for (auto& x : m) Inner::hash(x, h);
    }
    static json dump(const std::array<T, N>& m) {
        json a = json::array();
        for (auto& x : m) a.push_back(Inner::dump(x));
        return a;
    }
    static void copy(std::array<T, N>& dst, const std::array<T, N>& src, const Remap& remap) {
        // Runs over all N slots, so entries the scene left at their defaults are copied too.
        for (size_t i = 0; i < N; ++i) Inner::copy(dst[i], src[i], remap);
    }
};

}  // namespace eng
