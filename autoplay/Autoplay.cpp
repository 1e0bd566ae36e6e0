#include "autoplay/Autoplay.h"

#include <cmath>
#include <cstdio>
#include <optional>

#include "app/PreferenceKeys.h"
#include "app/QENTApplication.h"
#include "autoplay/RouteFollower.h"
#include "content/ContentError.h"
#include "content/ContentPaths.h"
#include "content/levels/LevelLoader.h"
#include "level/DriverControls.h"
#include "level/GameplayController.h"
#include "level/GameplayScreensHandler.h"
#include "level/InfoDisplay.h"
#include "passengers/PassengersDropHandler.h"
#include "passengers/PassengersPickHandler.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Widgets.h"
#include "platform/vehicle/VehicleController.h"
#include "stations/ParkingBay.h"
#include "stations/PerfectParking.h"

namespace autoplay {

namespace {

using kerbside::GameplayController;

// How far before a bay the driver leaves the lane's line for the bay's own.
constexpr float kBayApproach = 28.f;
// How far past a bay the driver rejoins the lane's line.
constexpr float kBayDeparture = 24.f;
// Below this the bus counts as standing (m/s).
constexpr float kStanding = 0.05f;
// Game seconds allowed for the scene to load and the dialog to open.
constexpr double kOpenTimeout = 30.0;
// Game seconds allowed for a bay's fill once the lever is in P (5 s fill).
constexpr double kFillTimeout = 8.0;

bool active(const kb::Handle<kb::GameObject>& o) { return o && o->activeInHierarchy(); }

/// Where a driver aims one leg: the lane line, the bay's stop target and axis.
struct Leg {
    std::vector<kb::Vec3> lane;
    kb::Vec3 target{0};   // the steering point (rear axle) of the bus on the stop mark
    kb::Vec3 axis{0, 0, 1};
};

class Driver {
public:
    Driver(kb::Runtime& rt, int level, const AutoplayOptions& options, AutoplayResult& result)
        : rt_(rt), level_(level), options_(options), result_(result) {}

    void run() {
        auto& store = rt_.store();
        result_.coinsBefore = store.getInt(kerbside::keys::TotalCoins);
        result_.unlockedBefore = store.getInt(kerbside::keys::UnlockedLevelsCount);
        result_.completed = play();
        result_.coinsAfter = store.getInt(kerbside::keys::TotalCoins);
        result_.unlockedAfter = store.getInt(kerbside::keys::UnlockedLevelsCount);
        release();
    }

private:
    // The run, stage by stage ------------------------------------------------------

    bool play() {
        try {
            city_ = content::loadCityMap(content::dataDir() / "city.json");
            levels_ = content::loadLevels(content::dataDir() / "levels.json", city_);
        } catch (const content::ContentError& e) {
            return stuck(std::string("the level data did not load: ") + e.what());
        }
        if (level_ < 0 || level_ >= static_cast<int>(levels_.size()))
            return stuck("there is no level " + std::to_string(level_));
        const content::LevelData& data = levels_[level_];

        if (options_.viaNextButton && complete()) {
            // As a player playing on: the complete screen's next button.
            kb::Transform* next = kerbside::GameplayScreensHandler::Instance->GCScreen->transform().find("Box/NextButton");
            if (!next || !press(next->gameObject())) return stuck("the complete screen's next button could not be pressed");
        } else {
            // As the level selection does: choose the level, go through the loading scene.
            rt_.store().setInt(kerbside::keys::SelectedLevel, level_);
            kerbside::QENTApplication::LoadLevel(rt_, options_.gameplayScene);
        }
        startTime_ = rt_.time().time();
        if (!until([&] { return gc() && active(gc()->missionSelection); }, kOpenTimeout, "opening the level"))
            return false;
        sceneStart_ = rt_.time().time();
        if (rt_.store().getInt(kerbside::keys::SelectedLevel) != level_)
            return stuck("level " + std::to_string(rt_.store().getInt(kerbside::keys::SelectedLevel)) +
                         " opened instead of level " + std::to_string(level_));
        stage("mission dialog open: " + data.name);
        levelTimeout_ = options_.stageTimeout > 0 ? options_.stageTimeout : data.time / 60.0 + 5.0;

        kb::Button* confirm = gc()->missionSelection->getComponentInChildren<kb::Button>();
        if (!confirm || !press(confirm->gameObject())) return stuck("the mission dialog's confirm button could not be pressed");
        if (!until([&] { return !active(gc()->missionSelection) && rt_.time().timeScale() == 1.0; }, 5, "confirming the mission"))
            return false;
        stage("mission confirmed");
        if (!readBus()) return false;
        if (!startEngine()) return false;

        kerbside::LevelInfo* info = gc()->selectedLevelInfo();
        if (!info || !info->passengersPickController || !info->passengersDropController)
            return stuck("the level has no pickup or drop-off handler");
        kerbside::ParkingBay* pickBay = bayOf(info->passengersPickController->ParkingController_Pick);
        kerbside::ParkingBay* dropBay = bayOf(info->passengersDropController->ParkingController_Drop);
        if (!pickBay || !dropBay) return stuck("the level has no pickup or drop bay");

        // Pickup.
        Leg toPickup = leg(data.routeToPickup, *pickBay);
        stage("driving to " + data.pickup.stop);
        if (!drive(pathFromStart(toPickup), "driving to the pickup bay")) return false;
        if (!park("pickup bay")) return false;
        if (!pressDoorButton("pickup")) return false;
        if (!until([&] { return !gc()->selectedLevelInfo()->isPassengerPicked && active(gc()->GameplayCanvas); },
                   levelTimeout_, "waiting for the passengers to board"))
            return false;
        stage("passengers aboard");
        if (!shiftLever(false, "putting the lever in D")) return false;

        // Drop-off.
        Leg toDrop = leg(data.routeToDrop, *dropBay);
        stage("driving to " + data.drop.stop);
        if (!drive(pathFromBay(toDrop), "driving to the drop bay")) return false;
        if (!park("drop bay")) return false;
        if (!pressDoorButton("drop")) return false;
        // A gift card comes first when the result screens give one: pick a card, then DONE.
        if (!until([&] { return complete() || takeGiftCard(); }, levelTimeout_, "waiting for the passengers to alight"))
            return false;
        if (!complete() && !until([&] { return complete(); }, levelTimeout_, "closing the gift card")) return false;
        const auto* comfort = gc()->info.get();
        stage("level complete, comfort " + (comfort ? std::to_string(comfort->XpValue) : std::string("-")) + ", mood " +
              std::to_string(rt_.store().getInt(kerbside::keys::xpVal)));
        return true;
    }

    // Driving ---------------------------------------------------------------------------

    bool readBus() {
        bus_ = gc()->currentVehicle;
        vehicle_ = bus_ ? bus_->getComponent<kb::VehicleController>() : nullptr;
        if (!vehicle_) return stuck("the level has no bus with a vehicle controller");
        float front = 0, rear = 0;
        int nf = 0, nr = 0;
        for (const auto& w : vehicle_->wheels) {
            if (!w.wheel) continue;
            float z = w.wheel->transform().localPosition().z;
            if (w.front) front += z, ++nf;
            else rear += z, ++nr;
        }
        if (nf == 0 || nr == 0) return stuck("the bus has no front or rear wheels");
        rearZ_ = rear / nr;
        tuning_.wheelbase = front / nf - rearZ_;
        tuning_.maxSteerDegrees = vehicle_->tuning.maxSteerAngle;
        return true;
    }

    // As a player does: START on the engine button, which shows the driving controls.
    bool startEngine() {
        if (!gc()->EngineStartButton || !press(*gc()->EngineStartButton))
            return stuck("the engine button could not be pressed");
        const auto all = rt_.findObjectsOfType<kerbside::DriverControls>(true);
        kb::Handle<kerbside::DriverControls> controls(all.empty() ? nullptr : all.front());
        if (!until([&] { return vehicle_->engineRunning && controls && controls->isActiveAndEnabled(); }, 1.0,
                   "starting the engine"))
            return false;
        stage("engine started");
        return true;
    }

    static kerbside::ParkingBay* bayOf(const kb::Handle<kb::GameObject>& o) {
        return o ? o->getComponent<kerbside::ParkingBay>() : nullptr;
    }

    Leg leg(const std::vector<std::string>& nodes, kerbside::ParkingBay& bay) {
        Leg l;
        l.lane = content::routeLine(city_, nodes);
        int model = gc()->selectedVehicle;
        if (model < 0 || model >= static_cast<int>(bay.VehicleStopPosition.size())) model = 0;
        if (!bay.VehicleStopPosition.empty() && bay.VehicleStopPosition[model]) {
            const kb::Transform& mark = bay.VehicleStopPosition[model]->transform();
            l.axis = glm::normalize(kb::Vec3(mark.forward().x, 0, mark.forward().z));
            l.target = mark.position() + l.axis * rearZ_;
        } else {
            l.target = bay.transform().position();
            l.axis = bay.transform().forward();
        }
        return l;
    }

    // The lane to the bay, then the bay's own axis for the last metres.
    std::vector<kb::Vec3> approach(const Leg& l, float fromAlong) {
        std::vector<kb::Vec3> pts;
        float bayAlong = content::projectOnLine(l.lane, l.target).along;
        float walked = 0;
        for (size_t i = 0; i < l.lane.size(); ++i) {
            if (i > 0) walked += kb::distance(l.lane[i - 1], l.lane[i]);
            if (walked >= fromAlong && walked <= bayAlong - kBayApproach) pts.push_back(l.lane[i]);
        }
        for (float d = -kBayApproach + 6.f; d <= 0.01f; d += 2.f) pts.push_back(l.target + l.axis * d);
        return pts;
    }

    std::vector<kb::Vec3> pathFromStart(const Leg& l) { return approach(l, 0.f); }

    // From a standstill in a bay: straight along the bay, then back onto the lane.
    std::vector<kb::Vec3> pathFromBay(const Leg& l) {
        BusState s = busState();
        kb::Vec3 fwd = directionOf(s.heading);
        float along = content::projectOnLine(l.lane, s.position).along;
        std::vector<kb::Vec3> pts{s.position, s.position + fwd * 4.f, s.position + fwd * 8.f};
        auto rest = approach(l, along + kBayDeparture);
        pts.insert(pts.end(), rest.begin(), rest.end());
        return pts;
    }

    BusState busState() const {
        const kb::Transform& t = bus_->transform();
        kb::Vec3 fwd = t.forward();
        return {t.transformPoint({0, 0, rearZ_}), headingOf({fwd.x, 0, fwd.z}), vehicle_->forwardSpeedKmh() / 3.6f};
    }

    bool drive(std::vector<kb::Vec3> points, const std::string& what) {
        follower_.emplace(Path(std::move(points)), tuning_);
        lastTarget_ = follower_->path().points().back();
        bool arrived = until([&] { return follower_->remaining() < 0.5f && std::fabs(busState().speed) < kStanding; },
                             levelTimeout_, what);
        follower_.reset();
        return arrived;
    }

    bool park(const std::string& bayName) {
        holdBrake_ = true;
        if (!until([&] { return parkingPanelShown(); }, 1.0, "stopping in the " + bayName))
            return stuck("stopped in the " + bayName + " but the parking panel did not show (" +
                         std::to_string(kerbside::PerfectParking::counter) + " marker contacts)");
        char off[64];
        std::snprintf(off, sizeof off, " %.2f m off the mark", kb::distance(busState().position, lastTarget_));
        stage("stopped in the " + bayName + off + ", " + std::to_string(kerbside::PerfectParking::counter) +
              " marker contacts");
        if (!shiftLever(true, "putting the lever in P")) return false;
        stage("lever in P");
        if (!until([&] { return active(gc()->DoorOpenButton); }, kFillTimeout, "waiting for the parking fill"))
            return false;
        holdBrake_ = false;
        stage("parked in the " + bayName);
        return true;
    }

    bool pressDoorButton(const std::string& where) {
        if (!press(*gc()->DoorOpenButton)) return stuck("the door button at the " + where + " stop could not be pressed");
        stage("doors opened at the " + where + " stop");
        return true;
    }

    // The gear lever is the driving screen's scrollbar: a drag ends in the
    // value it is let go at, whose event sets the gear.
    bool shiftLever(bool park, const std::string& what) {
        auto* controls = rt_.findObjectOfType<kerbside::DriverControls>();
        kb::Scrollbar* lever = controls ? controls->gearLever.get() : nullptr;
        if (!lever || !lever->isActiveAndEnabled()) return stuck("the gear lever is not on the screen while " + what);
        lever->setValue(park ? kerbside::DriverControls::kLeverPark : kerbside::DriverControls::kLeverDrive);
        return until([&] { return vehicle_ && vehicle_->neutralGear() == park; }, 1.0, what);
    }

    bool press(kb::GameObject& button) { return rt_.get<kb::EventSystem>().click(button); }

    // Frames ------------------------------------------------------------------------------

    GameplayController* gc() {
        if (!gc_) gc_ = rt_.findObjectOfType<GameplayController>();
        return gc_.get();
    }

    bool parkingPanelShown() {
        auto* g = gc();
        if (!g || !g->Parking) return false;
        kb::Transform* panel = g->Parking->transform().parent();
        return panel && panel->gameObject().activeInHierarchy();
    }

    bool failed() const {
        auto* screens = kerbside::GameplayScreensHandler::Instance.get();
        return screens && active(screens->GFScreen);
    }
    bool complete() const {
        auto* screens = kerbside::GameplayScreensHandler::Instance.get();
        return screens && active(screens->GCScreen);
    }
    /// On the gift-card screen: presses the first card, then DONE once it shows.
    /// True once DONE has been pressed.
    bool takeGiftCard() {
        auto* screens = kerbside::GameplayScreensHandler::Instance.get();
        if (!screens || !active(screens->RandomCardScreen)) return false;
        kb::Transform& screen = screens->RandomCardScreen->transform();
        if (kb::Transform* done = screen.find("GiftDoneButton"); done && done->gameObject().activeInHierarchy())
            return press(done->gameObject());
        if (kb::Transform* card = screen.find("Card1"); card && card->gameObject().activeInHierarchy()) press(card->gameObject());
        return false;
    }

    /// Steps frames until done() holds; false (with stuck set) on a failed
    /// level, a timeout of `limit` game seconds, or a caller's stop.
    template <class Done>
    bool until(Done done, double limit, const std::string& what) {
        const double start = rt_.time().time();
        for (;;) {
            if (gc() && done()) return true;
            if (failed()) return stuck("the level failed while " + what);
            if (rt_.time().time() - start > limit)
                return stuck(what + ": gave up after " + std::to_string(static_cast<int>(limit)) + " s of game time");
            if (!frame()) return stuck("stopped by the caller while " + what);
        }
    }

    bool frame() {
        steer();
        rt_.advanceFrame(options_.frameDelta);
        ++result_.frames;
        result_.gameSeconds = rt_.time().time() - startTime_;
        return !options_.onFrame || options_.onFrame(rt_);
    }

    // The player's axes: pedals on "Vertical" (forward drives, back brakes), steering on "Horizontal".
    void steer() {
        auto& input = rt_.get<kb::Input>();
        float pedal = 0, wheel = 0;
        if (follower_ && bus_ && vehicle_) {
            DriveInputs in = follower_->update(busState());
            pedal = in.throttle - in.brake;
            wheel = in.steer;
        } else if (holdBrake_) {
            pedal = -1;
        }
        input.setAxisOverride("Vertical", pedal);
        input.setAxisOverride("Horizontal", wheel);
    }

    void release() {
        if (auto* input = rt_.tryGet<kb::Input>()) {
            input->clearAxisOverride("Vertical");
            input->clearAxisOverride("Horizontal");
        }
    }

    void stage(const std::string& text) {
        StageLine line{rt_.time().time() - sceneStart_, text};
        result_.stages.push_back(line);
        if (options_.onStage) options_.onStage(line);
    }

    bool stuck(const std::string& why) {
        if (result_.stuck.empty()) {
            char at[48];
            std::snprintf(at, sizeof at, " (at %.2f s)", rt_.time().time() - sceneStart_);
            result_.stuck = why + at;
        }
        return false;
    }

    kb::Runtime& rt_;
    int level_;
    const AutoplayOptions& options_;
    AutoplayResult& result_;
    content::CityMap city_;
    std::vector<content::LevelData> levels_;
    double startTime_ = 0, sceneStart_ = 0, levelTimeout_ = 600;
    kb::Handle<kb::GameObject> bus_;
    kb::Handle<kb::VehicleController> vehicle_;
    kb::Handle<GameplayController> gc_;
    float rearZ_ = -3.f;
    DriverTuning tuning_;
    std::optional<RouteFollower> follower_;
    bool holdBrake_ = false;
    kb::Vec3 lastTarget_{0};
};

}  // namespace

AutoplayResult playLevel(kb::Runtime& runtime, int level, const AutoplayOptions& options) {
    AutoplayResult result;
    Driver(runtime, level, options, result).run();
    return result;
}

std::string formatStage(const StageLine& line) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "[%8.2f s] ", line.gameTime);
    return buf + line.text;
}

}  // namespace autoplay
