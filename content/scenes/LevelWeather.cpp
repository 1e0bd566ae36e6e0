/*
 * Assembles a level's sky, fog, rain, lightning and road surfaces, and wires up the components
 * that change them during play. buildLevelWeather turns the level's look into the sky's hour, the
 * sun's strength and the fog, then hangs the rain and the lightning light on the camera rig so
 * that they move with the viewer. The controlling components sit on the returned root. The
 * wet-road component and the timeline share one list of road renderers. Rain and lightning light
 * start inactive and are handed to the timeline, so both must be built before it is filled in.
 */
#include "content/scenes/LevelWeather.h"

#include <memory>

#include "platform/animation/ParticleSystem.h"
#include "platform/core/Runtime.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/render/RenderSettings.h"
#include "platform/sky/TimeOfDaySky.h"
#include "world/RainLights.h"
#include "world/SkyboxRotation.h"
#include "world/TimeLineController.h"
#include "world/WetRoads.h"

namespace content {

namespace {

// The colour goes into the generated texture while the material's own colour stays white, so the
// base is not applied twice.
kb::MaterialPtr asphalt(const char* name, const kb::Color& base, float variation, uint32_t seed) {
    auto m = std::make_shared<kb::Material>(name, kb::Color::white());
    m->mainTexture = kb::textures::asphalt(base, variation, seed);
    return m;
}

}  // namespace

kb::GameObject& buildRain(kb::Runtime& rt, kb::Transform& parent) {
    kb::GameObject& rain = rt.createObject("RainParticles", &parent);
    rain.transform().setLocalPosition({0, 14, 8});
    kb::GameObject& fall = rt.createObject("Rain", &rain.transform());
    fall.transform().setEulerAngles({90, 0, 0});  // the box emits along its forward: straight down
    auto& drops = fall.addComponent<kb::ParticleSystem>();
    drops.shape = kb::ParticleShape::Box;
    drops.boxSize = {44, 44, 1};
    // In world space, drops already falling keep their path when the camera rig moves, instead of
    // being dragged along with it.
    drops.simulationSpace = kb::ParticleSpace::World;
    // 1400 drops a second living 1.1 seconds make about 1540 alive at once, under the cap of 1800.
    // Raise the cap together with the rate or the lifetime.
    drops.emissionRate = 1400;
    drops.maxParticles = 1800;
    // 20 units a second for 1.1 seconds is a fall of 22 units: from 14 above the parent to about 8
    // below it.
    drops.startSpeed = 20;
    drops.startLifetime = 1.1f;
    drops.startSize = 0.035f;
    drops.startColor = kb::Color(0.75f, 0.8f, 0.9f, 0.55f);
    drops.velocityStretch = 0.035f;
    drops.fadeOut = false;
    drops.seed = 13;
    rain.setActive(false);
    return rain;
}

kb::GameObject& buildLevelWeather(kb::Runtime& rt, const LevelLook& look, kb::GameObject& cameraRig, kb::Light& sun,
                                  kb::GameObject* roads) {
    kb::GameObject& root = rt.createObject("Weather");

    // The sky at the level's hour and weather; fog is the weather's, on from the start.
    auto& sky = root.addComponent<kb::TimeOfDaySky>();
    sky.timeOfDay = hoursOf(look.timeOfDay);
    sky.sun = sun;
    const WeatherLook weather = lookOf(look.weather);
    sky.sunIntensity = weather.sunIntensity;
    auto& settings = rt.get<kb::RenderSettings>();
    // A weather with density 0 turns fog off altogether.
    settings.fog = weather.fogDensity > 0;
    settings.fogMode = kb::FogMode::Exponential;
    settings.fogDensity = weather.fogDensity;
    root.addComponent<kerbside::SkyboxRotation>().RotationSpeed = 0.6f;

    // Rain around the camera, with wet roads while it falls.
    kb::GameObject& rain = buildRain(rt, cameraRig.transform());
    // Stays empty when roads is null, which leaves the wet look and the timeline with no renderers
    // to change.
    std::vector<kb::Handle<kb::MeshRenderer>> roadRenderers;
    if (roads)
        for (kb::MeshRenderer* r : roads->getComponentsInChildren<kb::MeshRenderer>(true)) roadRenderers.push_back(*r);
    auto& wet = rain.addComponent<kerbside::WetRoads>();
    wet.road = roadRenderers;
    wet.wet = asphalt("Road Asphalt Wet", kb::Color::rgb8(34, 37, 44), 0.05f, 11);

    // Lightning: a bright light high over the viewer, shown with the rain; it
    // flashes on its own rhythm, seen only while it rains.
    kb::GameObject& rainyLight = rt.createObject("RainyLight", &cameraRig.transform());
    rainyLight.transform().setLocalPosition({0, 60, 30});
    auto& flash = rainyLight.addComponent<kb::Light>();
    flash.type = kb::LightType::Point;
    flash.color = kb::Color(0.8f, 0.85f, 1.f);
    flash.range = 260.f;
    flash.intensity = 0.f;
    rainyLight.setActive(false);
    // Sits on the root and not on the light's own object, because that object is inactive whenever
    // the light is hidden.
    auto& lightning = root.addComponent<kerbside::RainLights>();
    lightning.rLight = flash;
    lightning.minTime = 0.08f;
    lightning.maxTime = 7.f;
    lightning.maxIntensity = 2.5f;

    // The timeline: one drawn road surface, then the rain cycle.
    auto& timeline = root.addComponent<kerbside::TimeLineController>();
    timeline.road = roadRenderers;
    timeline.RoadMat = {asphalt("Road Asphalt", kb::Color::rgb8(66, 68, 72), 0.08f, 11),
                        asphalt("Road Asphalt Fresh", kb::Color::rgb8(50, 52, 56), 0.06f, 17),
                        asphalt("Road Asphalt Worn", kb::Color::rgb8(84, 84, 84), 0.12f, 29)};
    timeline.RainParticles = rain;
    timeline.RainyLight = rainyLight;
    timeline.time = sky;
    return root;
}

}  // namespace content
