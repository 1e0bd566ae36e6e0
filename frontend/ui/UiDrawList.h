#pragma once
// The interface of a frame as triangles: every active canvas in sorting
// order, its elements depth first in child order (a parent under its
// children), each image and text a few quads in canvas units. Colours carry
// the graphic's colour, its selectable's state tint and the canvas-group
// alpha multiplied down the tree. A shown minimap's markers go over its view
// (the map's root element). An open drop-down's list comes last, over
// everything. Plain data, so it is tested without a window.

#include <unordered_map>
#include <vector>

#include "frontend/ui/FontAtlas.h"
#include "platform/math/Math.h"
#include "platform/render/Texture.h"
#include "platform/ui/RectTransform.h"

namespace kb {
class Runtime;
class GameObject;
class Graphic;
class Image;
class Text;
class Dropdown;
class Minimap;
}  // namespace kb

namespace kb::frontend {

struct UiVertex {
    Vec2 position;  ///< canvas units
    Vec2 uv;
    Color color;
};

/// A run of triangles with one texture (null: plain colour).
struct UiDrawCommand {
    TexturePtr texture;
    uint32_t first = 0;
    uint32_t count = 0;
};

/// One canvas's triangles, in its own units (origin bottom-left).
struct UiCanvasDraw {
    UiRect rect;
    std::vector<UiVertex> vertices;
    std::vector<UiDrawCommand> commands;
};

struct UiFrame {
    std::vector<UiCanvasDraw> canvases;
};

class UiDrawList {
public:
    explicit UiDrawList(FontAtlas& font) : font_(font) {}

    /// The frame's interface for a target of the given pixel size; realTime
    /// (seconds) blinks the caret.
    UiFrame build(Runtime& runtime, int pixelWidth, int pixelHeight, double realTime);
    /// A line of developer text over everything, top left on a dark band, in
    /// pixels (the F3 frame statistics); drawn by the frontend, not the game.
    void addOverlayText(UiFrame& frame, const std::string& text, int pixelWidth, int pixelHeight);

private:
    using Affine = glm::mat3;  // 2D homogeneous

    void buildOnce(Runtime& runtime, int pixelWidth, int pixelHeight, double realTime, UiFrame& frame);
    void walk(GameObject& object, const UiRect& parentRect, const Affine& parentTransform, float alpha);
    void drawImage(const Image& image, const UiRect& rect, const Affine& m, const Color& color);
    void drawText(const Text& text, const UiRect& rect, const Affine& m, const Color& color);
    void drawDropdownList(Runtime& runtime, const Dropdown& dropdown, UiFrame& frame);
    void drawMinimap(const Minimap& map, const UiRect& rect, const Affine& m, float alpha);
    void quad(const Affine& m, Vec2 min, Vec2 max, Vec2 uv0, Vec2 uv1, const Color& color, const TexturePtr& texture);
    /// A plain band of the given half width from a to b (a map's road or route).
    void band(const Affine& m, Vec2 a, Vec2 b, float halfWidth, const Color& color);
    void polygonFan(const Affine& m, const std::vector<Vec2>& points, const std::vector<Vec2>& uvs, const Color& color,
                    const TexturePtr& texture);
    void pushVertex(const Affine& m, Vec2 p, Vec2 uv, const Color& color, const TexturePtr& texture);

    FontAtlas& font_;
    UiCanvasDraw* current_ = nullptr;
    float pixelsPerUnit_ = 1.f;
    double realTime_ = 0;
    std::unordered_map<const Graphic*, Color> tints_;
    std::unordered_map<const Text*, int> caretTexts_;  // focused fields' texts and their caret
    std::vector<const Dropdown*> expanded_;
    std::unordered_map<const GameObject*, std::vector<const Minimap*>> maps_;  // by view root
    float screenPixelsPerUnit_ = 1.f;  // of the window, for sizes given in screen pixels
    TexturePtr dot_;                   // default minimap marker
};

}  // namespace kb::frontend
