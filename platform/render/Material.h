#pragma once
// Materials shared between renderers: colour, main texture and named float
// properties. Changing a shared material changes every renderer that holds it.

#include <map>
#include <memory>
#include <string>

#include "platform/math/Math.h"
#include "platform/render/Texture.h"

namespace kb {

/// How a material is shaded.
enum class ShadingMode { Lit, Unlit, Transparent };

struct Material {
    std::string name;
    Color color = Color::white();
    TexturePtr mainTexture;
    Vec2 textureScale{1, 1};
    Vec2 textureOffset{0, 0};
    ShadingMode shading = ShadingMode::Lit;
    Color emission = Color::black();
    std::map<std::string, float> floats;  ///< named properties ("_Glossiness", ...)

    Material() = default;
    explicit Material(std::string n, Color c = Color::white()) : name(std::move(n)), color(c) {}

    float getFloat(const std::string& key) const {
        auto it = floats.find(key);
        return it == floats.end() ? 0.f : it->second;
    }
    void setFloat(const std::string& key, float v) { floats[key] = v; }
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace kb
