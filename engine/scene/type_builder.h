#pragma once
// Builds a component type's field and method tables. Each component type writes
//   void MyType::describe(eng::TypeBuilder<MyType>& t) { t.field("speed", &MyType::speed, "units/s"); ... }
#include <type_traits>

#include "engine/scene/field_codec.h"

namespace eng {

template <class T>
class TypeBuilder {
public:
    explicit TypeBuilder(TypeInfo& info) : info_(info) {}

    template <class C, class V>
    TypeBuilder& field(const std::string& name, V C::*member, const std::string& doc, bool observable = true) {
        using Codec = FieldCodec<V>;
        FieldDesc f;
        f.name = name;
        f.typeName = Codec::typeName();
        f.doc = doc;
        f.observable = observable;
        f.compile = [member](const json& v, CompileCtx& c) -> std::optional<FieldInit> {
            auto stored = Codec::compile(v, c, "");
            if (!stored) return std::nullopt;
            return FieldInit([member, s = std::move(*stored)](Component& comp, InstanceCtx& ctx) {
                Codec::apply(static_cast<T&>(comp).*member, s, ctx);
            });
        };
        f.hash = [member](const Component& comp, Hasher& h) { Codec::hash(static_cast<const T&>(comp).*member, h); };
        f.dump = [member](const Component& comp) { return Codec::dump(static_cast<const T&>(comp).*member); };
        f.copy = [member](Component& dst, const Component& src, const Remap& remap) {
            Codec::copy(static_cast<T&>(dst).*member, static_cast<const T&>(src).*member, remap);
        };
        addRefs<V>(f, member);
        info_.fields.push_back(std::move(f));
        return *this;
    }

    template <class C>
    TypeBuilder& method(const std::string& name, void (C::*fn)()) {
        return add(name, ArgKind::None, [fn](Component& c, const Arg&) { (static_cast<T&>(c).*fn)(); });
    }
    template <class C>
    TypeBuilder& method(const std::string& name, void (C::*fn)(int)) {
        return add(name, ArgKind::Int, [fn](Component& c, const Arg& a) { (static_cast<T&>(c).*fn)(std::get<int>(a)); });
    }
    template <class C>
    TypeBuilder& method(const std::string& name, void (C::*fn)(float)) {
        return add(name, ArgKind::Float,
                   [fn](Component& c, const Arg& a) { (static_cast<T&>(c).*fn)(std::get<float>(a)); });
    }
    template <class C>
    TypeBuilder& method(const std::string& name, void (C::*fn)(bool)) {
        return add(name, ArgKind::Bool, [fn](Component& c, const Arg& a) { (static_cast<T&>(c).*fn)(std::get<bool>(a)); });
    }
    template <class C>
    TypeBuilder& method(const std::string& name, void (C::*fn)(const std::string&)) {
        return add(name, ArgKind::String,
                   [fn](Component& c, const Arg& a) { (static_cast<T&>(c).*fn)(std::get<std::string>(a)); });
    }
    template <class C>
    TypeBuilder& method(const std::string& name, void (C::*fn)(std::string)) {
        return add(name, ArgKind::String,
                   [fn](Component& c, const Arg& a) { (static_cast<T&>(c).*fn)(std::get<std::string>(a)); });
    }

    // Declares the triggers the type's code fires on the animator its field `animatorField` refers
    // to ("" for the animator on its own object); the scene loader checks each is a trigger
    // parameter of that animator's controller.
    TypeBuilder& fires(const std::string& animatorField, std::vector<std::string> triggers) {
        info_.fires.push_back(FiredTriggers{animatorField, std::move(triggers)});
        return *this;
    }

private:
    template <class V, class M>
    static void addRefs(FieldDesc& f, M member) {
        using Visit = const std::function<void(const GameObject*, int)>&;
        if constexpr (ReferenceField<V>) {
            f.refs = [member](const Component& comp, Visit each) {
                if (auto* o = referredObject(static_cast<const T&>(comp).*member)) each(o, -1);
            };
        } else if constexpr (requires(const V& v) {
                                 v.begin();
                                 requires ReferenceField<std::remove_cvref_t<decltype(*v.begin())>>;
                             }) {
            f.refs = [member](const Component& comp, Visit each) {
                int i = 0;
                for (auto& r : static_cast<const T&>(comp).*member) {
                    if (auto* o = referredObject(r)) each(o, i);
                    ++i;
                }
            };
        }
    }

    TypeBuilder& add(const std::string& name, ArgKind k, std::function<void(Component&, const Arg&)> call) {
        info_.methods.push_back(MethodDesc{name, k, std::move(call)});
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
