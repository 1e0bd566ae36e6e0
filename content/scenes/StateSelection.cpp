/*
 * Builds the menu's outdoor backdrop and the panel where the player picks a region and a route.
 * Levels are grouped into regions, and each region gets a tab, a marker and a page of route cards.
 * While building, the code fills lists in the menu, the map selection, the route controllers and
 * the detail box, and later clicks carry nothing but an index into them, so the order of filling
 * matters. The two choosers at the bottom act on the controller that the backdrop carries, so the
 * backdrop has to be built first.
 */
#include "content/scenes/StateSelection.h"

#include <cstdio>
#include <memory>

#include "content/hud/UiKit.h"
#include "content/scenes/LevelWeather.h"
#include "content/scenes/StateSelectionMenu.h"
#include "menus/LevelSelectionButton.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/ProceduralTextures.h"
#include "platform/sky/TimeOfDaySky.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "world/MapSelection.h"
#include "world/RainLights.h"
#include "world/RouteController.h"
#include "world/SelectionMenuController.h"
#include "world/TaskDetails.h"
#include "world/TaskInfo.h"

namespace content {

namespace {

using ui::Place;

const kb::Color kPanel = kb::Color(0.07f, 0.09f, 0.13f, 0.88f);
const kb::Color kCard = kb::Color::rgb8(40, 60, 92);
const kb::Color kAmber = kb::Color::rgb8(240, 180, 40);

// Turns level time into minutes and seconds, 60 units to the second: 10800 becomes 180 seconds and
// "3:00". Fractions of a second are dropped. missionText converts the same way, so card and
// mission dialog agree.
std::string clockOf(float units) {
    const int seconds = static_cast<int>(units / 60.f);
    char text[16];
    std::snprintf(text, sizeof text, "%d:%02d", seconds / 60, seconds % 60);
    return text;
}

const char* timeName(TimeOfDay t) {
    // There is no default case, so a compiler can warn when a new time of day is added without a
    // name here.
    switch (t) {
        case TimeOfDay::Dawn: return "dawn";
        case TimeOfDay::Noon: return "noon";
        case TimeOfDay::Dusk: return "dusk";
        case TimeOfDay::Night: return "night";
    }
    return "";
}
// These names are capitalised and the times of day are not, because a card joins them as "Hazy,
// dusk".
const char* weatherName(Weather w) {
    switch (w) {
        case Weather::Clear: return "Clear";
        case Weather::Haze: return "Hazy";
        case Weather::Fog: return "Foggy";
    }
    return "";
}

kb::Text& leftLabel(kb::Runtime& rt, kb::Transform& parent, const std::string& name, const Place& place,
                    const std::string& text, int size, kb::Color color = kb::Color::white()) {
    // Returns the label itself, so callers can store it in a handle or adjust it further.
    kb::Text& t = ui::label(rt, parent, name, place, text, size, color);
    t.alignment = kb::TextAnchor::MiddleLeft;
    return t;
}

/// A chooser: a drop-down with its caption, bound to an operation with the chosen index.
kb::Dropdown& chooser(kb::Runtime& rt, kb::Transform& parent, const std::string& name, const Place& place,
                      std::vector<std::string> options, int initial, kb::Component& target, const char* operation) {
    kb::GameObject& box = ui::panel(rt, parent, name, place, kb::Color::rgb8(52, 58, 70));
    auto& dropdown = box.addComponent<kb::Dropdown>();
    dropdown.options = std::move(options);
    dropdown.targetGraphic = box.getComponent<kb::Image>();
    dropdown.captionText = ui::label(rt, box.transform(), "Caption", Place::stretch(), "", 24);
    // The start value is set before the operation is bound, so building a chooser does not call
    // its target. Whatever the target controls has to be started in the matching state separately.
    dropdown.setValue(initial, false);
    // Copies the chosen option's text into the caption, which was created empty above.
    dropdown.captionText->text = dropdown.caption();
    dropdown.onValueChanged.bind(target, operation);
    return dropdown;
}

}  // namespace

// Groups level indices into regions and leaves out what the given count does not cover. With 4
// levels the second region keeps just level 3; with 3 levels it disappears; with none the list is
// empty. The position in the result is the state number used by tabs and pages.
std::vector<StateRoutes> menuStates(int levelCount) {
    std::vector<StateRoutes> states = {{"City Centre", {0, 1, 2}}, {"Old Town & Harbour", {3, 4}}};
    std::vector<StateRoutes> out;
    for (auto& s : states) {
        // Removing indices past the end is what lets buildStateSelection index the level list
        // directly.
        std::erase_if(s.levels, [&](int l) { return l >= levelCount; });
        // A region without routes is skipped, so no tab opens an empty page.
        if (!s.levels.empty()) out.push_back(std::move(s));
    }
    return out;
}

// Builds camera, sun, sky, ground, rain and storm under one root. The returned root carries the
// SelectionMenuController that buildStateSelection looks up for its choosers.
kb::GameObject& buildMenuSky(kb::Runtime& rt) {
    kb::GameObject& root = rt.createObject("MenuSky");
    kb::GameObject& view = rt.createObject("Camera", &root.transform());
    view.transform().setPosition({0, 4, -30});
    // A negative pitch looks slightly upwards, giving the sky more of the picture.
    view.transform().setEulerAngles({-8, 0, 0});
    auto& camera = view.addComponent<kb::Camera>();
    camera.fieldOfView = 60.f;
    camera.farClip = 1500.f;

    kb::GameObject& sunObject = rt.createObject("Sun", &root.transform());
    auto& sun = sunObject.addComponent<kb::Light>();
    sun.type = kb::LightType::Directional;
    auto& sky = root.addComponent<kb::TimeOfDaySky>();
    sky.sun = sun;
    // Index 1 is also the start value of the time-of-day chooser ("Afternoon"), so the sky and the
    // chooser agree from the start.
    sky.timeOfDay = kerbside::SelectionMenuController::hoursOf(1);

    // A road running away under the sky, so the light and the fog have something to fall on.
    auto ground = std::make_shared<kb::Material>("Menu Ground", kb::Color::white());
    ground->mainTexture = kb::textures::asphalt(kb::Color::rgb8(88, 120, 72), 0.12f, 5);
    ground->textureScale = {60, 60};
    rt.createObject("Ground", &root.transform()).addComponent<kb::MeshRenderer>(kb::primitives::plane({1200, 1200}), ground);
    auto road = std::make_shared<kb::Material>("Menu Road", kb::Color::white());
    road->mainTexture = kb::textures::road();
    road->textureScale = {1, 60};
    kb::GameObject& strip = rt.createObject("Road", &root.transform());
    // Raised 2 cm so the road does not flicker against the ground at the same height. The 620 long
    // strip centred at 280 runs from z -30, right under the camera, to 590.
    strip.transform().setPosition({0, 0.02f, 280});
    strip.addComponent<kb::MeshRenderer>(kb::primitives::plane({9, 620}), road);

    // Rain and storm are children of the camera object, so they keep their place in the view if it
    // moves.
    kb::GameObject& rain = buildRain(rt, view.transform());
    kb::GameObject& storm = rt.createObject("ThunderStorm", &view.transform());
    storm.transform().setLocalPosition({0, 60, 60});
    auto& flash = storm.addComponent<kb::Light>();
    flash.type = kb::LightType::Point;
    flash.color = kb::Color(0.8f, 0.85f, 1.f);
    flash.range = 260.f;
    // Starts dark; RainLights below gets this light along with its time and intensity limits.
    flash.intensity = 0.f;
    // Sits on the root rather than on the storm object, so switching the storm off hides the light
    // without deactivating this component's own object.
    auto& lightning = root.addComponent<kerbside::RainLights>();
    lightning.rLight = flash;
    lightning.minTime = 0.08f;
    lightning.maxTime = 4.f;
    lightning.maxIntensity = 3.f;
    // Off at first, which fits the weather chooser's start value, "Sunny".
    storm.setActive(false);

    auto& presets = root.addComponent<kerbside::SelectionMenuController>();
    presets.skyComponent = sky;
    presets.RainParticles = rain;
    presets.ThunderStorm = storm;
    return root;
}

kb::GameObject& buildStateSelection(kb::Runtime& rt, kb::Transform& canvas, kb::GameObject& menuSky,
                                    const std::vector<LevelData>& levels) {
    // The canvas must already carry a StateSelectionMenu, as it is used directly from here on and
    // receives the panel, the lists and the click operations.
    auto* menu = canvas.gameObject().getComponent<StateSelectionMenu>();
    kb::GameObject& panel = ui::panel(rt, canvas, "StateSelection", Place::at(ui::kCentre, {0, -30}, {1100, 580}), kPanel);
    kb::Transform& p = panel.transform();
    menu->statesPanel = panel;
    ui::label(rt, p, "StateTitle", Place::at(ui::kTop, {0, -8}, {800, 44}), "Choose a region and a route", 32, kAmber).bold =
        true;

    const std::vector<StateRoutes> states = menuStates(static_cast<int>(levels.size()));
    auto& maps = panel.addComponent<kerbside::MapSelection>();
    menu->mapSelection = maps;

    // The detail box of the chosen route, with its play button.
    kb::GameObject& box = ui::panel(rt, p, "TaskDetails", Place::at(ui::kTopRight, {-20, -120}, {330, 330}), kb::Color::rgb8(30, 40, 58));
    auto& details = box.addComponent<kerbside::TaskDetails>();
    menu->taskDetails = details;
    // Object names, captions and the fields in the loop are parallel lists: entry i of each
    // describes the same row, so a new row needs an entry in all three and a higher loop bound.
    // Rows are 44 apart, at -14, -58, -102, -146 and -190.
    const char* rows[] = {"TripDistance", "Weather", "Reward", "NoOfTankers", "SpeedLimit"};
    const char* captions[] = {"Trip", "Weather", "Reward", "Passengers", "Speed limit"};
    for (int i = 0; i < 5; ++i) {
        leftLabel(rt, box.transform(), std::string(rows[i]) + "Caption", Place::at(ui::kTopLeft, {14, -14.f - 44.f * i}, {140, 36}),
                  captions[i], 22, kb::Color::rgb8(170, 190, 220));
        kb::Text& value = leftLabel(rt, box.transform(), rows[i], Place::at(ui::kTopLeft, {150, -14.f - 44.f * i}, {170, 36}), "", 22);
        // Pointers to the handles let the loop assign a different field on each pass.
        kb::Handle<kb::Text>* fields[] = {&details.TripDistance, &details.Weather, &details.Reward, &details.NoOfTankers,
                                          &details.SpeedLimit};
        *fields[i] = value;
    }
    // At -58 the icon lines up with row 1, the weather row, at its right end.
    kb::GameObject& icon = ui::panel(rt, box.transform(), "WeatherImg", Place::at(ui::kTopRight, {-14, -58}, {32, 32}), kb::Color::white());
    details.WeatherImg = icon.getComponent<kb::Image>();
    kb::Button& play = ui::button(rt, box.transform(), "PlayRouteButton", Place::at(ui::kBottom, {0, 14}, {300, 70}), "DRIVE THIS ROUTE",
                                  kb::Color::rgb8(46, 160, 67));
    ui::onClick(play, *menu, "PlayRoute");

    // These sprites are made once and shared by all cards.
    auto sunny = std::make_shared<kb::Sprite>();
    sunny->texture = kb::textures::icon(kb::textures::Icon::Circle, kb::Color::rgb8(250, 200, 60));
    auto misty = std::make_shared<kb::Sprite>();
    misty->texture = kb::textures::icon(kb::textures::Icon::Circle, kb::Color::rgb8(170, 175, 185));
    auto lockSprite = std::make_shared<kb::Sprite>();
    lockSprite->texture = kb::textures::icon(kb::textures::Icon::Cross, kb::Color::rgb8(230, 80, 70));
    auto openSprite = std::make_shared<kb::Sprite>();
    openSprite->texture = kb::textures::icon(kb::textures::Icon::Star, kAmber);

    // Counts cards across all regions, while r below restarts for each region. With five levels
    // the first region has cards 0 to 2 and the second 3 and 4. The number must match the card's
    // position in details.tasks and menu->cardLevels.
    int card = 0;
    for (size_t s = 0; s < states.size(); ++s) {
        const StateRoutes& state = states[s];
        // The region's tab and its selection marker.
        const Place tab = Place::at(ui::kTopLeft, {20.f + 260.f * s, -64}, {250, 48});
        kb::Button& tabButton = ui::button(rt, p, "State" + std::to_string(s), tab, state.name, kCard);
        ui::onClick(tabButton, *menu, "SelectState", kb::Arg(static_cast<int>(s)));
        // A thin bar just below the tab, which ends at -112.
        kb::GameObject& marker = ui::panel(rt, p, "Selected" + std::to_string(s),
                                           Place::at(ui::kTopLeft, {20.f + 260.f * s, -114}, {250, 6}), kAmber);

        // The region's page: its map and its route cards, with their lock and a route controller.
        kb::GameObject& page = ui::rect(rt, p, "StatePage" + std::to_string(s), Place::stretch());
        kb::GameObject& map = ui::panel(rt, page.transform(), "Map", Place::at(ui::kTopLeft, {20, -130}, {300, 300}),
                                        kb::Color::rgb8(60, 92, 60));
        auto* mapImage = map.getComponent<kb::Image>();
        mapImage->sprite = std::make_shared<kb::Sprite>();
        kb::textures::RoadMarkings streets;
        // A different seed per region, 11 and 12 for two regions, gives each map its own texture.
        streets.seed = static_cast<uint32_t>(11 + s);
        mapImage->sprite->texture = kb::textures::road(streets);
        ui::label(rt, map.transform(), "MapName", Place::at(ui::kBottom, {0, 8}, {290, 34}), state.name + " map", 22);
        // Page and marker are added together, so both lists share the state number.
        maps.Maps.push_back(page);
        maps.Selected.push_back(marker);

        auto& routes = page.addComponent<kerbside::RouteController>();
        // This list and stateLevels also grow once per state and share its number.
        menu->routeControllers.push_back(routes);
        menu->stateLevels.push_back(state.levels);
        // Each controller gets the route counts of all states, not just its own: 3 and 2 with five
        // levels.
        for (const StateRoutes& each : states) routes.RoutesPerState.push_back(static_cast<int>(each.levels.size()));
        for (size_t r = 0; r < state.levels.size(); ++r, ++card) {
            const LevelData& level = levels[state.levels[r]];
            // Cards are 100 high and 108 apart, at -130, -238 and -346. The caption is empty
            // because the labels below carry the text.
            kb::Button& cardButton = ui::button(rt, page.transform(), "Route" + std::to_string(r),
                                                Place::at(ui::kTopLeft, {340, -130.f - 108.f * r}, {400, 100}), "", kCard);
            kb::Transform& c = cardButton.transform();
            // Passes the running card number, not r, as r would point to the first region's cards
            // from every page.
            ui::onClick(cardButton, *menu, "SelectRoute", kb::Arg(card));
            auto& info = cardButton.gameObject().addComponent<kerbside::TaskInfo>();
            // TaskInfo holds label handles such as TaskName beside plain strings such as taskName,
            // which differ by one capital letter. The labels are made empty here and the strings
            // are filled below.
            info.TaskName = leftLabel(rt, c, "TaskName", Place::at(ui::kTopLeft, {48, -4}, {340, 30}), "", 24, kAmber);
            info.TaskDestination = leftLabel(rt, c, "TaskDestination", Place::at(ui::kTopLeft, {48, -34}, {340, 28}), "", 20);
            info.TaskReward = leftLabel(rt, c, "TaskReward", Place::at(ui::kTopLeft, {48, -64}, {160, 28}), "", 16);
            info.EstimatedTime = leftLabel(rt, c, "EstimatedTime", Place::at(ui::kTopLeft, {212, -64}, {184, 28}), "", 16);
            // Time and reward share one line of the card, so wrapping is switched off to keep them
            // from breaking into a second row.
            info.EstimatedTime->wrap = false;
            info.TaskReward->wrap = false;
            info.taskName = level.name;
            // The arrival is the stop where passengers get on, and the destination is where they
            // get off.
            info.arrivalName = level.pickup.stop;
            info.destinationName = level.drop.stop;
            info.taskReward = std::to_string(level.cashReward) + " coins";
            info.estimatedTime = clockOf(level.time);
            info.TripDistance = std::to_string(level.distanceKm) + " km";
            info.Weather = std::string(weatherName(level.look.weather)) + ", " + timeName(level.look.timeOfDay);
            // Haze and fog share the grey icon; clear weather gets the yellow one.
            info.WeatherImage = level.look.weather == Weather::Clear ? sunny : misty;
            // Despite the field's name, this is the passenger count, shown under the "Passengers"
            // caption.
            info.NoOfTankers = std::to_string(level.passengers);
            info.SpeedLimit = "50 km/h";
            // Added in the same pass as the card's level below, so one card number finds both.
            details.tasks.push_back(info);
            // Keeps the level index for the card, since the two match just as long as the regions
            // list their levels in unbroken order.
            menu->cardLevels.push_back(state.levels[r]);

            kb::GameObject& lock = ui::panel(rt, c, "Lock", Place::at(ui::kLeft, {8, 0}, {32, 32}), kb::Color::white());
            auto& lockState = cardButton.gameObject().addComponent<kerbside::LevelSelectionButton>();
            // The panel starts as a plain white square; the button component gets it together with
            // the two sprites for locked and open.
            lockState.Lock = lock;
            lockState.LockSprite = lockSprite;
            lockState.UnlockSprite = openSprite;
            // Added in route order, so a button's position in the list is its route number within
            // this region.
            routes.route_Btns.push_back(cardButton.gameObject());
        }
    }

    // The menu sky's choosers.
    auto* presets = menuSky.getComponent<kerbside::SelectionMenuController>();
    leftLabel(rt, p, "TimeOfDayLabel", Place::at(ui::kBottomLeft, {20, 22}, {140, 50}), "Time of day", 22);
    // The controller receives the option's index, so the order of the names carries meaning;
    // reordering them would change what a choice does.
    chooser(rt, p, "TimeOfDay", Place::at(ui::kBottomLeft, {160, 22}, {220, 50}), {"Dawn", "Afternoon", "Dusk", "Night"}, 1,
            *presets, "TimeLine");
    leftLabel(rt, p, "WeatherLabel", Place::at(ui::kBottomLeft, {410, 22}, {110, 50}), "Weather", 22);
    chooser(rt, p, "WeatherChooser", Place::at(ui::kBottomLeft, {520, 22}, {240, 50}), {"Sunny", "Thunderstorm", "Foggy", "Mild"}, 0,
            *presets, "WeatherSelection");
    kb::Button& close = ui::button(rt, p, "CloseStates", Place::at(ui::kBottomRight, {-20, 22}, {160, 50}), "BACK",
                                   kb::Color::rgb8(120, 40, 40));
    ui::onClick(close, *menu, "CloseStates");
    // Hidden once everything is wired; the menu holds the panel's handle for showing it later.
    panel.setActive(false);
    return panel;
}

}  // namespace content
