// Doors of the room props: what each tap or scene call toggles, flips or switches, and which
// sound it plays. Each case builds one prop with plain child objects and plays a few actions.
#include <gtest/gtest.h>

#include <map>

#include "engine/scene/component.h"
#include "engine/ui/widgets.h"
#include "game/core/room_obj_btn_ctrl.h"
#include "tests/game/support/game_world.h"
#include "tests/game/support/main_scene.h"

namespace th {
namespace {

using nlohmann::json;
using test::GameWorld;

// A child of the prop: b = plain button, r = room-object button, i = image with a button, o = object.
struct Part {
    // Scene name of the child. The component's references and the tap actions both reach it as
    // "Prop/" plus this name, so the spelling has to match in all three places.
    std::string name;
    // Kinds b and i both get a Button in partObject, so the two letters differ only for the
    // reader. Kind o gets no component and can't be the target of a "tap".
    char kind;
    // Active flag at the start. A door that begins closed is often a part with false here, which
    // the tap then has to turn on.
    bool active = true;
    // Starting opacity of the part's colour, from 0 to 1. With 0 the part is active but
    // transparent, which is how the doors drawn by alpha begin closed and can still be tapped.
    float alpha = 1;
};

// An action: "tap X" presses X's button (or room-object button), "call M [arg]" calls a method.
struct Case {
    // Label for the failure trace. The checks in play are the same lines for every case, so this
    // text is what tells which case failed.
    const char* what;
    // The component under test as scene data: its type, then its references as paths from the
    // scene root, such as "Prop/up". A reference may be left out to test the component without it.
    json component;
    std::vector<Part> parts;
    // Played in order with no world step between them, so each action sees the state that the one
    // before left behind.
    std::vector<std::string> actions;
    // Checked once, after the last action. A map holds one entry for each part name, and the
    // checks run in name order.
    std::map<std::string, std::string> expect;  // part -> "shown", "hidden", "alpha1", "alpha0", "drawn", "undrawn", "raycast", "noraycast"
    // The full list of sounds in order, repeats included. An empty list means that the actions
    // must be silent.
    std::vector<std::string> sounds;
};

// Turns a Part into a child object of the prop. The list of components holds no image, yet the
// alpha and drawing checks read one even on kind o, so the "look" entry has to supply it.
json partObject(const Part& p) {
    json comps = json::array();
    if (p.kind == 'b' || p.kind == 'i') comps.push_back({{"type", "Button"}});
    if (p.kind == 'r') comps.push_back({{"type", "RoomObjBtnCtrl"}, {"objName", p.name}});
    char color[16];
    // Alpha becomes the last two hex digits: 1 gives 255 and "#888888ff", 0 gives "#88888800", 0.5
    // gives 127 and "7f". The %02x keeps the leading zero; without it the colour would be a digit
    // short.
    std::snprintf(color, sizeof color, "#888888%02x", static_cast<int>(p.alpha * 255));
    return {{"name", p.name}, {"active", p.active}, {"rect", {{"size", {100, 100}}}}, {"look", {{"color", color}}}, {"components", comps}};
}

// Runs one case in a world of its own, so no prop or event carries over to the next. A failed
// ASSERT returns from this function only: the test's loop still plays the remaining cases.
void play(const Case& c) {
    SCOPED_TRACE(c.what);
    GameWorld g;
    test::loadMain(g)->startStage(3);
    json kids = json::array();
    for (const Part& p : c.parts) kids.push_back(partObject(p));
    // The prop carries only the component under test, and the parts are its direct children. That
    // makes "Prop/up" a valid path for the component and for the lookups below.
    g.addScene({{"scene", "Props"}, {"objects", {{{"name", "Prop"}, {"components", {c.component}}, {"children", kids}}}}});
    g.step();
    // Must come after the stage start and the first step and before the first action, so that the
    // sound list at the end holds only what the actions caused.
    g.clearEvents();
    eng::GameObject* prop = g.find("Prop");
    for (const std::string& a : c.actions) {
        // rfind with position 0 matches only at the start of the string, so this is a prefix test.
        // The 4 characters of "tap " are then cut off to get the part name.
        if (a.rfind("tap ", 0) == 0) {
            eng::GameObject* o = g.find("Prop/" + a.substr(4));
            ASSERT_TRUE(o) << a;
            // The handler is called directly instead of sending a pointer through the screen. All
            // parts have the same size and no position, so a real pointer could not choose between
            // them. A part without a Button must be of kind r, as the second lookup is used
            // unchecked.
            if (auto* b = o->getComponent<eng::Button>()) b->onPointerClick(eng::PointerEvent{});
            else o->getComponent<RoomObjBtnCtrl>()->onPointerClick(eng::PointerEvent{});
        } else {
            // Everything that isn't a tap is read as a call, and the 5 characters of "call " are
            // dropped. "call PushOpenDoor 1" gives method "PushOpenDoor" and arg "1"; without a
            // space after the method, arg stays empty.
            std::string rest = a.substr(5), method = rest, arg;
            if (auto sp = rest.find(' '); sp != std::string::npos) method = rest.substr(0, sp), arg = rest.substr(sp + 1);
            bool called = false;
            // Each component of the prop is offered the call, and one that accepts it is enough.
            // The words true and false are tried before the number, because std::stoi throws on
            // text that isn't one.
            for (auto& comp : prop->components()) {
                if (arg.empty()) called |= comp->invoke(method);
                else if (arg == "true" || arg == "false") called |= comp->invoke(method, eng::Arg{arg == "true"});
                else called |= comp->invoke(method, eng::Arg{std::stoi(arg)});
            }
            // Catches a method name that no component answers to. Otherwise a misspelt call would
            // do nothing, and a case that expects no change could pass.
            EXPECT_TRUE(called) << a;
        }
    }
    for (auto& [name, want] : c.expect) {
        // Hidden parts have to be found as well, since "hidden" is read from the object itself.
        eng::GameObject* o = g.find("Prop/" + name);
        ASSERT_TRUE(o) << name;
        auto* img = o->getComponent<eng::Image>();
        // Being active, being opaque, being drawn and taking taps are four separate flags. A part
        // can be "shown" and "undrawn" at once: the object is active while its image is switched
        // off. The checks other than shown and hidden need the part to have an image.
        if (want == "shown") EXPECT_TRUE(o->activeSelf()) << name;
        else if (want == "hidden") EXPECT_FALSE(o->activeSelf()) << name;
        else if (want == "alpha1") EXPECT_FLOAT_EQ(img->color.a, 1) << name;
        else if (want == "alpha0") EXPECT_FLOAT_EQ(img->color.a, 0) << name;
        else if (want == "drawn") EXPECT_TRUE(img->enabled) << name;
        else if (want == "undrawn") EXPECT_FALSE(img->enabled) << name;
        else if (want == "raycast") EXPECT_TRUE(img->raycastTarget) << name;
        else if (want == "noraycast") EXPECT_FALSE(img->raycastTarget) << name;
        else ADD_FAILURE() << "unknown expectation " << want;
    }
    // Compares the whole list, so an extra, missing or reordered sound fails the case even when
    // every part ended up right.
    EXPECT_EQ(g.soundIds(), c.sounds);
}

using S = std::vector<std::string>;

TEST(PropDoors, TwoDoorCupboards) {
    // The cupboards differ in how a door opens: some change alpha, others the active flag. In the
    // second Closet case the upper door goes 0, 1, 0 and its item follows, while the lower door
    // goes from 0 to 1: three taps, three sounds. ClosetStunGun's base is tapped twice and the
    // door must still be shown, which a plain toggle would fail; closing is done by tapping the
    // open door.
    const Case cases[] = {
        {"Closet: the upper door shows the item and lets it be tapped",
         {{"type", "Closet"}, {"closet_up", "Prop/up"}, {"closet_bottom", "Prop/down"}, {"closet_item", "Prop/item"}},
         {{"up", 'i', true, 0}, {"down", 'i', true, 0}, {"item", 'i', true, 0}},
         {"tap up"}, {{"up", "alpha1"}, {"item", "alpha1"}, {"down", "alpha0"}}, S{"tanse"}},
        {"Closet: closing again hides the item and its taps",
         {{"type", "Closet"}, {"closet_up", "Prop/up"}, {"closet_bottom", "Prop/down"}, {"closet_item", "Prop/item"}},
         {{"up", 'i', true, 0}, {"down", 'i', true, 0}, {"item", 'i', true, 0}},
         {"tap up", "tap up", "tap down"}, {{"up", "alpha0"}, {"item", "alpha0"}, {"item", "raycast"}, {"down", "alpha1"}},
         S{"tanse", "tanse", "tanse"}},
        {"ClosetTarantula: the lower door shows what is behind it",
         {{"type", "ClosetTarantula"}, {"closet_up", "Prop/up"}, {"closet_bottom", "Prop/down"}, {"closet_item", "Prop/item"}},
         {{"up", 'i', true, 0}, {"down", 'i', true, 0}, {"item", 'o', false}},
         {"tap down"}, {{"down", "alpha1"}, {"item", "shown"}, {"up", "alpha0"}}, S{"tanse"}},
        {"ClosetTarantula without an item",
         {{"type", "ClosetTarantula"}, {"closet_up", "Prop/up"}, {"closet_bottom", "Prop/down"}},
         {{"up", 'i', true, 0}, {"down", 'i', true, 0}}, {"tap down", "tap up"}, {{"down", "alpha1"}, {"up", "alpha1"}},
         S{"tanse", "tanse"}},
        {"ClosetTokai: the lower door through its collision",
         {{"type", "ClosetTokai"}, {"closet_up", "Prop/up"}, {"closet_bottom", "Prop/down"}, {"closetBottomCollision", "Prop/col"}},
         {{"up", 'i', true, 0}, {"down", 'o', true, 0}, {"col", 'b'}}, {"tap col"}, {{"down", "alpha1"}, {"up", "alpha0"}}, S{"tanse"}},
        {"ClosetStunGun: the base opens, the open door closes",
         {{"type", "ClosetStunGun"}, {"closetBase", "Prop/base"}, {"closetUp", "Prop/up"}, {"closetBottom", "Prop/down"}},
         {{"base", 'i'}, {"up", 'i', false}, {"down", 'i', true, 0}}, {"tap base", "tap base"}, {{"up", "shown"}}, S{"tanse", "tanse"}},
        {"ClosetStunGun: closing and the lower door",
         {{"type", "ClosetStunGun"}, {"closetBase", "Prop/base"}, {"closetUp", "Prop/up"}, {"closetBottom", "Prop/down"}},
         {{"base", 'i'}, {"up", 'i', true}, {"down", 'i', true, 0}}, {"tap up", "tap down"}, {{"up", "hidden"}, {"down", "alpha1"}},
         S{"tanse", "tanse"}},
        {"ClosetTako: buttons toggle the open doors",
         {{"type", "ClosetTako"}, {"closetUpperBtn", "Prop/ub"}, {"closetLowerBtn", "Prop/lb"}, {"closetUpper", "Prop/u"}, {"closetLower", "Prop/l"}},
         {{"ub", 'b'}, {"lb", 'b'}, {"u", 'o', false}, {"l", 'o', true}}, {"tap ub", "tap lb"}, {{"u", "shown"}, {"l", "hidden"}},
         S{"tanse", "tanse"}},
        {"Closet_RS: room-object taps toggle the doors",
         {{"type", "Closet_RS"}, {"closet_up", "Prop/u"}, {"closet_bottom", "Prop/l"}, {"closet_up_col", "Prop/uc"}, {"closet_bottom_col", "Prop/lc"}},
         {{"uc", 'r'}, {"lc", 'r'}, {"u", 'o', false}, {"l", 'o', false}}, {"tap uc", "tap lc", "tap lc"}, {{"u", "shown"}, {"l", "hidden"}},
         S{"tanse", "tanse", "tanse"}},
        {"ClosetTubo: the brick can be tapped only while the door is open",
         {{"type", "ClosetTubo"}, {"closet_up", "Prop/up"}, {"closet_bottom", "Prop/down"}, {"closet_item", "Prop/brick"}, {"closetItemCollision", "Prop/col"}},
         {{"up", 'i', true, 0}, {"down", 'i', true, 0}, {"brick", 'o', true, 0}, {"col", 'i', true, 0}},
         {"tap up"}, {{"up", "alpha1"}, {"brick", "alpha1"}, {"col", "noraycast"}}, S{"tanse"}},
    };
    for (const Case& c : cases) play(c);
}

TEST(PropDoors, KitchenUnits) {
    // Shared by KitchenSet and KitchenSetDanFry, so both are tested with the same wiring and
    // parts, and any difference in the results comes from the type alone.
    json set = {{"type", "KitchenSet"}, {"fire_collision", "Prop/fc"}, {"water_collision", "Prop/wc"}, {"door_collision", "Prop/dc"},
                {"fire", "Prop/fire"}, {"water", "Prop/water"}, {"door_open", "Prop/door"}};
    std::vector<Part> setParts = {{"fc", 'b'}, {"wc", 'b'}, {"dc", 'b'}, {"fire", 'o'}, {"water", 'o'}, {"door", 'o', false}};
    json fry = set;
    fry["type"] = "KitchenSetDanFry";
    json danro = {{"type", "KitchenSetDanro"}, {"fire_collision", "Prop/fc"}, {"water_collision", "Prop/wc"}, {"door_collision", "Prop/dc"},
                  {"fire", "Prop/fire"}, {"water", "Prop/water"}, {"door_open", "Prop/open"}, {"door_close", "Prop/close"}, {"tabasco", "Prop/sauce"}};
    // Here each of the four buttons has an object of its own to toggle, the double door included.
    json tako = {{"type", "KitchenSetTako"}, {"fireBtn", "Prop/fb"}, {"waterBtn", "Prop/wb"}, {"doorSingleBtn", "Prop/sb"}, {"doorDoubleBtn", "Prop/db"},
                 {"fire", "Prop/fire"}, {"water", "Prop/water"}, {"doorSingle", "Prop/single"}, {"doorDouble", "Prop/double"}};
    // The double door has no separate button: its closed and open objects are themselves the tap
    // targets, so both are built with a Button.
    json two = {{"type", "Kitchen2Doors"}, {"fireBtn", "Prop/fb"}, {"waterBtn", "Prop/wb"}, {"doorSingleBtn", "Prop/sb"},
                {"doorDoubleClose", "Prop/dclose"}, {"doorDoubleOpen", "Prop/dopen"}, {"fire", "Prop/fire"}, {"water", "Prop/water"}, {"doorSingle", "Prop/single"}};
    // For KitchenSetDanFry the tap on the fire must change nothing and stay silent, hence the
    // single water sound. KitchenSetDanro's two door images both start drawn, so one tap that
    // flips each of them leaves both undrawn. KitchenSetTako's double door is tapped twice and
    // ends hidden again, with a sound for each tap.
    const Case cases[] = {
        {"KitchenSet: fire and water switch their drawing, the door toggles", set, setParts, {"tap fc", "tap wc", "tap dc"},
         {{"fire", "undrawn"}, {"water", "undrawn"}, {"fire", "shown"}, {"door", "shown"}}, S{"setitem", "jaguchi", "tanse"}},
        {"KitchenSetDanFry: the stage owns the fire", fry, setParts, {"tap fc", "tap wc"}, {{"fire", "drawn"}, {"water", "undrawn"}}, S{"jaguchi"}},
        {"KitchenSetDanro: the door swaps drawings and shows the sauce", danro,
         {{"fc", 'b'}, {"wc", 'b'}, {"dc", 'b'}, {"fire", 'o'}, {"water", 'o'}, {"open", 'o'}, {"close", 'o'}, {"sauce", 'o', false}},
         {"tap dc", "tap fc"}, {{"open", "undrawn"}, {"close", "undrawn"}, {"sauce", "shown"}, {"fire", "undrawn"}}, S{"tanse", "setitem"}},
        {"KitchenSetTako: everything toggles as objects", tako,
         {{"fb", 'b'}, {"wb", 'b'}, {"sb", 'b'}, {"db", 'b'}, {"fire", 'o', false}, {"water", 'o'}, {"single", 'o', false}, {"double", 'o', false}},
         {"tap fb", "tap wb", "tap sb", "tap db", "tap db"}, {{"fire", "shown"}, {"water", "hidden"}, {"single", "shown"}, {"double", "hidden"}},
         S{"setitem", "jaguchi", "tanse", "tanse", "tanse"}},
        {"Kitchen2Doors: the closed double door opens, the open one closes itself", two,
         {{"fb", 'b'}, {"wb", 'b'}, {"sb", 'b'}, {"dclose", 'b'}, {"dopen", 'b', false}, {"fire", 'o'}, {"water", 'o'}, {"single", 'o', false}},
         {"tap dclose", "tap sb"}, {{"dopen", "shown"}, {"single", "shown"}}, S{"tanse", "tanse"}},
        {"Kitchen2Doors: closing the double door", two,
         {{"fb", 'b'}, {"wb", 'b'}, {"sb", 'b'}, {"dclose", 'b'}, {"dopen", 'b', true}, {"fire", 'o'}, {"water", 'o'}, {"single", 'o', false}},
         {"tap dopen", "tap fb"}, {{"dopen", "hidden"}, {"fire", "hidden"}}, S{"tanse", "setitem"}},
    };
    for (const Case& c : cases) play(c);
}

TEST(PropDoors, SceneBoundDoors) {
    // Several methods are named after the door that is pressed, not the result: PushCloseDoor 0
    // hides closed door 0 and shows open door 0, and KinkoRS's PushCloseObj opens the safe.
    // PushOpenDoor 7 lies past the two doors and must leave them as they were. BoxRS gets two taps
    // but one sound, as the second does nothing; TVSet_RS gets three, going shown, hidden, shown.
    const Case cases[] = {
        {"CoolerRS: the upper door swaps its pictures, the lower door toggles",
         {{"type", "CoolerRS"}, {"BottomDoor", "Prop/bottom"}, {"TopDoorClose", "Prop/tc"}, {"TopDoorOpen", "Prop/to"}},
         {{"bottom", 'o', false}, {"tc", 'o'}, {"to", 'o', false}}, {"call PushTopCol", "call PushBottomCol"},
         {{"tc", "hidden"}, {"to", "shown"}, {"bottom", "shown"}}, S{"tanse", "tanse"}},
        {"CoolerBox: true shows the first picture, false the second, silently",
         {{"type", "CoolerBox"}, {"TopDoor", {"Prop/t0", "Prop/t1"}}, {"BottomDoor", {"Prop/b0", "Prop/b1"}}},
         {{"t0", 'o', false}, {"t1", 'o'}, {"b0", 'o'}, {"b1", 'o', false}}, {"call PushTopDoor true", "call PushBottomDoor false"},
         {{"t0", "shown"}, {"t1", "hidden"}, {"b0", "hidden"}, {"b1", "shown"}}, S{}},
        {"Kitchen: doors by index",
         {{"type", "Kitchen"}, {"DoorObj", {"Prop/d0", "Prop/d1"}}, {"CloseDoorObj", {"Prop/c0", "Prop/c1"}}},
         {{"d0", 'o', false}, {"d1", 'o'}, {"c0", 'o'}, {"c1", 'o', false}}, {"call PushCloseDoor 0", "call PushOpenDoor 1", "call PushOpenDoor 7"},
         {{"d0", "shown"}, {"c0", "hidden"}, {"d1", "hidden"}, {"c1", "shown"}}, S{}},
        {"KinkoRS: the safe opens and closes", {{"type", "KinkoRS"}, {"OpenObj", "Prop/open"}}, {{"open", 'o', false}},
         {"call PushCloseObj"}, {{"open", "shown"}}, S{"tanse"}},
        {"KinkoRS: closing", {{"type", "KinkoRS"}, {"OpenObj", "Prop/open"}}, {{"open", 'o'}}, {"call PushOpenObj"}, {{"open", "hidden"}}, S{"tanse"}},
        {"Locker: open then close", {{"type", "Locker"}, {"LockerDoorObj", {"Prop/closed", "Prop/open"}}},
         {{"closed", 'o'}, {"open", 'o', false}}, {"call LockerOpen"}, {{"closed", "hidden"}, {"open", "shown"}}, S{}},
        {"Locker: close", {{"type", "Locker"}, {"LockerDoorObj", {"Prop/closed", "Prop/open"}}},
         {{"closed", 'o', false}, {"open", 'o'}}, {"call LockerClose"}, {{"closed", "shown"}, {"open", "hidden"}}, S{}},
        {"BoxRS: opens once and stays open", {{"type", "BoxRS"}, {"box_close", "Prop/closed"}, {"box_open", "Prop/open"}},
         {{"closed", 'r'}, {"open", 'o', false}}, {"tap closed", "tap closed"}, {{"open", "shown"}}, S{"tanse"}},
        {"hondana: each book falls once", {{"type", "hondana"}, {"hon_up", "Prop/up"}, {"hon_middle", "Prop/mid"}, {"hon_tower1", "Prop/t1"}, {"hon_tower2", "Prop/t2"}},
         {{"up", 'b'}, {"mid", 'b'}, {"t1", 'o', false}, {"t2", 'o', false}}, {"tap up"},
         {{"up", "hidden"}, {"t1", "shown"}, {"mid", "shown"}, {"t2", "hidden"}}, S{"tanse"}},
        {"TVSet_RS: the cabinet opens and closes at its taps", {{"type", "TVSet_RS"}, {"caster_col", "Prop/col"}, {"caster_open", "Prop/open"}},
         {{"col", 'r'}, {"open", 'o', false}}, {"tap col", "tap col", "tap col"}, {{"open", "shown"}}, S{"tanse", "tanse", "tanse"}},
        {"TapDestroy is removed at once", {{"type", "TapDestroy"}}, {}, {"call DestroyMe"}, {}, S{}},
    };
    for (const Case& c : cases) play(c);
}

}  // namespace
}  // namespace th
