// The draw list: what is drawn, in which order, with which matrices and colours, and when its
// signature says something changed.
#include "engine/ui/draw_list.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/platform/platform.h"
#include "engine/scene/world.h"
#include "engine/store/pref_store.h"
#include "engine/ui/sprite_table.h"
#include "engine/ui/widgets.h"

namespace {

using eng::DrawItem;
using eng::GameObject;
using eng::Vec2;

// Builds objects straight in a world, with no scene loaded and no frame stepped, and looks at the
// list made from them. The world is constructed from the platform and the preference store, so it
// has to stay declared after both.
class DrawListTest : public ::testing::Test {
protected:
    DrawListTest() { platform.logToStderr = false; }

    // Gives an object of 100 by 50 with an image. Tests rely on the image's other defaults, such
    // as opaque white and no sprite.
    GameObject* shape(const std::string& name, GameObject* parent = nullptr, const std::string& kind = "rect") {
        GameObject* o = world.createObject(name, parent);
        o->rect.sizeDelta = {100, 50};
        o->addComponent<eng::Image>()->shape = kind;
        return o;
    }
    GameObject* text(const std::string& name, const std::string& s, GameObject* parent = nullptr) {
        GameObject* o = world.createObject(name, parent);
        o->addComponent<eng::Text>()->text = s;
        return o;
    }
    // "kind:name" of every item, naming items by their shape, sprite or text.
    std::vector<std::string> kinds() {
        // Builds a new list on each call, so a test can change the world and call again to see the
        // effect.
        std::vector<std::string> out;
        for (auto& it : eng::buildDrawList(world).items) {
            switch (it.kind) {
                case DrawItem::Kind::Shape: out.push_back("shape:" + it.shape); break;
                case DrawItem::Kind::Sprite: out.push_back("sprite:" + it.spriteName); break;
                case DrawItem::Kind::Text: out.push_back("text:" + it.text); break;
            }
        }
        return out;
    }

    eng::Platform platform;
    eng::MemoryPrefStore prefs;
    eng::World world{platform, prefs};
};

// The top root is created first but has the higher sort order, so creation order alone would give
// the wrong result. Under the bottom root, both children come before the next root starts, and on
// the top object the image precedes the text.
TEST_F(DrawListTest, DrawsRootsBySortOrderThenParentsBeforeChildrenImageBeforeText) {
    GameObject* top = shape("top", nullptr, "ellipse");
    top->sortOrder = 5;
    top->addComponent<eng::Text>()->text = "on top";
    GameObject* bottom = shape("bottom", nullptr, "rect");
    shape("child", bottom, "triangle");
    text("label", "second child", bottom);
    EXPECT_EQ(kinds(), (std::vector<std::string>{"shape:rect", "shape:triangle", "text:second child", "shape:ellipse",
                                                 "text:on top"}));
}

// Two kinds of hiding are told apart. An inactive object, one being destroyed or a canvas group at
// zero takes the children along, while switching off or blanking the image leaves the child text
// in the list.
TEST_F(DrawListTest, LeavesOutWhatIsNotShown) {
    struct Case {
        const char* name;
        std::function<void(GameObject*)> hide;
        std::vector<std::string> left;  // what still shows of the ellipse and its child text
    };
    // The first vector stays empty and stands for a list without items.
    const std::vector<std::string> nothing, childOnly{"text:child"};
    const Case cases[] = {
        {"inactive object", [](GameObject* o) { o->setActive(false); }, nothing},
        {"object being destroyed", [&](GameObject* o) { world.destroy(o); }, nothing},
        {"canvas group at zero", [](GameObject* o) { o->addComponent<eng::CanvasGroup>()->alpha = 0; }, nothing},
        {"image drawing off", [](GameObject* o) { o->getComponent<eng::Image>()->enabled = false; }, childOnly},
        {"shape none", [](GameObject* o) { o->getComponent<eng::Image>()->shape = "none"; }, childOnly},
        {"transparent colour", [](GameObject* o) { o->getComponent<eng::Image>()->color.a = 0; }, childOnly},
        {"transparent text", [](GameObject* o) { o->children()[0]->getComponent<eng::Text>()->color.a = 0; },
         {"shape:ellipse"}},
        {"empty text", [](GameObject* o) { o->children()[0]->getComponent<eng::Text>()->text.clear(); },
         {"shape:ellipse"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The object is made anew for every case, so one way of hiding cannot carry over into the
        // next.
        GameObject* o = shape(c.name, nullptr, "ellipse");
        text("child", "child", o);
        // No frame runs between hiding and drawing, so an object marked by destroy has to vanish
        // from the list at once, before it is really removed.
        c.hide(o);
        EXPECT_EQ(kinds(), c.left);
        // Removes the object immediately, so that the next case finds its own two items and
        // nothing else.
        world.destroyImmediate(o);
    }
}

// Image and text sit on the same object here, so the image's switch must act on the component and
// not on the object.
TEST_F(DrawListTest, TextOfAHiddenImageStaysWhenOnlyTheImageIsOff) {
    GameObject* o = shape("button");
    o->getComponent<eng::Image>()->enabled = false;
    o->addComponent<eng::Text>()->text = "Go";
    EXPECT_EQ(kinds(), (std::vector<std::string>{"text:Go"}));
}

// A group also applies to the object that carries it. The panel's image gets 0.5, and everything
// on the inner object gets 0.5 * 0.5 = 0.25, so its image alpha of 0.8 ends as 0.2.
TEST_F(DrawListTest, CanvasGroupsMultiplyIntoEveryColourBelowThem) {
    GameObject* panel = shape("panel");
    panel->addComponent<eng::CanvasGroup>()->alpha = 0.5f;
    GameObject* inner = shape("inner", panel);
    inner->addComponent<eng::CanvasGroup>()->alpha = 0.5f;
    auto* img = inner->getComponent<eng::Image>();
    img->color = {1, 0, 0, 0.8f};
    img->outline = {0, 0, 1, 1};
    img->outlineWidth = 2;
    auto* t = inner->addComponent<eng::Text>();
    t->text = "x";
    t->color = {0, 0, 0, 1};
    auto items = eng::buildDrawList(world).items;
    // Stops the test on a wrong count, since the lines below index the items: panel image, inner
    // image, inner text.
    ASSERT_EQ(items.size(), 3u);
    EXPECT_FLOAT_EQ(items[0].color.a, 0.5f);
    EXPECT_FLOAT_EQ(items[1].color.a, 0.8f * 0.25f);
    EXPECT_FLOAT_EQ(items[1].outline.a, 0.25f);
    EXPECT_FLOAT_EQ(items[2].color.a, 0.25f);
    EXPECT_FLOAT_EQ(eng::groupAlpha(inner), 0.25f);
}

// A gauge shrinks from the top. At a fill of 0.25 the 200 high shape becomes 50 high, and its
// matrix has to shift down by 150 so that the lower edge does not move.
TEST_F(DrawListTest, AGaugeDrawsTheFilledShareOfItsHeightFromTheBottom) {
    GameObject* g = shape("gauge");
    g->rect.sizeDelta = {100, 200};
    auto* img = g->getComponent<eng::Image>();
    struct Case {
        float fill;
        size_t items;
        float height;
    };
    // A fill of 0 or below gives no item at all, rather than one of zero or negative height.
    for (Case c : {Case{1, 1, 200}, Case{0.25f, 1, 50}, Case{0, 0, 0}, Case{-1, 0, 0}}) {
        SCOPED_TRACE(c.fill);
        img->fillAmount = c.fill;
        auto items = eng::buildDrawList(world).items;
        ASSERT_EQ(items.size(), c.items);
        // There is no item to measure when the gauge is empty.
        if (!c.items) continue;
        EXPECT_FLOAT_EQ(items[0].size.y, c.height);
        // The bottom edge stays where it was.
        eng::Vec2 bottom = items[0].matrix.apply({0, items[0].size.y});
        // The point 200 below the object's top is its full lower edge, since y grows downwards.
        EXPECT_NEAR(bottom.y, g->worldMatrix().apply({0, 200}).y, 1e-3);
    }
}

// The three nested objects mix rotation, uneven and mirrored scale, stretched anchors and an
// off-centre pivot, so a matrix combined in the wrong order would not pass by luck.
TEST_F(DrawListTest, MatricesAreTheObjectsWorldMatrices) {
    GameObject* a = shape("a");
    a->rect.anchoredPosition = {120, -40};
    a->rect.rotation = 30;
    a->rect.localScale = {1.5f, 0.5f};
    a->rect.sizeDelta = {300, 200};
    GameObject* b = shape("b", a);
    b->rect.anchorMin = {0, 0};
    b->rect.anchorMax = {1, 0.5f};
    b->rect.pivot = {0, 1};
    b->rect.sizeDelta = {-20, 10};
    b->rect.rotation = -75;
    GameObject* c = shape("c", b, "ellipse");
    c->rect.localScale = {-1, 2};
    c->rect.anchoredPosition = {7, 9};
    auto items = eng::buildDrawList(world).items;
    ASSERT_EQ(items.size(), 3u);
    // Parents are drawn before their children, so the items come in the order a, b, c and can be
    // compared by index.
    GameObject* objs[] = {a, b, c};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(objs[i]->name());
        eng::Affine want = objs[i]->worldMatrix();
        const eng::Affine& got = items[i].matrix;
        EXPECT_NEAR(got.a, want.a, 1e-4); EXPECT_NEAR(got.b, want.b, 1e-4);
        EXPECT_NEAR(got.c, want.c, 1e-4); EXPECT_NEAR(got.d, want.d, 1e-4);
        // The translation runs into the hundreds while the other four terms stay near 1, so it is
        // given a wider tolerance for float rounding.
        EXPECT_NEAR(got.tx, want.tx, 1e-2); EXPECT_NEAR(got.ty, want.ty, 1e-2);
        EXPECT_NEAR(items[i].size.x, objs[i]->size().x, 1e-3);
        EXPECT_NEAR(items[i].size.y, objs[i]->size().y, 1e-3);
    }
}

// The signature stands for the whole picture: equal signatures mean nothing drawn has changed.
// Each case makes one change and expects the signature to differ only if that change can be seen.
TEST_F(DrawListTest, SignatureChangesWithAnythingDrawnAndOnlyThen) {
    GameObject* o = shape("o", nullptr, "round");
    GameObject* label = text("label", "hello", o);
    GameObject* hidden = shape("hidden");
    hidden->setActive(false);
    // The hidden object is already inactive here, so it takes no part in any signature of this
    // test.
    uint64_t base = eng::buildDrawList(world).signature;
    EXPECT_EQ(eng::buildDrawList(world).signature, base) << "the same frame must give the same signature";

    struct Case {
        const char* name;
        std::function<void()> change, undo;
        bool visible;
    };
    // The undo steps write the components' defaults back by hand, such as radius 16 and font size
    // 40, so they have to follow if those defaults change.
    auto* img = o->getComponent<eng::Image>();
    auto* txt = label->getComponent<eng::Text>();
    const Case cases[] = {
        {"moved a little", [&] { o->rect.anchoredPosition.x += 0.01f; }, [&] { o->rect.anchoredPosition.x -= 0.01f; }, true},
        {"rotated", [&] { o->rect.rotation = 1; }, [&] { o->rect.rotation = 0; }, true},
        {"scaled", [&] { o->rect.localScale = {1.1f, 1}; }, [&] { o->rect.localScale = {1, 1}; }, true},
        {"recoloured", [&] { img->color.g = 0.5f; }, [&] { img->color.g = 1; }, true},
        {"corner radius", [&] { img->radius = 3; }, [&] { img->radius = 16; }, true},
        {"text changed", [&] { txt->text = "bye"; }, [&] { txt->text = "hello"; }, true},
        {"font size", [&] { txt->fontSize = 41; }, [&] { txt->fontSize = 40; }, true},
        {"alignment", [&] { txt->alignment = "left"; }, [&] { txt->alignment = "center"; }, true},
        {"language", [&] { platform.language = "ja"; }, [&] { platform.language = "en"; }, true},
        {"canvas group fade", [&] { o->addComponent<eng::CanvasGroup>()->alpha = 0.9f; },
         [&] { o->getComponent<eng::CanvasGroup>()->alpha = 1; }, true},
        {"inactive object moved", [&] { hidden->rect.anchoredPosition.x = 500; }, [] {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case and not compared with the first value, because an undo need not
        // restore the state exactly: adding and subtracting 0.01 may round, and the canvas group
        // stays on the object at alpha 1.
        uint64_t before = eng::buildDrawList(world).signature;
        c.change();
        uint64_t after = eng::buildDrawList(world).signature;
        if (c.visible) EXPECT_NE(after, before);
        else EXPECT_EQ(after, before);
        c.undo();
    }
}

// Boxes are x, y, width and height as shares of the image's rectangle, so on 200 by 400 the first
// box [0.5, 0, 0.5, 0.25] starts at (100, 0) and is 100 by 100.
TEST_F(DrawListTest, SpritesBecomeTheirShapesStretchedOverTheRectangleAndTinted) {
    std::string err = world.sprites().loadText(R"({"thing": {"shapes": [
        {"kind": "rect", "box": [0.5, 0, 0.5, 0.25], "color": "#ff0000"},
        {"kind": "round", "box": [0, 0.5, 0.5, 0.5], "color": "#00ff0080", "radius": 0.2, "rot": 90},
        {"kind": "line", "box": [0, 0, 0.3, 0.4], "radius": 0.05}]}})",
                                               "test");
    ASSERT_EQ(err, "");
    GameObject* o = shape("o");
    o->rect.sizeDelta = {200, 400};
    auto* img = o->getComponent<eng::Image>();
    img->sprite = "thing";
    img->color = {0.5f, 1, 1, 1};
    auto list = eng::buildDrawList(world);
    // The list holds the sprite as a single item, and spriteParts splits it into its shapes.
    ASSERT_EQ(list.items.size(), 1u);
    ASSERT_EQ(list.items[0].kind, DrawItem::Kind::Sprite);
    auto parts = eng::spriteParts(list.items[0]);
    ASSERT_EQ(parts.size(), 3u);
    // Undoes the object's placement in the world, so the expected points can be written in its own
    // coordinates with the origin at its top left.
    eng::Affine local = o->worldMatrix().inverse();

    // The first part covers the right half of the top quarter.
    EXPECT_EQ(parts[0].shape, "rect");
    Vec2 tl = local.apply(parts[0].matrix.apply({0, 0}));
    Vec2 br = local.apply(parts[0].matrix.apply(parts[0].size));
    EXPECT_NEAR(tl.x, 100, 1e-3); EXPECT_NEAR(tl.y, 0, 1e-3);
    EXPECT_NEAR(br.x, 200, 1e-3); EXPECT_NEAR(br.y, 100, 1e-3);
    // The part's red of 1 is multiplied by the image's 0.5.
    EXPECT_FLOAT_EQ(parts[0].color.r, 0.5f);  // tinted by the image colour

    // The second turns a quarter about its box centre (50, 300); its radius is 0.2 of its smaller side.
    Vec2 centre = local.apply(parts[1].matrix.apply(parts[1].size * 0.5f));
    EXPECT_NEAR(centre.x, 50, 1e-3); EXPECT_NEAR(centre.y, 300, 1e-3);
    Vec2 corner = local.apply(parts[1].matrix.apply({0, 0}));
    // The unturned corner (0, 200) lies (-50, -100) from the centre. A quarter turn with y
    // pointing down makes that (100, -50), which gives (150, 250).
    EXPECT_NEAR(corner.x, 150, 1e-3); EXPECT_NEAR(corner.y, 250, 1e-3);
    EXPECT_NEAR(parts[1].radius, 0.2f * 100, 1e-3);
    // The last two hex digits of the colour are its alpha, and 80 is 128 of 255.
    EXPECT_NEAR(parts[1].color.a, 128.f / 255, 1e-3);

    // A line's thickness is its share of the line's length: 0.05 of the diagonal of 60 x 160.
    EXPECT_NEAR(parts[2].radius, 0.05f * std::sqrt(60.f * 60 + 160 * 160), 1e-3);
}

// The sprite name is not in the table, so the image falls back to its shape as a Shape item and
// does not vanish.
TEST_F(DrawListTest, AnUnknownSpriteDrawsTheImageShapeInstead) {
    GameObject* o = shape("o", nullptr, "ellipse");
    o->getComponent<eng::Image>()->sprite = "no such sprite";
    EXPECT_EQ(kinds(), (std::vector<std::string>{"shape:ellipse"}));
}

}  // namespace
