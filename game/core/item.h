/*
 * Defines the inventory entry and the codecs that carry it between scene JSON and component
 * fields. compile turns a JSON value into a Stored item or reports a failure through the compile
 * context, apply copies that value into an instance, and hash and dump cover the same two fields.
 * The optional codec handles null itself and hands everything else to the plain one, so both
 * accept the same spellings.
 */
#pragma once
// One inventory entry: the item ID (also its picture's index) and its log name "item<ID>".
// In scene files an Item is written as its ID (7) or as {"itemName": "item7", "spriteID": 7};
// an optional Item ("thisItem", "crntDragItem") may also be null.
#include <optional>
#include <string>

#include "engine/scene/field_codec.h"

namespace th {

struct Item {
    std::string itemName;
    int spriteID = 0;

    static Item fromID(int id) { return Item{"item" + std::to_string(id), id}; }
    // Both fields count: items with the same ID but different names are unequal.
    bool operator==(const Item&) const = default;
};

}  // namespace th

namespace eng {

template <>
struct FieldCodec<th::Item> : ValueCopy<th::Item> {
    using Stored = th::Item;
    static std::string typeName() { return "item ID, or {\"itemName\": text, \"spriteID\": item ID}"; }
    static std::optional<Stored> compile(const json& v, CompileCtx& c, const std::string& sub) {
        th::Item item;
        if (v.is_number_integer()) {
            // The value is range-checked at 64 bits before narrowing, so 4294967303 is refused
            // instead of wrapping to 7.
            auto id = v.get<int64_t>();
            if (id < 0 || id > 100000) return fail(c, sub);
            item = th::Item::fromID(static_cast<int>(id));
        } else if (v.is_object() && v.contains("spriteID") && v["spriteID"].is_number_integer()) {
            // An unknown key fails under its own path, so a misspelt itemName is reported rather
            // than ignored.
            for (auto& [k, _] : v.items())
                if (k != "itemName" && k != "spriteID") {
                    c.fail(sub + "/" + k, "no such key in an item (itemName, spriteID)");
                    return std::nullopt;
                }
            auto id = v["spriteID"].get<int64_t>();
            if (id < 0 || id > 100000) return fail(c, sub);
            item.spriteID = static_cast<int>(id);
            if (v.contains("itemName")) {
                if (!v["itemName"].is_string()) {
                    c.fail(sub + "/itemName", "a text");
                    return std::nullopt;
                }
                item.itemName = v["itemName"].get<std::string>();
            } else {
                item.itemName = "item" + std::to_string(item.spriteID);
            }
        } else {
            return fail(c, sub);
        }
        // The picture is looked up from the ID in both spellings, even when itemName holds some
        // other text.
        if (!c.spriteExists("item" + std::to_string(item.spriteID))) {
            c.fail(sub, "an item ID with a picture (no sprite \"item" + std::to_string(item.spriteID) + "\")");
            return std::nullopt;
        }
        return item;
    }
    static void apply(th::Item& m, const Stored& s, InstanceCtx&) { m = s; }
    static void hash(const th::Item& m, Hasher& h) {
        h.str(m.itemName);
        h.i(m.spriteID);
    }
    // Writes the object form even for an item that was given as a bare ID; compile reads both.
    static json dump(const th::Item& m) { return json{{"itemName", m.itemName}, {"spriteID", m.spriteID}}; }

private:
    static std::optional<Stored> fail(CompileCtx& c, const std::string& sub) {
        c.fail(sub, typeName());
        return std::nullopt;
    }
};

template <>
struct FieldCodec<std::optional<th::Item>> : ValueCopy<std::optional<th::Item>> {
    using Inner = FieldCodec<th::Item>;
    using Stored = std::optional<th::Item>;
    static std::string typeName() { return Inner::typeName() + ", or null"; }
    static std::optional<Stored> compile(const json& v, CompileCtx& c, const std::string& sub) {
        // This is a successful result that holds no item, whereas the nullopt below means that
        // compilation failed.
        if (v.is_null()) return Stored{};
        auto one = Inner::compile(v, c, sub);
        if (!one) return std::nullopt;
        return Stored{*one};
    }
    static void apply(std::optional<th::Item>& m, const Stored& s, InstanceCtx&) { m = s; }
    static void hash(const std::optional<th::Item>& m, Hasher& h) {
        // The presence flag goes in first, so an empty value also contributes to the hash.
        h.i(m.has_value());
        if (m) Inner::hash(*m, h);
    }
    static json dump(const std::optional<th::Item>& m) { return m ? Inner::dump(*m) : json(nullptr); }
};

}  // namespace eng
