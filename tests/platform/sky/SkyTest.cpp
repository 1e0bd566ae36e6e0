// The time-of-day sky on the render settings and the sun, and the weather
// objects with their rain intensity.

#include <gtest/gtest.h>

#include "platform/animation/ParticleSystem.h"
#include "platform/core/GameObject.h"
#include "platform/render/Light.h"
#include "platform/render/RenderSettings.h"
#include "platform/sky/TimeOfDaySky.h"
#include "platform/sky/WeatherEffects.h"
#include "tests/support/RuntimeFixture.h"

namespace {

// Alpha is left out; a colour with channels from 0 to 1 gives 0 to 3.
float brightness(const kb::Color& c) { return c.r + c.g + c.b; }

class SkyFixture : public kbtest::RuntimeFixture {
protected:
    // Created before the sun, so a sky that simply took the first light it found would change the
    // lamp and fail the noon test.
    kb::Light& lamp = rt.createObject("StreetLamp").addComponent<kb::Light>();
    kb::Light& sun = rt.createObject("Sun").addComponent<kb::Light>();
    kb::TimeOfDaySky& sky = rt.createObject("Sky").addComponent<kb::TimeOfDaySky>();
    kb::RenderSettings& rs = rt.get<kb::RenderSettings>();

    void SetUp() override {
        lamp.type = kb::LightType::Point;
        lamp.intensity = 3.f;
    }
    /// Applies an hour and returns (sky top brightness, ambient brightness, sun intensity).
    std::tuple<float, float, float> at(float hour) {
        sky.timeOfDay = hour;
        // The sky writes its results during a frame, so the hour must be set first and the values
        // read afterwards. The returned numbers are copies, while direct reads of rs or sun show
        // the latest hour applied.
        frames(1);
        return {brightness(rs.sky.top), brightness(rs.ambient), sun.intensity};
    }
};

TEST_F(SkyFixture, NoonIsBrightMidnightIsDarkAndTheSunShinesDown) {
    auto [noonSky, noonAmbient, noonSun] = at(12.f);
    EXPECT_GT(noonSun, 0.8f);
    // Below -0.5 means the light falls at more than 30 degrees under the horizontal.
    EXPECT_LT(sun.transform().forward().y, -0.5f) << "the noon sun shines from high up";
    EXPECT_FLOAT_EQ(lamp.intensity, 3.f) << "only the directional light is the sun";

    auto [nightSky, nightAmbient, nightSun] = at(0.f);
    // Night is compared with noon, not with fixed values, so the palette can be retuned without
    // breaking the test.
    EXPECT_LT(nightSky, noonSky * 0.3f);
    EXPECT_LT(nightAmbient, noonAmbient * 0.5f);
    EXPECT_LT(nightSun, 0.2f) << "moonlight only";
    EXPECT_LT(sun.transform().forward().y, 0.f) << "light never comes from below the horizon";

    auto [duskSky, duskAmbient, duskSun] = at(17.8f);
    EXPECT_GT(duskSun, nightSun);
    EXPECT_LT(duskSun, noonSun);
    EXPECT_GT(rs.sky.horizon.r, rs.sky.horizon.b) << "a warm horizon at dusk";
    EXPECT_EQ(rs.fogColor, rs.sky.horizon) << "fog fades into the sky";

    auto [wrapSky, wrapAmbient, wrapSun] = at(36.f);
    EXPECT_FLOAT_EQ(wrapSun, noonSun) << "36 h is noon again";
    EXPECT_FALSE(rs.fog) << "the sky never switches fog on by itself";
}

TEST_F(SkyFixture, CloudsAndHazeDimTheSkyAndSun) {
    sky.sunIntensity = 1.2f;
    auto [clearSky, clearAmbient, clearSun] = at(14.5f);
    sky.cloudBrightness = 0.5f;
    sky.atmosphereFogginess = 0.5f;
    auto [rainSky, rainAmbient, rainSun] = at(14.5f);
    EXPECT_LT(rainSun, clearSun * 0.8f);
    EXPECT_LT(rainAmbient, clearAmbient);
    EXPECT_LT(rainSky, clearSky);
    // Cloud and haze settings stay as they were, so only this value differs from the rainy sample.
    // 0.15 is an eighth of 1.2, which leaves some room under the limit of a fifth.
    sky.sunIntensity = 0.15f;
    auto [dullSky, dullAmbient, dullSun] = at(14.5f);
    EXPECT_LT(dullSun, rainSun * 0.2f);
}

TEST_F(SkyFixture, DayLengthRunsTheClock) {
    sky.timeOfDay = 23.f;
    sky.dayLengthMinutes = 24.f;  // an hour a minute
    // 120 seconds are two hours on this clock: 23 + 2 = 25, which must wrap to 1.
    seconds(120.0);
    EXPECT_NEAR(sky.timeOfDay, 1.f, 0.01f);
}

TEST(WeatherEffects, SwitchesTheObjectsAndScalesTheRain) {
    kb::Runtime rt;
    auto& rain = rt.createObject("RainParticles");
    // The particles sit on a child of the object handed to the weather, so setting the intensity
    // has to reach below that object.
    auto* drops = &rt.createObject("Drops", &rain.transform()).addComponent<kb::ParticleSystem>();
    // Set before the first setIntensity call, as this is the full rate that later intensities
    // scale.
    drops->emissionRate = 400.f;
    auto& storm = rt.createObject("ThunderStorm");
    rain.setActive(false);
    storm.setActive(false);
    auto& weather = rt.createObject("Weather").addComponent<kb::WeatherEffects>();
    weather.rain = kb::Handle<kb::GameObject>(rain);
    weather.thunderstorm = kb::Handle<kb::GameObject>(storm);

    weather.setRain(true);
    weather.setThunderstorm(true);
    weather.setWindscreenRain(true);  // no windscreen object: skipped
    EXPECT_TRUE(rain.activeSelf());
    EXPECT_TRUE(weather.isRaining());
    EXPECT_TRUE(weather.isThunderstorm());
    // Stays false although it was just switched on, because the state needs an object to be on.
    EXPECT_FALSE(weather.isWindscreenRain());

    weather.setIntensity(0.5f);
    // The repeat is the point: 400 x 0.5 is 200 both times, while scaling the current rate would
    // give 100.
    weather.setIntensity(0.5f);
    EXPECT_FLOAT_EQ(drops->emissionRate, 200.f) << "scaled from the authored rate, not compounded";
    // Intensity is capped at 1, so 7 gives the full 400 and not 2800.
    weather.setIntensity(7.f);
    EXPECT_FLOAT_EQ(drops->emissionRate, 400.f);

    weather.setRain(false);
    weather.setThunderstorm(false);
    EXPECT_FALSE(rain.activeSelf());
    EXPECT_FALSE(weather.isThunderstorm());
}

}  // namespace
