#include "frontend/render/RendererWarmUp.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "frontend/render/FrameRenderer.h"
#include "frontend/render/StaticBatcher.h"
#include "platform/app/Screen.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/WorldLabel.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace kb::frontend {

namespace {

/// A texture of one kind; `holes` makes a quarter of it see-through (cut out on opaque materials).
TexturePtr kind(int width, int height, bool repeat, bool smooth, bool holes) {
    auto t = std::make_shared<Texture>("WarmUp", width, height);
    t->repeat = repeat;
    t->smooth = smooth;
    if (holes)
        for (int y = 0; y < height / 2; ++y)
            for (int x = 0; x < width / 2; ++x) t->setPixel(x, y, Color::clear());
    return t;
}

void build(Runtime& rt, int width, int height) {
    Runtime::BuildScope scope(rt);
    auto& screen = rt.get<Screen>();
    screen.width = width;
    screen.height = height;
    auto& camera = rt.createObject("WarmUpCamera").addComponent<Camera>();
    camera.clear = CameraClear::Skybox;
    camera.transform().setPosition({0, 0, -6});
    camera.transform().lookAt({0, 0, 0});
    rt.createObject("WarmUpSun").addComponent<Light>().transform().setEulerAngles({50, -30, 0});

    // The texture kinds the game's art uses: none, repeating with mip levels
    // (roads, facades), clamped (icons, dials, the font), a size that is not
    // a power of two (faces, shadow falloff), nearest filtering (the people's
    // palette), and cut-out holes (icons on quads). See-through materials are
    // the untextured ones and the soft shadows. Lit or unlit is a uniform,
    // not a new variant.
    const std::vector<TexturePtr> kinds = {nullptr,
                                           kind(8, 8, true, true, false),
                                           kind(8, 8, false, true, false),
                                           kind(6, 6, false, true, false),
                                           kind(6, 1, false, false, false),
                                           kind(8, 8, false, true, true)};
    auto box = primitives::box({0.5f, 0.5f, 0.5f});
    float x = -3.f;
    auto add = [&](const TexturePtr& texture, ShadingMode shading, bool mirrored) {
        auto material = std::make_shared<Material>("WarmUp", Color(0.8f, 0.8f, 0.8f, 0.9f));
        material->mainTexture = texture;
        material->shading = shading;
        auto& object = rt.createObject("WarmUpBox");
        object.transform().setPosition({x, mirrored ? 1.f : 0.f, 0.f});
        // A mirrored twin: its triangles wind the other way.
        if (mirrored) object.transform().setLocalScale({-1.f, 1.f, 1.f});
        object.addComponent<MeshRenderer>(box, material);
        x += 0.5f;
    };
    for (const TexturePtr& texture : kinds) add(texture, ShadingMode::Lit, false);
    add(kinds[1], ShadingMode::Lit, true);
    for (size_t k : {size_t(0), size_t(3)}) add(kinds[k], ShadingMode::Transparent, false);
    auto& label = rt.createObject("WarmUpLabel").addComponent<WorldLabel>();
    label.transform().setPosition({0.f, -1.5f, 0.f});
    // A picture only: text would put glyphs in the font atlas that no game
    // scene asked for (a fuller atlas doubles sooner, megabytes at a time);
    // its texture kind is the clamped one the images below draw.
    label.sprite = std::make_shared<Sprite>();
    label.sprite->texture = kinds[2];
    label.size = {2.f, 0.5f};

    auto& hud = rt.createObject("WarmUpCanvas");
    hud.addComponent<RectTransform>();
    hud.addComponent<Canvas>();
    for (size_t i = 0; i < kinds.size(); ++i) {
        auto& image = rt.createObject("WarmUpImage", &hud.transform());
        auto& rect = image.addComponent<RectTransform>();
        rect.anchoredPosition = {-300.f + 60.f * static_cast<float>(i), 0.f};
        rect.sizeDelta = {50, 50};
        auto& img = image.addComponent<Image>();
        if (kinds[i]) {
            img.sprite = std::make_shared<Sprite>();
            img.sprite->texture = kinds[i];
        }
    }
}

}  // namespace

void warmUpRenderer(FrameRenderer& renderer, int width, int height) {
    if (width <= 0 || height <= 0) return;
    // The code depends on the target's pixel format, not its size: a corner
    // of the window is enough and costs little to fill.
    width = std::min(width, 128);
    height = std::min(height, 72);
    Runtime rt;
    build(rt, width, height);
    // Enough frames for the still boxes to be merged, so the merged vertex layout is drawn too.
    for (int frame = 0; frame <= StaticBatcher::kSettleFrames; ++frame) {
        rt.advanceFrame(1.0 / 60);
        renderer.render(rt, width, height, 0);
    }
    glFinish();
}

}  // namespace kb::frontend
