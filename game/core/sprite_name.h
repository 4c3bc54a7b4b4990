#pragma once
// A field naming a picture of the sprite table; the scene loader checks that it exists.
// An empty name means "no picture".
#include <string>

#include "engine/scene/field_codec.h"

namespace th {

struct SpriteName {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const SpriteName&) const = default;
};

}  // namespace th

namespace eng {

template <>
struct FieldCodec<th::SpriteName> : ValueCopy<th::SpriteName> {
    using Stored = th::SpriteName;
    static std::string typeName() { return "sprite name from sprites.json"; }
    static std::optional<Stored> compile(const json& v, CompileCtx& c, const std::string& sub) {
        if (v.is_null()) return th::SpriteName{};
        if (!v.is_string()) {
            c.fail(sub, typeName());
            return std::nullopt;
        }
        std::string name = v.get<std::string>();
        if (!name.empty() && !c.spriteExists(name)) {
            c.fail(sub, "a sprite of the sprite table (\"" + name + "\" is none)");
            return std::nullopt;
        }
        return th::SpriteName{name};
    }
    static void apply(th::SpriteName& m, const Stored& s, InstanceCtx&) { m = s; }
    static void hash(const th::SpriteName& m, Hasher& h) { h.str(m.name); }
    static json dump(const th::SpriteName& m) { return m.name; }
};

}  // namespace eng
