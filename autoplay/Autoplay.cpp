#include "autoplay/Autoplay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "app/PreferenceKeys.h"
#include "app/QENTApplication.h"
#include "autoplay/LeverPress.h"
#include "autoplay/RouteFollower.h"
#include "content/ContentError.h"
#include "content/levels/LevelLoader.h"
#include "content/scenes/ShippedContent.h"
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
#include "content/levels/StationBuilder.h"
#include "platform/animation/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "stations/Barriers.h"
#include "stations/FuelFillConsent.h"
#include "stations/ParkingBay.h"
#include "stations/ParkingControllerPump.h"
#include "stations/ParkingControllerService.h"
#include "stations/pollUpDown.h"
#include "stations/typrPunctureScript.h"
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
// Where the driver stops for a closed boom or raised bollards: this far
// short of them with the bus's front, plus its braking distance.
constexpr float kGateMargin = 4.f;
constexpr float kGateBraking = 3.f;  // m/s^2 planned
// A boom or bollard this far off the path is not in the way.
constexpr float kGateAside = 3.f;

bool active(const kb::Handle<kb::GameObject>& o) { return o && o->activeInHierarchy(); }

/// Where a driver aims one leg: the lane line, the bay's stop target and axis.
struct Leg {
    std::vector<kb::Vec3> lane;
    kb::Vec3 target{0};   // the steering point (rear axle) of the bus on the stop mark
    kb::Vec3 axis{0, 0, 1};
};

/// A pump or service station the driver calls at on a leg.
struct StationStop {
    kerbside::ParkingBay* bay = nullptr;
    bool pump = false;
    std::string name;
    float along = 0;  // along the leg's lane
};

/// Something on the road that may stand in the bus's way: a boom or bollards.
struct Gate {
    std::vector<kb::Handle<kb::Animator>> parts;  // every one must be in the open state
    std::string openState;
    kb::Vec3 position{0};
    float along = -1;  // along the path being driven; below 0: not on it
    bool open() const {
        for (const auto& p : parts)
            if (p && p->currentStateName() != openState) return false;
        return true;
    }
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
            shipped_ = content::shippedLevelsOf(rt_);
        } catch (const content::ContentError& e) {
            return stuck(std::string("the level data did not load: ") + e.what());
        }
        if (level_ < 0 || level_ >= static_cast<int>(shipped_->levels.size()))
            return stuck("there is no level " + std::to_string(level_));
        const content::LevelData& data = shipped_->levels[level_];

        if (options_.viaNextButton && complete()) {
            // As a player playing on: the complete screen's next button.
            kb::Transform* next = kerbside::GameplayScreensHandler::Instance->GCScreen->transform().find("Box/NextButton");
            if (!next || !press(next->gameObject())) return stuck("the complete screen's next button could not be pressed");
        } else {
            // As the level selection does: choose the level, go through the loading scene.
            if (options_.onChooseLevel) options_.onChooseLevel(level_, options_.gameplayScene);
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

        findGates();
        zones_.clear();
        for (auto* zone : rt_.findObjectsOfType<kerbside::typrPunctureScript>()) zones_.push_back(zone);

        // Pickup, calling at the stations on the way.
        bool fromBay = false;
        if (!callAtStations(data.routeToPickup, *pickBay, fromBay)) return false;
        Leg toPickup = leg(data.routeToPickup, *pickBay);
        stage("driving to " + data.pickup.stop);
        if (!drive(fromBay ? pathFromBay(toPickup) : pathFromStart(toPickup), "driving to the pickup bay")) return false;
        if (!park("pickup bay")) return false;
        if (!pressDoorButton("pickup")) return false;
        if (!until([&] { return !gc()->selectedLevelInfo()->isPassengerPicked && active(gc()->GameplayCanvas); },
                   levelTimeout_, "waiting for the passengers to board"))
            return false;
        stage("passengers aboard");
        if (!shiftLever(false, "putting the lever in D")) return false;

        // Drop-off.
        fromBay = true;
        if (!callAtStations(data.routeToDrop, *dropBay, fromBay)) return false;
        Leg toDrop = leg(data.routeToDrop, *dropBay);
        stage("driving to " + data.drop.stop);
        if (!drive(pathFromBay(toDrop), "driving to the drop bay")) return false;
        if (!park("drop bay")) return false;
        if (!pressDoorButton("drop")) return false;
        // A gift card comes first when the result screens give one: pick a card, then DONE.
        if (!until([&] { return complete() || takeGiftCard(); }, levelTimeout_, "waiting for the passengers to alight"))
            return false;
        // DONE is pressed between frames and shows the complete screen at once; the
        // level ends only once a frame has shown it, as a player (and a recording) sees it.
        if (!until([&] { return completeShownInFrame_; }, levelTimeout_, "closing the gift card")) return false;
        const auto* comfort = gc()->info.get();
        stage("level complete, comfort " + (comfort ? std::to_string(comfort->XpValue) : std::string("-")) + ", mood " +
              std::to_string(rt_.store().getInt(kerbside::keys::xpVal)));
        return true;
    }

    // Stations ------------------------------------------------------------------------

    /// The pumps and service stations beside a leg's lane before its last bay, in order.
    std::vector<StationStop> stationsOn(const std::vector<std::string>& nodes, kerbside::ParkingBay& last) {
        std::vector<StationStop> out;
        const auto lane = content::routeLine(shipped_->city, nodes);
        const float end = content::projectOnLine(lane, last.transform().position()).along;
        for (auto* bay : rt_.findObjectsOfType<kerbside::ParkingBay>()) {
            const bool pump = dynamic_cast<kerbside::ParkingControllerPump*>(bay) != nullptr;
            if (!pump && !dynamic_cast<kerbside::ParkingControllerService*>(bay)) continue;
            auto p = content::projectOnLine(lane, bay->transform().position());
            if (p.distance > 4.f || p.along >= end) continue;
            out.push_back({bay, pump, pump ? "pump" : "service station", p.along});
        }
        std::sort(out.begin(), out.end(), [](const StationStop& a, const StationStop& b) { return a.along < b.along; });
        return out;
    }

    /// Calls at every station of a leg before `last` (those behind the bus are passed).
    bool callAtStations(const std::vector<std::string>& nodes, kerbside::ParkingBay& last, bool& fromBay) {
        const auto lane = content::routeLine(shipped_->city, nodes);
        for (const StationStop& st : stationsOn(nodes, last)) {
            if (content::projectOnLine(lane, busState().position).along > st.along - 10.f) continue;
            Leg l = leg(nodes, *st.bay);
            stage("driving to the " + st.name);
            if (!drive(fromBay ? pathFromBay(l) : pathFromStart(l), "driving to the " + st.name)) return false;
            fromBay = true;
            if (!(st.pump ? refuel() : service())) return false;
            if (!shiftLever(false, "putting the lever in D")) return false;
        }
        return true;
    }

    bool refuel() {
        auto* offer = rt_.findObjectOfType<kerbside::FuelFillConsent>();
        if (!offer || !offer->FuelFillConsentScreen) return stuck("the level has a pump but no refuel offer");
        if (!park("pump", [&] { return active(offer->FuelFillConsentScreen); })) return false;
        kb::Transform* yes = offer->FuelFillConsentScreen->transform().find("Box/FuelYesButton");
        if (!yes || !press(yes->gameObject())) return stuck("the refuel offer's Yes could not be pressed");
        if (active(offer->noController)) {
            stage("not enough coins to refuel");
            kb::Transform* ok = offer->noController->transform().find("Box/NoCoinsOkButton");
            if (ok) press(ok->gameObject());
        } else {
            stage("tank filled at the pump");
            if (!until([&] { return active(offer->yesController); }, 2.0, "waiting for the refuel message")) return false;
            kb::Transform* ok = offer->yesController->transform().find("Box/BoughtOkButton");
            if (!ok || !press(ok->gameObject())) return stuck("the refuel message's OK could not be pressed");
        }
        return until([&] { return active(gc()->GameplayCanvas); }, 2.0, "waiting for the controls after the pump");
    }

    bool service() {
        if (!park("service station", [&] { return !active(gc()->GameplayCanvas); })) return false;
        holdBrake_ = true;
        bool done = until([&] { return active(gc()->GameplayCanvas); }, levelTimeout_, "waiting for the service");
        holdBrake_ = false;
        if (done) stage("serviced");
        return done;
    }

    /// A puncture's dialog, answered as a player would: OK.
    void answerDialogs() {
        for (const auto& zone : zones_) {
            if (!zone || !active(zone->tyreDialog)) continue;
            kb::Transform* ok = zone->tyreDialog->transform().find("Box/TyreOkButton");
            if (ok && press(ok->gameObject())) stage("tyre punctured; OK pressed");
        }
    }

    // Booms and bollards ----------------------------------------------------------------

    void findGates() {
        gates_.clear();
        // A boom hangs off its site; a bollard stands in a well of its site.
        auto site = [](kb::GameObject& part, int up) {
            kb::Transform* t = &part.transform();
            for (int i = 0; i < up && t->parent(); ++i) t = t->parent();
            return t->position();
        };
        auto add = [&](kb::GameObject& part, const char* openState, int up) {
            gates_.push_back({{part.getComponent<kb::Animator>()}, openState, site(part, up), -1});
        };
        for (auto* b : rt_.findObjectsOfType<kerbside::BarrierController>())
            if (b->Barrier) add(*b->Barrier, content::kBoomOpenState, 1);
        for (auto* b : rt_.findObjectsOfType<kerbside::barrierController>())
            if (b->Barrier) add(*b->Barrier, content::kBoomOpenState, 1);
        for (auto* p : rt_.findObjectsOfType<kerbside::pollUpDown>())
            if (p->pole) add(*p->pole, content::kBollardDownState, 2);
    }

    void placeGatesOn(const Path& path) {
        for (Gate& g : gates_) {
            float s = path.project(g.position);
            g.along = kb::distance(path.pointAt(s), kb::Vec3(g.position.x, path.pointAt(s).y, g.position.z)) < kGateAside &&
                              s > 0.f && s < path.length()
                          ? s
                          : -1.f;
        }
    }

    /// True while a closed boom or raised bollards lie within stopping reach ahead.
    bool gateAhead(float progress, float speed) const {
        for (const Gate& g : gates_) {
            if (g.along < 0) continue;
            const float gap = g.along - progress - frontOverhang_;
            if (gap < -1.f) continue;  // passed
            if (!g.open() && gap < kGateMargin + speed * speed / (2 * kGateBraking) + 2.f) return true;
        }
        return false;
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
        if (auto* body = bus_->getComponent<kb::BoxCollider>()) frontOverhang_ = body->size().z * 0.5f - rearZ_;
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
        l.lane = content::routeLine(shipped_->city, nodes);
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
        placeGatesOn(follower_->path());
        lastTarget_ = follower_->path().points().back();
        bool arrived = until([&] { return follower_->remaining() < 0.5f && std::fabs(busState().speed) < kStanding; },
                             levelTimeout_, what);
        follower_.reset();
        return arrived;
    }

    bool park(const std::string& bayName) {
        return park(bayName, [&] { return active(gc()->DoorOpenButton); });
    }

    template <class Parked>
    bool park(const std::string& bayName, Parked parked) {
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
        if (!until(parked, kFillTimeout, "waiting for the parking fill")) return false;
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
        kerbside::DriverControls* controls = driverControls();
        kb::Scrollbar* lever = controls ? controls->gearLever.get() : nullptr;
        if (!lever || !lever->isActiveAndEnabled()) return stuck("the gear lever is not on the screen while " + what);
        // As a player does: a press on the track where the value lies, through
        // the event system (a recording of the run then holds it too).
        const float value = park ? kerbside::DriverControls::kLeverPark : kerbside::DriverControls::kLeverDrive;
        if (!pressLever(rt_, *lever, value))
            return stuck("the gear lever could not be pressed while " + what);
        return until([&] { return vehicle_ && vehicle_->neutralGear() == park; }, 1.0, what);
    }

    bool press(kb::GameObject& button) { return rt_.get<kb::EventSystem>().click(button); }

    // Frames ------------------------------------------------------------------------------

    GameplayController* gc() {
        if (!gc_) gc_ = GameplayController::inScene(rt_);
        return gc_.get();
    }

    /// The first driving controls on an active object. The level has one set:
    /// it is kept while it stays on an active object instead of scanning every
    /// component of the scene at each shift of the lever.
    kerbside::DriverControls* driverControls() {
        kerbside::DriverControls* kept = controls_.get();
        if (kept && kept->gameObject().activeInHierarchy()) return kept;
        kept = rt_.findObjectOfType<kerbside::DriverControls>();
        controls_ = kept;
        return kept;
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
        answerDialogs();
        steer();
        rt_.advanceFrame(options_.frameDelta);
        completeShownInFrame_ = complete();
        ++result_.frames;
        result_.gameSeconds = rt_.time().time() - startTime_;
        return !options_.onFrame || options_.onFrame(rt_);
    }

    // The player's axes: pedals on "Vertical" (forward drives, back brakes), steering on "Horizontal".
    void steer() {
        auto& input = rt_.get<kb::Input>();
        float pedal = 0, wheel = 0;
        if (follower_ && bus_ && vehicle_) {
            BusState state = busState();
            DriveInputs in = follower_->update(state);
            pedal = in.throttle - in.brake;
            wheel = in.steer;
            if (gateAhead(follower_->progress(), std::fabs(state.speed))) pedal = -1;  // wait for it to open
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
    std::shared_ptr<const content::ShippedLevels> shipped_;  // the data the scenes are built from
    double startTime_ = 0, sceneStart_ = 0, levelTimeout_ = 600;
    kb::Handle<kb::GameObject> bus_;
    kb::Handle<kb::VehicleController> vehicle_;
    kb::Handle<GameplayController> gc_;
    kb::Handle<kerbside::DriverControls> controls_;
    float rearZ_ = -3.f;
    float frontOverhang_ = 8.f;
    std::vector<Gate> gates_;
    std::vector<kb::Handle<kerbside::typrPunctureScript>> zones_;  // the level's puncture zones
    DriverTuning tuning_;
    std::optional<RouteFollower> follower_;
    bool holdBrake_ = false;
    bool completeShownInFrame_ = false;  // the last frame ended with the complete screen up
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
