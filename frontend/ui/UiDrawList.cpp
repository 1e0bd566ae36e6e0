/*
 * Turns the interface's component tree into a frame of canvases, each a vertex list cut into
 * commands by texture. A build first gathers lookup tables (tints, focused carets, minimaps), then
 * walks the outermost canvases in sorting order, passing rectangle, transform and alpha down to
 * the children, and last draws the open dropdown lists on top. Shapes end in pushVertex, which
 * appends to the canvas current_ points at, so that pointer and the pixel scales must be set
 * before anything is drawn. Text goes through layoutText and the shared font atlas.
 */
#include "frontend/ui/UiDrawList.h"

#include <algorithm>
#include <cmath>

#include "frontend/ui/TextLayout.h"
#include "platform/app/Screen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/minimap/Minimap.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace kb::frontend {

namespace {

constexpr float kPi = 3.14159265358979f;

Color multiply(const Color& a, const Color& b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
Color withAlpha(Color c, float alpha) {
    c.a *= alpha;
    return c;
}

/// The element's own scale and z rotation about its pivot, as drawn.
glm::mat3 localTransform(const Transform& t, const UiRect& rect, Vec2 pivot) {
    Vec3 s = t.localScale();
    Quat q = t.localRotation();
    // A rotation with x, y and z all zero leaves everything in place whatever w is, so w needs no
    // test. Elements that are neither scaled nor turned skip the trigonometry and keep exact
    // coordinates.
    bool identity = s.x == 1.f && s.y == 1.f && q.x == 0.f && q.y == 0.f && q.z == 0.f;
    if (identity) return glm::mat3(1.f);
    float angle = t.localEulerAngles().z * kDegToRad;
    // The pivot is a fraction of the rectangle: 0.5, 0.5 is its centre.
    Vec2 p{rect.x + pivot.x * rect.width, rect.y + pivot.y * rect.height};
    float c = std::cos(angle), sn = std::sin(angle);
    // Column-major: T(p) * R * S * T(-p).
    glm::mat3 translate(1.f), rotate(1.f), scale(1.f), back(1.f);
    translate[2] = Vec3(p, 1);
    rotate[0] = Vec3(c, sn, 0);
    rotate[1] = Vec3(-sn, c, 0);
    scale[0][0] = s.x;
    scale[1][1] = s.y;
    back[2] = Vec3(-p, 1);
    return translate * rotate * scale * back;
}

/// The uv rectangle of a sprite in its texture (v up as uploaded).
void spriteUvs(const Sprite* sprite, Vec2& uv0, Vec2& uv1) {
    // The whole texture is the answer whenever the sprite, its texture or its rectangle has no
    // usable size.
    uv0 = {0, 0};
    uv1 = {1, 1};
    if (!sprite || !sprite->texture || sprite->texture->width <= 0 || sprite->texture->height <= 0) return;
    if (!(sprite->rect.z > 0) || !(sprite->rect.w > 0)) return;
    float W = static_cast<float>(sprite->texture->width), H = static_cast<float>(sprite->texture->height);
    // The sprite's rectangle is in pixels with y counted down from the top, hence the flip. In a
    // 256 by 128 texture, x 64, y 0, width 64, height 32 gives uv0 (0.25, 0.75) and uv1 (0.5, 1).
    uv0 = {sprite->rect.x / W, 1.f - (sprite->rect.y + sprite->rect.w) / H};
    uv1 = {(sprite->rect.x + sprite->rect.z) / W, 1.f - sprite->rect.y / H};
}

}  // namespace

// Lays out at most twice; the second result is returned even if glyphs overflow again.
UiFrame UiDrawList::build(Runtime& runtime, int pixelWidth, int pixelHeight, double realTime) {
    UiFrame frame;
    buildOnce(runtime, pixelWidth, pixelHeight, realTime, frame);
    if (font_.overflowed()) {
        // A glyph did not fit: rebuild the atlas (larger) and lay out again.
        font_.reset();
        // The first pass's uvs belong to the atlas before the reset, so none of its vertices may
        // be kept.
        frame = {};
        buildOnce(runtime, pixelWidth, pixelHeight, realTime, frame);
    }
    return frame;
}

// Appends a canvas of its own, so it must follow build to be drawn over the rest. One unit is one
// target pixel here: a 26-pixel dark strip along the top edge holds the line.
void UiDrawList::addOverlayText(UiFrame& frame, const std::string& text, int pixelWidth, int pixelHeight) {
    if (text.empty() || pixelWidth <= 0 || pixelHeight <= 0) return;
    frame.canvases.emplace_back();
    current_ = &frame.canvases.back();
    current_->rect = UiRect{0, 0, static_cast<float>(pixelWidth), static_cast<float>(pixelHeight)};
    pixelsPerUnit_ = 1.f;
    Text line;
    line.text = text;
    line.fontSize = 16;
    line.alignment = TextAnchor::MiddleLeft;
    line.wrap = false;
    const float height = 26.f, top = static_cast<float>(pixelHeight);
    const Affine identity(1.f);
    quad(identity, {0, top - height}, {static_cast<float>(pixelWidth), top}, {0, 0}, {1, 1}, Color(0, 0, 0, 0.6f), nullptr);
    drawText(line, UiRect{8, top - height, static_cast<float>(pixelWidth) - 16, height}, identity, Color(1, 1, 0.6f, 1));
    // The pointer leads into the frame's vector, which the caller may grow or destroy.
    current_ = nullptr;
}

// The tables are keyed by raw component pointers, so they are cleared and refilled on each pass;
// an entry left from an earlier frame could point at a destroyed object.
void UiDrawList::buildOnce(Runtime& runtime, int pixelWidth, int pixelHeight, double realTime, UiFrame& frame) {
    realTime_ = realTime;
    tints_.clear();
    caretTexts_.clear();
    expanded_.clear();
    for (Selectable* s : runtime.componentsOfType<Selectable>())
        if (Graphic* g = s->targetGraphic.get()) tints_[g] = s->tint();
    // Being in this table is what marks a text as focused for drawText; the value is the caret's
    // position.
    for (InputField* f : runtime.componentsOfType<InputField>())
        if (f->isFocused())
            if (Text* t = f->textComponent.get()) caretTexts_[t] = f->caretPosition();
    maps_.clear();
    for (Minimap* map : runtime.componentsOfType<Minimap>()) {
        if (!map->enabled() || !map->isShown()) continue;
        // Filed under the object whose rectangle the map fills, for walk to find when it gets
        // there.
        const GameObject* view = map->root.get() ? map->root.get() : &map->gameObject();
        maps_[view].push_back(map);
    }
    const Screen& screen = runtime.get<Screen>();

    std::vector<Canvas*> canvases;
    for (Canvas* c : runtime.componentsOfType<Canvas>()) {
        if (!c->isActiveAndEnabled()) continue;
        const Transform* parent = c->transform().parent();
        // walk reaches a nested canvas through its parent's children, so listing it here too would
        // draw it twice.
        if (parent && parent->gameObject().getComponentInParent<Canvas>()) continue;  // drawn inside its parent
        canvases.push_back(c);
    }
    // Stable, so canvases of equal order keep the order in which the runtime lists them.
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    frame.canvases.reserve(canvases.size() + 1);
    for (Canvas* canvas : canvases) {
        frame.canvases.emplace_back();
        current_ = &frame.canvases.back();
        current_->rect = canvas->rect();
        // Two scales: the first is for the size being rendered and sets glyph sizes, the second is
        // for the screen and sizes minimap markers and line widths. They differ when the frame is
        // rendered at another resolution than the screen's.
        pixelsPerUnit_ = canvas->scaleFactor(pixelWidth, pixelHeight);
        screenPixelsPerUnit_ = canvas->scaleFactor(screen.width, screen.height);
        walk(canvas->gameObject(), current_->rect, glm::mat3(1.f), 1.f);
    }
    // Kept until all canvases are done, so an open list lies above everything, including canvases
    // sorted after its own.
    for (const Dropdown* d : expanded_) drawDropdownList(runtime, *d, frame);
    current_ = nullptr;
}

// Draws depth first: the object's own components, then its children over them, then its minimaps.
// An inactive object hides its whole subtree.
void UiDrawList::walk(GameObject& object, const UiRect& parentRect, const Affine& parentTransform, float alpha) {
    if (!object.activeInHierarchy()) return;
    UiRect rect{};
    const RectTransform* rt = object.getComponent<RectTransform>();
    Affine m = parentTransform;
    // A canvas restarts layout from its own rectangle but keeps the parent's transform and alpha.
    // An object with neither canvas nor RectTransform hands its children an empty rectangle at the
    // origin.
    if (const Canvas* canvas = object.getComponent<Canvas>()) {
        rect = canvas->rect();
    } else if (rt) {
        rect = rt->layout(parentRect);
        m = parentTransform * localTransform(object.transform(), rect, rt->pivot);
    }
    // Group alphas multiply down the tree: 0.4 inside 0.5 draws at 0.2. A group that ignores its
    // parents starts again from its own alpha.
    if (const CanvasGroup* group = object.getComponent<CanvasGroup>(); group && group->enabled())
        alpha = group->ignoreParentGroups ? group->alpha() : alpha * group->alpha();

    for (const auto& component : object.components()) {
        if (!component->enabled()) continue;
        if (const auto* image = dynamic_cast<const Image*>(component.get())) {
            // Skips only the drawing; an expanded dropdown on the object is still collected.
            if (alpha <= 0.f) continue;
            Color c = image->color;
            if (auto it = tints_.find(image); it != tints_.end()) c = multiply(c, it->second);
            drawImage(*image, rect, m, withAlpha(c, alpha));
        } else if (const auto* text = dynamic_cast<const Text*>(component.get())) {
            if (alpha <= 0.f) continue;
            Color c = text->color;
            if (auto it = tints_.find(text); it != tints_.end()) c = multiply(c, it->second);
            drawText(*text, rect, m, withAlpha(c, alpha));
        } else if (const auto* dropdown = dynamic_cast<const Dropdown*>(component.get())) {
            if (dropdown->isExpanded()) expanded_.push_back(dropdown);
        }
    }
    // Children go before the map, so the map covers any background they draw in the same
    // rectangle.
    for (Transform* child : object.transform().children()) walk(child->gameObject(), rect, m, alpha);
    if (auto it = maps_.find(&object); it != maps_.end() && alpha > 0.f)
        for (const Minimap* map : it->second) drawMinimap(*map, rect, m, alpha);
}

// Map positions run from -1 to 1 across the rectangle: x 0.5 in one 200 wide centred on 100 lands
// at 150.
void UiDrawList::drawMinimap(const Minimap& map, const UiRect& rect, const Affine& m, float alpha) {
    // Made once, at the first map drawn, for markers without an icon texture.
    if (!dot_) dot_ = textures::icon(textures::Icon::Circle, Color::white(), 32);
    Vec2 centre = rect.center();
    // Streets and the route under the markers; widths follow the map's shorter side.
    const float across = 0.5f * std::min(rect.width, rect.height);
    for (const MinimapSegment& s : map.visibleSegments()) {
        Vec2 a{centre.x + s.from.x * rect.width * 0.5f, centre.y + s.from.y * rect.height * 0.5f};
        Vec2 b{centre.x + s.to.x * rect.width * 0.5f, centre.y + s.to.y * rect.height * 0.5f};
        // The floor on the half width keeps a street at least 1.5 screen pixels wide however small
        // the map is.
        band(m, a, b, std::max(0.5f * s.width * across, 0.75f / screenPixelsPerUnit_), withAlpha(s.color, alpha));
    }
    for (const MinimapBlip& blip : map.visibleItems()) {
        Vec2 at{centre.x + blip.position.x * rect.width * 0.5f, centre.y + blip.position.y * rect.height * 0.5f};
        // Marker sizes are in screen pixels: size 16 at 2 pixels per unit gives a half size of 4
        // units.
        float half = 0.5f * std::max(blip.size, 0.f) / screenPixelsPerUnit_;
        if (!(half > 0)) continue;
        // The icon turns clockwise on screen by the blip's rotation.
        float angle = -blip.rotation * kDegToRad;
        Affine turn(1.f);
        float c = std::cos(angle), sn = std::sin(angle);
        turn[0] = Vec3(c, sn, 0);
        turn[1] = Vec3(-sn, c, 0);
        // This is translate, rotate, translate back multiplied out: at minus the rotated at, which
        // leaves the marker's centre fixed.
        turn[2] = Vec3(at.x - c * at.x + sn * at.y, at.y - sn * at.x - c * at.y, 1);
        Vec2 uv0, uv1;
        spriteUvs(blip.icon.get(), uv0, uv1);
        // An icon without a texture falls back to the dot, and spriteUvs has then returned the
        // full 0 to 1 range, which suits it.
        const TexturePtr& texture = blip.icon && blip.icon->texture ? blip.icon->texture : dot_;
        quad(m * turn, {at.x - half, at.y - half}, {at.x + half, at.y + half}, uv0, uv1, withAlpha(blip.color, alpha),
             texture);
    }
}

// Extends the last command while the texture stays the same, otherwise starts one at this vertex.
// Only the last is looked at, since joining an earlier one would change the drawing order. Two
// atlas quads and then a plain one give commands of 12 vertices from 0 and 6 from 12.
void UiDrawList::pushVertex(const Affine& m, Vec2 p, Vec2 uv, const Color& color, const TexturePtr& texture) {
    auto& cmds = current_->commands;
    uint32_t index = static_cast<uint32_t>(current_->vertices.size());
    if (cmds.empty() || cmds.back().texture != texture) cmds.push_back({texture, index, 0});
    Vec3 q = m * Vec3(p, 1.f);
    current_->vertices.push_back({{q.x, q.y}, uv, color});
    ++cmds.back().count;
}

// Takes the bottom-left and top-right corners. findOpaqueCover recognises full-screen quads by
// exactly this vertex order, so a change here must be made there too.
void UiDrawList::quad(const Affine& m, Vec2 a, Vec2 b, Vec2 uv0, Vec2 uv1, const Color& color,
                      const TexturePtr& texture) {
    // Drops empty, inverted and NaN rectangles before they add vertices.
    if (!(b.x > a.x) || !(b.y > a.y)) return;
    pushVertex(m, {a.x, a.y}, {uv0.x, uv0.y}, color, texture);
    pushVertex(m, {b.x, a.y}, {uv1.x, uv0.y}, color, texture);
    pushVertex(m, {b.x, b.y}, {uv1.x, uv1.y}, color, texture);
    pushVertex(m, {a.x, a.y}, {uv0.x, uv0.y}, color, texture);
    pushVertex(m, {b.x, b.y}, {uv1.x, uv1.y}, color, texture);
    pushVertex(m, {a.x, b.y}, {uv0.x, uv1.y}, color, texture);
}

void UiDrawList::band(const Affine& m, Vec2 a, Vec2 b, float halfWidth, const Color& color) {
    const Vec2 d = b - a;
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    // A zero length has no direction and would divide by zero below.
    if (!(len > 0.f) || !(halfWidth > 0.f)) return;
    // Lengthened by the half width at both ends, so joined pieces meet without a notch.
    const Vec2 along = d / len * halfWidth;
    // The direction turned a quarter turn counter-clockwise. From (0, 0) to (10, 0) with half
    // width 1, along is (1, 0), side is (0, 1) and the corners span (-1, -1) to (11, 1).
    const Vec2 side{-along.y, along.x};
    const Vec2 p0 = a - along - side, p1 = b + along - side, p2 = b + along + side, p3 = a - along + side;
    const TexturePtr none;
    pushVertex(m, p0, {0, 0}, color, none);
    pushVertex(m, p1, {1, 0}, color, none);
    pushVertex(m, p2, {1, 1}, color, none);
    pushVertex(m, p0, {0, 0}, color, none);
    pushVertex(m, p2, {1, 1}, color, none);
    pushVertex(m, p3, {0, 1}, color, none);
}

// Joins the first point to each following pair, so n points give n - 2 triangles. uvs must be as
// long as pts, and the outline is not closed: the last point is not joined to the second.
void UiDrawList::polygonFan(const Affine& m, const std::vector<Vec2>& pts, const std::vector<Vec2>& uvs,
                            const Color& color, const TexturePtr& texture) {
    for (size_t i = 1; i + 1 < pts.size(); ++i) {
        pushVertex(m, pts[0], uvs[0], color, texture);
        pushVertex(m, pts[i], uvs[i], color, texture);
        pushVertex(m, pts[i + 1], uvs[i + 1], color, texture);
    }
}

void UiDrawList::drawImage(const Image& image, const UiRect& rectIn, const Affine& m, const Color& color) {
    if (color.a <= 0.f) return;
    UiRect rect = rectIn;
    const Sprite* sprite = image.sprite.get();
    TexturePtr texture = sprite ? sprite->texture : nullptr;
    Vec2 uv0, uv1;
    spriteUvs(sprite, uv0, uv1);
    // Shrinks the longer side and centres the result. A 2:1 sprite in a 100 by 100 rectangle
    // becomes 100 by 50, moved up by 25.
    if (image.preserveAspect && texture) {
        float sw = (sprite->rect.z > 0 ? sprite->rect.z : static_cast<float>(texture->width));
        float sh = (sprite->rect.w > 0 ? sprite->rect.w : static_cast<float>(texture->height));
        if (sw > 0 && sh > 0 && rect.width > 0 && rect.height > 0) {
            float aspect = sw / sh;
            if (rect.width / rect.height > aspect) {
                float w = rect.height * aspect;
                rect.x += (rect.width - w) * 0.5f;
                rect.width = w;
            } else {
                float h = rect.width / aspect;
                rect.y += (rect.height - h) * 0.5f;
                rect.height = h;
            }
        }
    }
    Vec2 a{rect.x, rect.y}, b{rect.x + rect.width, rect.y + rect.height};
    // Everything but a partly filled image is one quad, stretched over the rectangle.
    if (image.type != ImageType::Filled || image.fillAmount() >= 1.f) {
        quad(m, a, b, uv0, uv1, color, texture);
        return;
    }
    float f = image.fillAmount();
    if (f <= 0.f) return;
    if (image.fillMethod == FillMethod::Horizontal || image.fillMethod == FillMethod::Vertical) {
        // Cuts position and uv by the same fraction, so the picture is cropped and not squeezed.
        // At 0.25 over x 0 to 200, filling from the start draws 0 to 50 and from the end 150 to
        // 200.
        int axis = image.fillMethod == FillMethod::Horizontal ? 0 : 1;
        bool fromEnd = image.fillOrigin == 1;  // right, or top
        Vec2 fa = a, fb = b, fuv0 = uv0, fuv1 = uv1;
        if (!fromEnd) {
            fb[axis] = a[axis] + (b[axis] - a[axis]) * f;
            fuv1[axis] = uv0[axis] + (uv1[axis] - uv0[axis]) * f;
        } else {
            fa[axis] = b[axis] - (b[axis] - a[axis]) * f;
            fuv0[axis] = uv1[axis] - (uv1[axis] - uv0[axis]) * f;
        }
        quad(m, fa, fb, fuv0, fuv1, color, texture);
        return;
    }
    // Radial: a fan from the centre sweeping f of a turn from the origin side
    // (0 bottom, 1 right, 2 top, 3 left), clockwise or not, clipped to the rect.
    float startAngle[] = {-kPi / 2, 0.f, kPi / 2, kPi};  // direction of the origin, counter-clockwise from +x
    float start = startAngle[std::clamp(image.fillOrigin, 0, 3)];
    // Counter-clockwise is positive. A quarter clockwise from the top runs from pi/2 down to 0.
    float sweep = f * 2.f * kPi * (image.fillClockwise ? -1.f : 1.f);
    std::vector<float> angles;
    const int steps = 48;
    for (int i = 0; i <= steps; ++i) angles.push_back(start + sweep * static_cast<float>(i) / steps);
    // The square's corners inside the sweep keep the outline straight.
    for (float corner : {kPi / 4, 3 * kPi / 4, 5 * kPi / 4, 7 * kPi / 4})
        for (int turn = -2; turn <= 2; ++turn) {
            float c = corner + turn * 2 * kPi;
            // The sweep can leave the 0 to 2 pi range on either side, so each corner is tried in
            // several turns. Strict bounds keep out corners equal to an end, which is already in
            // the list.
            float lo = std::min(start, start + sweep), hi = std::max(start, start + sweep);
            if (c > lo && c < hi) angles.push_back(c);
        }
    // Sorted in the direction of the sweep, since polygonFan joins neighbours in list order.
    if (sweep < 0) std::sort(angles.begin(), angles.end(), std::greater<float>());
    else std::sort(angles.begin(), angles.end());
    std::vector<Vec2> pts{{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f}};
    std::vector<Vec2> uvs{{(uv0.x + uv1.x) * 0.5f, (uv0.y + uv1.y) * 0.5f}};
    for (float angle : angles) {
        Vec2 d{std::cos(angle), std::sin(angle)};
        // Angles are taken on a unit square which is then stretched, so 45 degrees meets the
        // rectangle's corner whatever its shape: d (0.707, 0.707), k 1.414, s (1, 1).
        float k = 1.f / std::max(std::fabs(d.x), std::fabs(d.y));  // onto the unit square's edge
        Vec2 s = d * k * 0.5f + Vec2(0.5f);                          // 0..1 across the rect
        pts.push_back({a.x + (b.x - a.x) * s.x, a.y + (b.y - a.y) * s.y});
        uvs.push_back({uv0.x + (uv1.x - uv0.x) * s.x, uv0.y + (uv1.y - uv0.y) * s.y});
    }
    polygonFan(m, pts, uvs, color, texture);
}

void UiDrawList::drawText(const Text& text, const UiRect& rect, const Affine& m, const Color& color) {
    // The caret shows in the first half of each second, and only for a focused text. An empty text
    // is still laid out then, to place the caret.
    bool caret = caretTexts_.count(&text) && std::fmod(realTime_, 1.0) < 0.5;
    if ((text.text.empty() && !caret) || color.a <= 0.f) return;
    TextStyle style{static_cast<float>(text.fontSize), text.bold, text.alignment, text.wrap, text.lineSpacing};
    style.ellipsis = text.ellipsis;
    // Set in the hidden half of the blink as well, or an ellipsis cut that follows the caret would
    // jump twice a second.
    if (auto it = caretTexts_.find(&text); it != caretTexts_.end()) style.caret = it->second;
    TextLayoutResult layout = layoutText(font_, text.text, style, rect, pixelsPerUnit_);
    const TexturePtr& atlas = font_.texture();
    for (const PlacedGlyph& g : layout.glyphs) quad(m, g.min, g.max, g.uv0, g.uv1, color, atlas);
    if (caret && layout.caretHeight > 0) {
        // At least two pixels wide, and wider for large fonts: at size 24 the font asks for 1.44
        // units, which wins at 2 pixels per unit but not at 1.
        float w = std::max(2.f / pixelsPerUnit_, text.fontSize * 0.06f);
        Vec2 p = layout.caretBottom;
        quad(m, {p.x + 1.f / pixelsPerUnit_, p.y}, {p.x + 1.f / pixelsPerUnit_ + w, p.y + layout.caretHeight}, {0, 0},
             {1, 1}, color, nullptr);
    }
}

// Draws into an extra canvas with the same rectangle as the dropdown's own canvas, added after all
// the others.
void UiDrawList::drawDropdownList(Runtime& runtime, const Dropdown& dropdown, UiFrame& frame) {
    const Canvas* canvas = dropdown.gameObject().getComponentInParent<Canvas>();
    if (!canvas || dropdown.options.empty()) return;
    frame.canvases.emplace_back();
    current_ = &frame.canvases.back();
    current_->rect = canvas->rect();
    const Screen& screen = runtime.get<Screen>();
    float screenScale = canvas->scaleFactor(screen.width, screen.height);
    // The mouse is in screen pixels, so the screen's scale applies here and not the render size's:
    // 300 at scale 2 is 150 units.
    Vec2 pointer = runtime.get<Input>().mousePosition() / screenScale;
    int hovered = dropdown.itemAt(pointer);

    const Text* caption = dropdown.captionText.get();
    Text row;
    row.fontSize = caption ? caption->fontSize : 20;
    row.bold = caption ? caption->bold : false;
    row.alignment = TextAnchor::MiddleLeft;
    row.wrap = false;
    Color textColor = caption ? caption->color : Color(0.15f, 0.15f, 0.15f);
    // The list stays readable even when the caption is faded.
    textColor.a = 1.f;

    const Affine identity(1.f);
    UiRect first = dropdown.itemRect(0), last = dropdown.itemRect(static_cast<int>(dropdown.options.size()) - 1);
    // Minimum and maximum make the panel right whether the rows run downwards or upwards.
    float bottom = std::min(first.y, last.y), top = std::max(first.y + first.height, last.y + last.height);
    const float border = 2.f;
    // Drawn before the rows and 2 units larger on each side, so what stays visible around them is
    // the border.
    quad(identity, {first.x - border, bottom - border}, {first.x + first.width + border, top + border}, {0, 0}, {1, 1},
         Color(0.25f, 0.25f, 0.3f, 1.f), nullptr);
    for (int i = 0; i < static_cast<int>(dropdown.options.size()); ++i) {
        UiRect r = dropdown.itemRect(i);
        // The selected row's colour wins over the hover colour; a row that is both gets its own
        // shade below.
        Color fill = i == dropdown.value() ? Color(0.78f, 0.86f, 1.f) : i == hovered ? Color(0.9f, 0.93f, 1.f) : Color::white();
        if (i == dropdown.value() && i == hovered) fill = Color(0.7f, 0.8f, 1.f);
        quad(identity, {r.x, r.y}, {r.x + r.width, r.y + r.height}, {0, 0}, {1, 1}, fill, nullptr);
        row.text = dropdown.options[static_cast<size_t>(i)];
        // Leaves a 10-unit margin at the left and right of the text.
        UiRect inset{r.x + 10.f, r.y, r.width - 20.f, r.height};
        drawText(row, inset, identity, textColor);
    }
}

}  // namespace kb::frontend
