/*
 * Runs a bus at a set speed through game time and checks how its fuel falls, what the gauge,
 * number and warning show, and what a fill at the pump costs. The fixture tests call build() with
 * a starting tank and coin balance, then start() for the first frame, then move time on with
 * gameSeconds(). FuelConsumption lowers Fuel on its ticks and draws the result; FuelFillConsent
 * answers the dialog, filling that same tank and charging the stored coins. The balance must be
 * stored before start(), because the dialog tests the price against the amount read then.
 */
#include <gtest/gtest.h>

#include "app/PreferenceKeys.h"
#include "level/GameplayController.h"
#include "level/GameplayScreensHandler.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/vehicle/VehicleController.h"
#include "stations/FuelConsumption.h"
#include "stations/FuelFillConsent.h"
#include "tests/support/RuntimeFixture.h"
#include "tests/support/QuietLog.h"

namespace {

using kerbside::FuelConsumption;
using kerbside::FuelFillConsent;

// The fuel's world: the gauge, number and warning by their tags, the player's
// bus gliding at a set speed (no gravity, no drag, nothing to hit), a second
// vehicle made before it, the fail screen, and the pump's dialog pieces.
class Fuel : public kbtest::RuntimeFixture {
protected:
    kbtest::QuietLog quiet;

    kb::GameObject* traffic = nullptr;
    kb::GameObject* bus = nullptr;
    kb::Image* gauge = nullptr;
    kb::Text* number = nullptr;
    kb::Text* warning = nullptr;
    kerbside::GameplayController* gc = nullptr;
    kerbside::GameplayScreensHandler* screens = nullptr;
    FuelConsumption* fuel = nullptr;
    FuelFillConsent* consent = nullptr;
    kb::GameObject *dialog = nullptr, *bought = nullptr, *poor = nullptr, *pumpCam = nullptr, *canvas = nullptr;

    // Without gravity, drag or wheels nothing changes the body's velocity, so the speed given once
    // by drive() lasts the whole test.
    kb::GameObject& vehicle(const std::string& name) {
        kb::GameObject& v = rt.createObject(name);
        auto& body = v.addComponent<kb::Rigidbody>(12000.f);
        body.setUseGravity(false);
        body.setDrag(0.f);
        v.addComponent<kb::BoxCollider>(kb::Vec3{0}, kb::Vec3{2, 2, 10});
        v.addComponent<kb::VehicleController>();
        return v;
    }

    void build(float startFuel = 100.f, int coins = 0) {
        rt.store().setInt(kerbside::keys::TotalCoins, coins);
        kb::Runtime::BuildScope scope(rt);
        traffic = &vehicle("Traffic");  // first in the scene: it must not drive the gauge
        // Both vehicles travel along z, so 50 units apart in x they never touch.
        traffic->transform().setPosition({50, 0, 0});
        bus = &vehicle("Bus");
        bus->setTag("Player");
        kb::GameObject& g = rt.createObject("Gauge");
        g.setTag("FuelImage");
        gauge = &g.addComponent<kb::Image>();
        kb::GameObject& n = rt.createObject("Number");
        n.setTag("FuelText");
        number = &n.addComponent<kb::Text>();
        kb::GameObject& w = rt.createObject("Warning");
        w.setTag("FuelShortText");
        warning = &w.addComponent<kb::Text>();

        kb::GameObject& manager = rt.createObject("GameplayController");
        gc = &manager.addComponent<kerbside::GameplayController>();
        canvas = &rt.createObject("GameplayCanvas");
        gc->GameplayCanvas = canvas;
        gc->currentVehicle = bus;
        kb::GameObject& fail = rt.createObject("GameFailScreen");
        screens = &manager.addComponent<kerbside::GameplayScreensHandler>();
        screens->GFScreen = fail;

        kb::GameObject& level = rt.createObject("Level");
        // Gets only its starting amount. The display and the bus are not handed over, so the tags
        // set above must match what it looks for.
        fuel = &level.addComponent<FuelConsumption>();
        fuel->Fuel = startFuel;

        dialog = &rt.createObject("FuelFillConsentScreen");
        bought = &rt.createObject("Bought");
        poor = &rt.createObject("NoCoins");
        pumpCam = &rt.createObject("PumpCamera");
        for (auto* o : {dialog, bought, poor, pumpCam}) o->setActive(false);
        consent = &rt.createObject("Dialogs").addComponent<FuelFillConsent>();
        consent->FuelImage = gauge;
        consent->FuelFillConsentScreen = dialog;
        consent->yesController = bought;
        consent->noController = poor;
        consent->gPcontroller = gc;
        consent->PumpCameras = {pumpCam};
    }

    /// The first frame; the controller's mission dialog (which would slow
    /// time to a crawl) is not part of these tests.
    void start() {
        // The frame comes first: cancelling before it could miss a call scheduled during it.
        frames(1);
        gc->cancelInvoke("DisplayObjective");
    }
    void drive(kb::GameObject& v, float kmh) {
        // Bodies take metres per second: 50 km/h is 13.9.
        v.getComponent<kb::Rigidbody>()->setVelocity({0, 0, kmh / 3.6f});
    }
    // Game seconds in quarter-second frames (the runtime's longest).
    void gameSeconds(double s) { rt.advanceSeconds(s, 0.25); }
    bool failed() const { return screens->levelFailed(); }

    // Sets the scene as the pump bay leaves it: driving controls hidden, bay camera on, dialog
    // open. An answer undoes all three, so a test calls this again before a second answer.
    void atThePump() {
        canvas->setActive(false);
        pumpCam->setActive(true);
        dialog->setActive(true);
    }
};

TEST_F(Fuel, FiftyKmhTakesPointTwoATickAndAFullTankLastsFifteenHundredSeconds) {
    build();
    drive(*bus, 50.f);
    drive(*traffic, 90.f);  // made first, faster: it must change nothing
    start();
    gameSeconds(0.15);  // the first tick, 0.1 s after the start
    EXPECT_NEAR(fuel->Fuel, 99.8f, 1e-3f);
    EXPECT_EQ(number->text, "100");
    EXPECT_NEAR(gauge->fillAmount(), 0.998f, 1e-4f);
    // Ticks come every 3 s after the first, so this reaches the second one, at 3.1 s: 100 - 2 *
    // 0.2 = 99.6.
    gameSeconds(3.0);
    EXPECT_NEAR(fuel->Fuel, 99.6f, 1e-3f);

    // Now at 1493.15 s, after 498 ticks: 99.6 is used and about 0.4 is left.
    gameSeconds(1490.0);
    EXPECT_FALSE(failed()) << "fuel left: " << fuel->Fuel;
    EXPECT_LT(fuel->Fuel, 1.f);
    // The 500th tick, at 1497.1 s, uses up the tank. The extra seconds leave room for a further
    // tick, should rounding in 500 subtractions keep a trace of fuel.
    gameSeconds(15.0);
    EXPECT_TRUE(failed()) << "the first tick at 0 or below fails the level";
    // Exactly 0: a tick that takes more than is left must not make the amount negative.
    EXPECT_FLOAT_EQ(fuel->Fuel, 0.f);
    EXPECT_EQ(number->text, "0");
}

TEST_F(Fuel, StandingStillCostsNothingButTheHeavyDrainTakesPointZeroNineASecondWithoutRedrawingTheGauge) {
    build(50.f);
    start();
    gameSeconds(30.15);  // just after the tick at 30.1 s
    EXPECT_FLOAT_EQ(fuel->Fuel, 50.f);

    kb::LogCapture log;
    fuel->StartHeavyComsumption();
    EXPECT_TRUE(log.contains("HeavyConsumption Level", kb::LogLevel::Info));
    const float gaugeBefore = gauge->fillAmount();
    gameSeconds(2.2);  // heavy steps at 0.1, 1.1 and 2.1 s from now; the next normal tick at 2.95 s
    // Three steps of 0.09 take 0.27, leaving 49.73.
    EXPECT_NEAR(fuel->Fuel, 50.f - 3 * 0.09f, 1e-4f);
    EXPECT_FLOAT_EQ(gauge->fillAmount(), gaugeBefore) << "the heavy drain leaves the gauge to the next tick";
    gameSeconds(0.8);  // past the normal tick, before the next heavy step
    // The standing bus pays nothing for this tick, but the tick still redraws the gauge, now at
    // 0.4973.
    EXPECT_NEAR(gauge->fillAmount(), fuel->Fuel / 100.f, 1e-5f);
    fuel->StopHeavyComsumption();
    const float stopped = fuel->Fuel;
    // Long enough for five more heavy steps, which would show as 0.45 missing.
    gameSeconds(5.0);
    EXPECT_FLOAT_EQ(fuel->Fuel, stopped);
}

TEST_F(Fuel, TheWarningShowsAtAGaugeOfPointThreeOrLess) {
    struct Case {
        float fill;
        bool shown;
    };
    build();
    start();
    // The cases run in one scene, so the last one also proves that a warning already shown is
    // taken away again.
    for (Case c : {Case{0.31f, false}, Case{0.3f, true}, Case{0.05f, true}, Case{1.f, false}}) {
        // The bus stands still, so the tick costs nothing and the gauge shows exactly this amount.
        fuel->Fuel = c.fill * 100.f;
        gameSeconds(3.0);  // one tick draws the gauge; the next frame the warning follows it
        EXPECT_FLOAT_EQ(gauge->fillAmount(), c.fill);
        EXPECT_EQ(warning->text, c.shown ? FuelConsumption::kShortWarning : "") << "gauge " << c.fill;
    }
}

TEST_F(Fuel, FiftyCoinsBuyAFullTankAndLeaveNothing) {
    build(12.f, 50);
    start();
    atThePump();
    // The balance equals the price, which is enough: the test is for at least 50, not more.
    consent->yesFuelFill();
    EXPECT_EQ(rt.store().getInt(kerbside::keys::TotalCoins), 0);
    EXPECT_EQ(consent->ruppee, 0);
    EXPECT_FLOAT_EQ(fuel->Fuel, 100.f) << "the tank, not only its picture, is filled";
    EXPECT_FLOAT_EQ(gauge->fillAmount(), 1.f);
    EXPECT_EQ(number->text, "100");
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_TRUE(bought->activeSelf());
    EXPECT_FALSE(pumpCam->activeSelf());
    EXPECT_TRUE(canvas->activeSelf()) << "the driving controls are back";
    gameSeconds(3.1);  // the next tick keeps the full gauge
    // Ticks draw the gauge from Fuel. Had only the image been filled, this one would have pulled
    // it back to 0.12.
    EXPECT_FLOAT_EQ(gauge->fillAmount(), 1.f);
    consent->OkClick();
    EXPECT_FALSE(bought->activeSelf());
}

TEST_F(Fuel, FortyNineCoinsShowTheNoCoinsMessageAndChargeNothing) {
    build(12.f, 49);
    start();
    atThePump();
    consent->yesFuelFill();
    EXPECT_EQ(rt.store().getInt(kerbside::keys::TotalCoins), 49);
    EXPECT_FLOAT_EQ(fuel->Fuel, 12.f);
    EXPECT_TRUE(poor->activeSelf());
    EXPECT_FALSE(bought->activeSelf());
    // A refusal leaves the pump the same way as a purchase: dialog and camera off, controls back.
    // Only the message differs, and tank and coins stay as they were.
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_FALSE(pumpCam->activeSelf());
    EXPECT_TRUE(canvas->activeSelf());
    consent->NoOkClick();
    EXPECT_FALSE(poor->activeSelf());
}

TEST_F(Fuel, ThePriceIsTestedAgainstTheBalanceReadAtTheStart) {
    build(12.f, 40);
    start();
    rt.store().setInt(kerbside::keys::TotalCoins, 500);  // coins that came after the level began
    atThePump();
    consent->yesFuelFill();
    // Refused with 500 in the store, because the 40 read at the start is what counts.
    EXPECT_TRUE(poor->activeSelf());
    EXPECT_EQ(rt.store().getInt(kerbside::keys::TotalCoins), 500);

    // No costs nothing and also gives the controls back.
    atThePump();
    consent->NoFuelFill();
    EXPECT_FALSE(dialog->activeSelf());
    EXPECT_FALSE(pumpCam->activeSelf());
    EXPECT_TRUE(canvas->activeSelf());
    EXPECT_EQ(rt.store().getInt(kerbside::keys::TotalCoins), 500);
}

TEST(FuelFormat, RoundsToAWholeNumberAndNeverShowsMinusZero) {
    EXPECT_EQ(FuelConsumption::formatAmount(99.8f), "100");
    EXPECT_EQ(FuelConsumption::formatAmount(12.4f), "12");
    EXPECT_EQ(FuelConsumption::formatAmount(0.4f), "0");
    // Printed without decimals, -0.2 would come out as "-0", so the sign has to be dropped. The
    // case above shows that a tank with 0.4 left already reads "0".
    EXPECT_EQ(FuelConsumption::formatAmount(-0.2f), "0");
}

}  // namespace
