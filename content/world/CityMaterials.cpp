/*
 * Builds the fixed set of materials for the city's ground, buildings, trees and stops, and hands
 * out tinted facade materials on demand. makeCityMaterials fills the set once, and its two facade
 * materials then serve as patterns that facade copies for each new colour. The copies are kept in
 * a map, so buildings of the same colour and kind share one material.
 */
#include "content/world/CityMaterials.h"

#include <string>

#include "platform/render/ProceduralTextures.h"

namespace content {
namespace {

// Texture and shading have defaults, so a plain lit surface needs only a name and a colour.
kb::MaterialPtr material(const char* name, kb::Color color, kb::TexturePtr texture = nullptr,
                         kb::ShadingMode shading = kb::ShadingMode::Lit) {
    auto m = std::make_shared<kb::Material>(name, color);
    m->mainTexture = std::move(texture);
    m->shading = shading;
    return m;
}

}  // namespace

CityMaterials makeCityMaterials() {
    namespace tx = kb::textures;
    CityMaterials m;
    m.asphalt = material("City Asphalt", kb::Color::white(), tx::asphalt(kb::Color::rgb8(66, 68, 72), 0.08f, 11));
    m.pavement = material("City Pavement", kb::Color::white(),
                          tx::pavingSlabs(kb::Color::rgb8(170, 167, 160), kb::Color::rgb8(112, 110, 104), 4, 17));
    m.grass = material("City Grass", kb::Color::white(), tx::asphalt(kb::Color::rgb8(92, 140, 70), 0.12f, 23));
    m.vergeWall = material("City Verge Wall", kb::Color::rgb8(150, 142, 128));
    m.paint = material("City Road Paint", kb::Color::rgb8(236, 236, 228));
    m.outskirts = material("City Fields", kb::Color::rgb8(100, 146, 78));
    m.roof = material("City Roofs", kb::Color::rgb8(88, 86, 90));
    m.brickFacade = material("City Brick Facade", kb::Color::white(),
                             tx::brickFacade(kb::Color::rgb8(226, 222, 214), kb::Color::rgb8(196, 192, 186),
                                             kb::Color::rgb8(70, 86, 104), 4, 4));
    m.officeFacade = material("City Office Facade", kb::Color::white(),
                              tx::windowFacade(kb::Color::rgb8(214, 214, 210), kb::Color::rgb8(96, 126, 150), 6, 4));
    m.trunk = material("City Tree Trunk", kb::Color::rgb8(104, 78, 56));
    m.crown = material("City Tree Crown", kb::Color::rgb8(70, 128, 60));
    m.conifer = material("City Conifer Crown", kb::Color::rgb8(40, 96, 60));
    m.shelterFrame = material("Stop Shelter Frame", kb::Color::rgb8(48, 64, 80));
    // The alpha of 0.35 goes with the transparent shading mode, and nullptr is passed only to
    // reach that last argument.
    m.shelterGlass = material("Stop Shelter Glass", kb::Color(0.75f, 0.85f, 0.9f, 0.35f), nullptr, kb::ShadingMode::Transparent);
    m.signPlate = material("Stop Sign Plate", kb::Color::rgb8(30, 120, 70));
    m.signIcon = material("Stop Sign Icon", kb::Color::white(), tx::icon(kb::textures::Icon::Ring, kb::Color::rgb8(250, 210, 40)),
                          kb::ShadingMode::Transparent);
    return m;
}

// Needs the base facades to be set, as they are in a set from makeCityMaterials, because the
// chosen one is copied through its pointer.
kb::MaterialPtr CityMaterials::facade(const kb::Color& color, bool office) {
    // Channels are rounded to steps of 1/255, so tiny differences do not create new materials: 0.5
    // and 0.501 both become 128. The office flag keeps the two kinds apart.
    auto key = std::make_tuple(int(color.r * 255 + 0.5f), int(color.g * 255 + 0.5f), int(color.b * 255 + 0.5f), office);
    auto it = facades_.find(key);
    if (it != facades_.end()) return it->second;
    const kb::MaterialPtr& base = office ? officeFacade : brickFacade;
    // A copy keeps the base's texture and shading while its name and colour change, leaving the
    // base untouched for the next colour.
    auto m = std::make_shared<kb::Material>(*base);
    // The number is the count before insertion, taken over both kinds together: a first brick
    // facade ends in 0, and an office facade made next ends in 1.
    m->name = base->name + " " + std::to_string(facades_.size());
    m->color = color;
    facades_.emplace(key, m);
    return m;
}

}  // namespace content
