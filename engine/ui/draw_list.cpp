/*
 * Flattens the object tree into a list of draw items. A Builder walks each object before its
 * children, passing down the matrix, parent size and accumulated alpha, and appends items in
 * painting order, so later items cover earlier ones. buildDrawList() then hashes the result into
 * the signature. Sprites stay single items here; spritePart() expands them into shapes when asked.
 */
#include "engine/ui/draw_list.h"

#include <algorithm>

#include "engine/platform/platform.h"
#include "engine/scene/world.h"
#include "engine/ui/picture.h"
#include "engine/ui/sprite_table.h"
#include "engine/ui/widgets.h"

namespace eng {

namespace {

// Alpha at or below this counts as nothing to draw.
constexpr float kInvisible = 0.001f;

Color faded(Color c, float alpha) {
    c.a *= alpha;
    return c;
}

class Builder {
public:
    Builder(World& w, DrawList& out) : world_(w), out_(out) {}

    // An object's own items come in the fixed order image, text, picture, followed by its
    // children, so children paint over their parent.
    void visit(const GameObject* o, const Affine& parentM, Vec2 parentSize, float parentAlpha) {
        // Returning here skips the whole subtree, as does the alpha test below.
        if (o->pendingDestroy || !o->activeSelf()) return;
        const RectTransform& r = o->rect;
        Vec2 sz = r.size(parentSize);
        // The same composition as GameObject::worldMatrix, built once per object instead of per level.
        Affine m = parentM * Affine::translate(r.pivotInParent(parentSize)) * Affine::rotate(r.rotation) *
                   Affine::scale(r.localScale) * Affine::translate(-(sz * r.pivot));
        float alpha = parentAlpha;
        // Group alphas multiply down the tree: a group of 0.5 inside another of 0.5 draws at 0.25.
        if (auto* g = o->getComponent<CanvasGroup>()) alpha *= g->alpha;
        if (alpha <= kInvisible) return;
        const size_t first = out_.items.size();
        if (auto* img = o->getComponent<Image>(); img && img->enabled) image(*img, m, sz, alpha);
        if (auto* txt = o->getComponent<Text>(); txt && txt->enabled && !txt->text.empty()) text(*txt, m, sz, alpha);
        if (auto* pic = o->getComponent<PictureImage>(); pic && pic->picture) picture(*pic->picture, m, sz, alpha);
        // Runs before the children are visited, so it marks just this object's items. It also
        // replaces the source that items copied from a picture brought with them.
        for (size_t i = first; i < out_.items.size(); ++i) out_.items[i].source = o;
        for (const GameObject* c : o->children()) visit(c, m, sz, alpha);
    }

private:
    // The matrix and size are taken by value, so shrinking a gauge does not affect the object's
    // children. A non-empty picture wins over a sprite, and a known sprite over the plain shape.
    void image(const Image& img, Affine m, Vec2 sz, float alpha) {
        if (img.fillAmount < 1) {
            // A gauge keeps its bottom edge and draws the filled share of its height.
            float fill = img.fillAmount > 0 ? img.fillAmount : 0;
            if (fill <= 0) return;
            // The shift is in local space and so follows the object's rotation. With height 100
            // and a fill of 0.25, the item starts 75 down and is 25 high.
            m = m * Affine::translate({0, sz.y * (1 - fill)});
            sz.y *= fill;
        }
        DrawItem it;
        it.matrix = m;
        it.size = sz;
        it.color = faded(img.color, alpha);
        it.outline = faded(img.outline, alpha);
        it.outlineWidth = img.outlineWidth;
        if (img.picture && !img.picture->empty()) {
            it.kind = DrawItem::Kind::Picture;
            it.picture = img.picture;
            it.shape = img.shape == "none" ? "rect" : img.shape;
            it.radius = img.radius;
            out_.items.push_back(std::move(it));
            return;
        }
        if (!img.sprite.empty()) {
            if (const Sprite* s = world_.sprites().find(img.sprite)) {
                // Returns instead of falling through, so a sprite with an invisible tint does not
                // turn into its shape.
                if (it.color.a <= kInvisible) return;
                it.kind = DrawItem::Kind::Sprite;
                it.spriteName = img.sprite;
                it.sprite = s;
                out_.items.push_back(std::move(it));
                return;
            }
            // An unknown sprite (the loader rejects them in scenes; code may still set one) draws the shape.
        }
        if (img.shape == "none") return;
        // A transparent fill alone is not enough to skip a shape: a visible outline with some
        // width still has to be drawn.
        if (it.color.a <= kInvisible && (it.outline.a <= kInvisible || it.outlineWidth <= 0)) return;
        it.kind = DrawItem::Kind::Shape;
        it.shape = img.shape;
        it.radius = img.radius;
        out_.items.push_back(std::move(it));
    }

    void text(const Text& t, const Affine& m, Vec2 sz, float alpha) {
        DrawItem it;
        it.kind = DrawItem::Kind::Text;
        it.matrix = m;
        it.size = sz;
        it.color = faded(t.color, alpha);
        if (it.color.a <= kInvisible || t.fontSize <= 0) return;
        it.text = t.text;
        it.fontSize = static_cast<float>(t.fontSize);
        it.alignment = t.alignment;
        it.lineSpacing = t.lineSpacing;
        it.bold = t.bold;
        out_.items.push_back(std::move(it));
    }

    // A whole canvas shrunk into the rectangle.
    void picture(const Picture& p, const Affine& m, Vec2 sz, float alpha) {
        // The picture's items are laid out on a kCanvasW by kCanvasH canvas. A rectangle half as
        // wide and a quarter as high scales them by 0.5 and 0.25, so the aspect ratio is not kept.
        Affine fit = m * Affine::scale({sz.x / World::kCanvasW, sz.y / World::kCanvasH});
        for (const DrawItem& item : p.items) {
            DrawItem it = item;
            // The item's own matrix applies first, placing it on the picture's canvas, and fit
            // then carries it into the rectangle.
            it.matrix = fit * item.matrix;
            it.color = faded(it.color, alpha);
            it.outline = faded(it.outline, alpha);
            out_.items.push_back(std::move(it));
        }
    }

    World& world_;
    DrawList& out_;
};

// Hashes the common fields, then those its kind uses. A new DrawItem field that affects drawing
// has to be added here, or a change in it alone leaves the signature as it was.
void hashItem(Hasher& h, const DrawItem& it) {
    // Exact bits: any movement at all must count as a change.
    h.bytes(&it.kind, sizeof it.kind);
    h.bytes(&it.matrix, sizeof it.matrix);
    h.bytes(&it.size, sizeof it.size);
    h.bytes(&it.color, sizeof it.color);
    switch (it.kind) {
        case DrawItem::Kind::Shape:
            h.str(it.shape);
            h.bytes(&it.radius, sizeof it.radius);
            h.bytes(&it.outline, sizeof it.outline);
            h.bytes(&it.outlineWidth, sizeof it.outlineWidth);
            break;
        case DrawItem::Kind::Sprite:
            // The name stands for the drawing; its parts are not hashed.
            h.str(it.spriteName);
            break;
        case DrawItem::Kind::Picture: {
            // The size and the first bytes tell pictures apart without hashing megabytes a frame.
            size_t n = it.picture->size();
            h.bytes(&n, sizeof n);
            h.str(it.picture->substr(0, 64));
            break;
        }
        case DrawItem::Kind::Text:
            h.str(it.text);
            h.bytes(&it.fontSize, sizeof it.fontSize);
            h.str(it.alignment);
            h.bytes(&it.lineSpacing, sizeof it.lineSpacing);
            h.bytes(&it.bold, sizeof it.bold);
            break;
    }
}

}  // namespace

DrawList buildDrawList(World& w) {
    DrawList out;
    out.language = w.platform().language;
    out.canvas = w.canvasSize();
    Builder b(w, out);
    for (const GameObject* root : w.rootsInDrawOrder()) b.visit(root, Affine{}, out.canvas, 1.0f);
    Hasher h;
    h.str(out.language);
    h.bytes(&out.canvas.y, sizeof out.canvas.y);
    for (const DrawItem& it : out.items) hashItem(h, it);
    out.signature = h.h;
    return out;
}

// Starts from the parent's matrix and size, so the object lands where it does in the full frame.
// Alpha starts at 1, so canvas groups above the root are not applied, nor is it checked whether
// its ancestors are active. The signature stays 0.
DrawList buildDrawListOf(World& w, const GameObject* root) {
    DrawList out;
    out.language = w.platform().language;
    out.canvas = w.canvasSize();
    if (!root) return out;
    Builder b(w, out);
    const GameObject* parent = root->parent();
    b.visit(root, parent ? parent->worldMatrix() : Affine{}, parent ? parent->size() : out.canvas, 1.0f);
    return out;
}

// The item must hold a sprite and index must be within its shapes; neither is checked here.
DrawItem spritePart(const DrawItem& s, size_t index) {
    const SpriteShape& sh = s.sprite->shapes[index];
    const Vec2 size = s.size;
    // A box at 0.25, 0.5 sized 0.5 by 0.25, on a 200 by 100 item, becomes 100 by 25 placed at 50,
    // 50.
    Vec2 boxSize{sh.box.w * size.x, sh.box.h * size.y};
    DrawItem p;
    p.kind = DrawItem::Kind::Shape;
    p.shape = sh.kind;
    p.size = boxSize;
    // Read from right to left: move the box centre to the origin, rotate, move back, then shift to
    // the box's place in the sprite.
    p.matrix = s.matrix * Affine::translate({sh.box.x * size.x, sh.box.y * size.y}) *
               Affine::translate(boxSize * 0.5f) * Affine::rotate(sh.rotation) * Affine::translate(-(boxSize * 0.5f));
    // Channels multiply, so a white tint keeps the part's own colour and the item's alpha fades
    // every part. For the radius below, a line share of 0.1 on a 30 by 40 box gives 5, as the
    // diagonal is 50.
    p.color = {sh.color.r * s.color.r, sh.color.g * s.color.g, sh.color.b * s.color.b, sh.color.a * s.color.a};
    // radius: of a round part, a share of its box's smaller side; of a line, a share of its length.
    p.radius = sh.kind == "line" ? sh.radius * std::sqrt(boxSize.x * boxSize.x + boxSize.y * boxSize.y)
                                 : sh.radius * std::min(std::fabs(boxSize.x), std::fabs(boxSize.y));
    return p;
}

// Parts keep the order of the sprite's shapes; an item without a sprite gives an empty list.
std::vector<DrawItem> spriteParts(const DrawItem& s) {
    std::vector<DrawItem> parts;
    if (!s.sprite) return parts;
    for (size_t i = 0; i < s.sprite->shapes.size(); ++i) parts.push_back(spritePart(s, i));
    return parts;
}

}  // namespace eng
