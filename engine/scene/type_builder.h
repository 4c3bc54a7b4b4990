#pragma once
// Builds a component type's field and method tables. Each component type writes
//   void MyType::describe(eng::TypeBuilder<MyType>& t) { t.field("speed", &MyType::speed, "units/s"); ... }
#include <type_traits>

#include "engine/scene/field_codec.h"

namespace eng {

// The field operations of member `member` of component type T, through the value type's codec.
template <class T, class V>
class MemberField final : public FieldOps {
public:
    using Codec = FieldCodec<V>;
    explicit MemberField(V T::*member) : member_(member) {}

    std::optional<FieldInit> compile(const json& v, CompileCtx& c) const override {
        auto stored = Codec::compile(v, c, "");
        if (!stored) return std::nullopt;
        return FieldInit(std::unique_ptr<const FieldValue>(new Compiled(member_, std::move(*stored))));
    }
    void hash(const Component& c, Hasher& h) const override { Codec::hash(static_cast<const T&>(c).*member_, h); }
    json dump(const Component& c) const override { return Codec::dump(static_cast<const T&>(c).*member_); }
    void copy(Component& dst, const Component& src, const Remap& remap) const override {
        Codec::copy(static_cast<T&>(dst).*member_, static_cast<const T&>(src).*member_, remap);
    }

    static constexpr bool kSingle = ReferenceField<V>;
    static constexpr bool kList = requires(const V& v) {
        v.begin();
        requires ReferenceField<std::remove_cvref_t<decltype(*v.begin())>>;
    };
    static constexpr bool kReferences = kSingle || kList;
    void refs(const Component& c, [[maybe_unused]] const RefVisit& each) const override {
        [[maybe_unused]] const V& value = static_cast<const T&>(c).*member_;
        if constexpr (kSingle) {
            if (auto* o = referredObject(value)) each(o, -1);
        } else if constexpr (kList) {
            int i = 0;
            for (auto& r : value) {
                if (auto* o = referredObject(r)) each(o, i);
                ++i;
            }
        }
    }

private:
    class Compiled final : public FieldValue {
    public:
        Compiled(V T::*member, typename Codec::Stored s) : member_(member), s_(std::move(s)) {}
        void apply(Component& c, InstanceCtx& ctx) const override { Codec::apply(static_cast<T&>(c).*member_, s_, ctx); }

    private:
        V T::*member_;
        typename Codec::Stored s_;
    };
    V T::*member_;
};

// A method argument of each kind, as a scene or the driver gives it.
template <class A>
struct MethodArg;
template <>
struct MethodArg<int> {
    static constexpr ArgKind kind = ArgKind::Int;
    static int get(const Arg& a) { return std::get<int>(a); }
};
template <>
struct MethodArg<float> {
    static constexpr ArgKind kind = ArgKind::Float;
    static float get(const Arg& a) { return std::get<float>(a); }
};
template <>
struct MethodArg<bool> {
    static constexpr ArgKind kind = ArgKind::Bool;
    static bool get(const Arg& a) { return std::get<bool>(a); }
};
template <>
struct MethodArg<std::string> {
    static constexpr ArgKind kind = ArgKind::String;
    static const std::string& get(const Arg& a) { return std::get<std::string>(a); }
};

// A named method of component type T, declared in C (T or a base), taking no argument or one.
template <class T, class C, class... A>
class BoundMethod final : public MethodOps {
public:
    explicit BoundMethod(void (C::*fn)(A...)) : fn_(fn) {}
    void call(Component& c, [[maybe_unused]] const Arg& a) const override {
        (static_cast<T&>(c).*fn_)(MethodArg<std::decay_t<A>>::get(a)...);
    }

private:
    void (C::*fn_)(A...);
};

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class C, class V>
    TypeBuilder& field(const std::string& name, V C::*member, const std::string& doc, bool observable = true) {
        FieldDesc f;
        f.name = name;
        f.typeName = FieldCodec<V>::typeName();
        f.doc = doc;
        f.observable = observable;
        f.ops = new MemberField<T, V>(member);  // lives for the program, like the type's table
        f.references = MemberField<T, V>::kReferences;
        info_.fields.push_back(std::move(f));
        return *this;
    }

    template <class C>
    TypeBuilder& method(const std::string& name, void (C::*fn)()) {
        return add(name, ArgKind::None, new BoundMethod<T, C>(fn));
    }
    template <class C, class A>
    TypeBuilder& method(const std::string& name, void (C::*fn)(A)) {
        return add(name, MethodArg<std::decay_t<A>>::kind, new BoundMethod<T, C, A>(fn));
    }

    // Declares the triggers the type's code fires on the animator its field `animatorField` refers
    // to ("" for the animator on its own object); the scene loader checks each is a trigger
    // parameter of that animator's controller.
    TypeBuilder& fires(const std::string& animatorField, std::vector<std::string> triggers) {
        info_.fires.push_back(FiredTriggers{animatorField, std::move(triggers)});
        return *this;
    }

private:
    TypeBuilder& add(const std::string& name, ArgKind k, const MethodOps* call) {
        info_.methods.push_back(MethodDesc{name, k, call});  // lives for the program, like the type's table
        return *this;
    }
    TypeInfo& info_;
};

template <class T>
const TypeInfo& buildType(const char* name) {
    auto* info = new TypeInfo;  // lives for the program, like the class itself
    info->name = name;
    const TypeInfo& base = T::Base::staticType();
    info->base = &base;
    info->fields = base.fields;
    info->methods = base.methods;
    info->fires = base.fires;
    // &T::update names Component's own hook only when no class from T down to Component declares one.
    info->updates = !std::is_same_v<decltype(&T::update), void (Component::*)()>;
    info->lateUpdates = !std::is_same_v<decltype(&T::lateUpdate), void (Component::*)()>;
    if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>)
        info->create = [] { return std::unique_ptr<Component>(new T()); };
    TypeBuilder<T> b(*info);
    T::describe(b);
    return *info;
}

}  // namespace eng
