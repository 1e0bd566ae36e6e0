// The task panel (cards and detail box), the map choice, the minimap markers
// taken off at load and the route buttons' locks per state.

#include <gtest/gtest.h>

#include "app/PreferenceKeys.h"
#include "menus/LevelSelectionButton.h"
#include "platform/core/Log.h"
#include "platform/minimap/MinimapItem.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tests/support/RuntimeFixture.h"
#include "world/MapController.h"
#include "world/MapSelection.h"
#include "world/RouteController.h"
#include "world/TaskDetails.h"
#include "world/TaskInfo.h"

namespace keys = kerbside::keys;

namespace {

class TaskPanelFixture : public kbtest::RuntimeFixture {
protected:
    // Each call makes a new object, so no two fields of a card or of the detail box share a text.
    kb::Text& label() { return rt.createObject("Label").addComponent<kb::Text>(); }
    // Fills every text a card can show. Only the name and the weather differ between cards;
    // reward, distance and the rest are the same for all, so a test has to tell cards apart by
    // weather or by picture.
    kerbside::TaskInfo& card(const char* name, const char* weather) {
        auto& c = rt.createObject(name).addComponent<kerbside::TaskInfo>();
        c.TaskName = label();
        c.TaskDestination = label();
        c.TaskReward = label();
        c.EstimatedTime = label();
        c.taskName = name;
        c.arrivalName = "Market Street";
        c.destinationName = "Library";
        c.taskReward = "150";
        c.estimatedTime = "2:30";
        c.TripDistance = "3 km";
        c.NoOfTankers = "1";
        c.SpeedLimit = "50";
        c.Weather = weather;
        // A fresh sprite per card: comparing pointers then tells which card the box took its
        // picture from.
        c.WeatherImage = std::make_shared<kb::Sprite>();
        return c;
    }
};

}  // namespace

TEST_F(TaskPanelFixture, CardsFillTheirLabelsAndTheBoxShowsTheChosenCardWhenItOpens) {
    kerbside::TaskInfo *sunny = nullptr, *unset = nullptr;
    kerbside::TaskDetails* details = nullptr;
    kb::Image* weatherImg = nullptr;
    kb::GameObject* box = nullptr;
    {
        kb::Runtime::BuildScope scope(rt);
        sunny = &card("Morning run", "Sunny");
        unset = &card("Night run", "");
        box = &rt.createObject("Details");
        // Closed before the component is added, so that the setActive(true) further down is the
        // first opening the test sees.
        box->setActive(false);
        details = &box->addComponent<kerbside::TaskDetails>();
        details->tasks = {*sunny, *unset};
        details->TripDistance = label();
        details->Weather = label();
        details->Reward = label();
        details->NoOfTankers = label();
        details->SpeedLimit = label();
        weatherImg = &rt.createObject("WeatherImg").addComponent<kb::Image>();
        details->WeatherImg = *weatherImg;
    }
    frames(1);
    EXPECT_EQ(sunny->TaskName->text, "Morning run");
    EXPECT_EQ(sunny->TaskDestination->text, "Market Street : Library");
    EXPECT_EQ(sunny->TaskReward->text, "Reward: 150");
    EXPECT_EQ(sunny->EstimatedTime->text, "Estimated Time: 2:30");

    box->setActive(true);
    // No frame runs between opening and these checks, so the box has to fill its texts within
    // setActive itself. No card has been chosen yet, which makes this the first entry of tasks.
    EXPECT_EQ(details->Weather->text, "Sunny");
    EXPECT_EQ(details->Reward->text, "150");
    EXPECT_EQ(details->TripDistance->text, "3 km");
    EXPECT_EQ(weatherImg->sprite, sunny->WeatherImage);

    // Choosing only records the card; the box shows it the next time it opens.
    details->_SelectedTask(1);
    EXPECT_EQ(details->Weather->text, "Sunny");
    box->setActive(false);
    box->setActive(true);
    EXPECT_EQ(details->Weather->text, "");  // an unset weather shows empty
    EXPECT_EQ(weatherImg->sprite, unset->WeatherImage);

    // A choice with no card is an error line; the box keeps what it shows.
    kb::LogCapture log;
    // The list holds two cards, so valid choices are 0 and 1. The log capture is made before this
    // call and lives past the reopening, so the error line counts whichever of the two steps
    // writes it.
    details->_SelectedTask(5);
    box->setActive(false);
    box->setActive(true);
    EXPECT_TRUE(log.contains("no task card 5"));
    // Both cards carry the reward 150, so this shows that the text was not cleared, not which card
    // it came from.
    EXPECT_EQ(details->Reward->text, "150");
}

TEST_F(TaskPanelFixture, MapSelectionShowsOneMapAndItsMarker) {
    auto& selection = rt.createObject("Maps").addComponent<kerbside::MapSelection>();
    std::vector<kb::GameObject*> maps, marks;
    // Map i and marker i belong together by position: both lists are filled in the same pass and
    // must stay equally long.
    for (int i = 0; i < 3; ++i) {
        maps.push_back(&rt.createObject("Map"));
        marks.push_back(&rt.createObject("Selected"));
        selection.Maps.push_back(*maps.back());
        selection.Selected.push_back(*marks.back());
    }
    selection.SelectedMap(2);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(maps[i]->activeSelf(), i == 2);
        EXPECT_EQ(marks[i]->activeSelf(), i == 2);
    }
    kb::LogCapture log;
    // With three maps the last valid index is 2, so 3 is the first one past the end. Map 2 was
    // showing until now, which makes the hiding visible.
    selection.SelectedMap(3);  // no such map: all hidden, an error line
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(maps[i]->activeSelf() || marks[i]->activeSelf());
    EXPECT_TRUE(log.contains("no map 3"));
}

TEST_F(TaskPanelFixture, MapControllerTakesItsMarkersOffWhenCreated) {
    kb::MinimapItem *listed = nullptr, *other = nullptr;
    {
        kb::Runtime::BuildScope scope(rt);
        listed = &rt.createObject("Listed").addComponent<kb::MinimapItem>();
        other = &rt.createObject("Other").addComponent<kb::MinimapItem>();
        // The list is assigned after addComponent has returned, yet the controller goes through it
        // in onCreate. That works because the hook runs when the build scope closes, not inside
        // addComponent; without the scope it could find the list empty.
        rt.createObject("Map").addComponent<kerbside::MapController>().mapPoints = {*listed};
    }
    EXPECT_FALSE(listed->enabled());
    EXPECT_TRUE(other->enabled());
}

namespace {

// Builds a row of route buttons that all start locked with an icon that has no sprite. A test can
// then tell three outcomes apart: unlocked, locked by the controller (lock sprite set) and never
// touched (still locked, sprite null).
class RouteFixture : public kbtest::RuntimeFixture {
protected:
    /// Route buttons of a state, and the controller over them (started by frames()).
    kerbside::RouteController& build(int buttons, std::vector<int> routesPerState) {
        kb::Runtime::BuildScope scope(rt);
        auto& routes = rt.createObject("Routes").addComponent<kerbside::RouteController>();
        routes.RoutesPerState = std::move(routesPerState);
        for (int i = 0; i < buttons; ++i) {
            kb::GameObject& b = rt.createObject("Route" + std::to_string(i));
            auto& lock = b.addComponent<kerbside::LevelSelectionButton>();
            lock.isLocked = true;
            kb::GameObject& icon = rt.createObject("Lock", &b.transform());
            icon.addComponent<kb::Image>();
            lock.Lock = icon;
            lock.LockSprite = lockSprite;
            lock.UnlockSprite = unlockSprite;
            // Kept in button order and added to on every build, so a test that builds more than
            // once has to clear the list first.
            locks.push_back(&lock);
            routes.route_Btns.push_back(b);
        }
        return routes;
    }
    // Copies the flags out so that a whole row can be compared in one expectation.
    std::vector<bool> locked() const {
        std::vector<bool> out;
        for (auto* l : locks) out.push_back(l->isLocked);
        return out;
    }
    kb::SpritePtr lockSprite = std::make_shared<kb::Sprite>();
    kb::SpritePtr unlockSprite = std::make_shared<kb::Sprite>();
    std::vector<kerbside::LevelSelectionButton*> locks;
};

}  // namespace

TEST_F(RouteFixture, FirstVisitOfAStateUnlocksItsFirstRoute) {
    // The store is filled before the controller exists, because it reads these keys when it
    // starts. State 3 picks the last entry of {3, 2, 2, 3}, hence three routes for four buttons.
    rt.store().setInt(keys::SelectedState, 3);
    rt.store().setInt(keys::StateRoute(3), 2);
    auto& routes = build(4, {3, 2, 2, 3});
    frames(1);
    // Nothing stored this count beforehand, so the 1 was written by the controller on this first
    // visit.
    EXPECT_EQ(rt.store().getInt(keys::StateUnlockedRoutesCount(3)), 1);
    EXPECT_EQ(routes.selectedState, 3);
    EXPECT_EQ(routes.selectedRoute, 2);
    EXPECT_EQ(routes.TotalRoutes, 3);
    // Three routes: the first unlocked, two locked, the fourth button untouched.
    EXPECT_EQ(locked(), (std::vector<bool>{false, true, true, true}));
    EXPECT_EQ(locks[0]->Lock->getComponent<kb::Image>()->sprite, unlockSprite);
    EXPECT_EQ(locks[1]->Lock->getComponent<kb::Image>()->sprite, lockSprite);
    // A null sprite proves that the fourth button was skipped; its isLocked flag alone would look
    // the same if it had been locked again.
    EXPECT_EQ(locks[3]->Lock->getComponent<kb::Image>()->sprite, nullptr);
    // The state's keys for its routes are only read.
    EXPECT_FALSE(rt.store().hasKey(keys::StateTotalRoutes(3)));
}

TEST_F(RouteFixture, StoredCountsUnlockThatManyAndNoMoreThanTheButtons) {
    struct Case {
        int unlockedStored;
        int totalStored;
        std::vector<int> perState;
        std::vector<bool> locked;
    };
    // A stored total of 0 leaves the route count to perState. In the third row the stored 2 wins
    // over the content's 3: button 0 is unlocked, button 1 is locked and button 2 only keeps its
    // initial lock. In the last row neither source gives a route, so even the first button stays
    // locked although one route is stored as unlocked.
    const Case cases[] = {
        {2, 0, {3}, {false, false, true}},
        {5, 0, {3}, {false, false, false}},
        {1, 2, {3}, {false, true, true}},      // a stored route count stands in for the content's
        {1, 9, {3}, {false, true, true}},      // more routes than buttons: bounded, with an error line
        {1, 0, {}, {true, true, true}},        // a state without routes in content: nothing changes
    };
    for (const auto& c : cases) {
        kb::LogCapture log;
        // Buttons of earlier cases stay in the scene, as only the controller's object is destroyed
        // below. Their pointers have to go, or locked() would return six flags in the second case.
        locks.clear();
        // The counts are stored for state 0 while no selected state is stored, so the test relies
        // on a missing selection being read as state 0.
        rt.store().setInt(keys::StateUnlockedRoutesCount(0), c.unlockedStored);
        rt.store().setInt(keys::StateTotalRoutes(0), c.totalStored);
        auto& routes = build(3, c.perState);
        frames(1);
        EXPECT_EQ(locked(), c.locked) << c.unlockedStored << "/" << c.totalStored;
        // Only the row with 9 stored routes for 3 buttons expects the line. The capture is new for
        // each case, so a line from an earlier one cannot count.
        EXPECT_EQ(log.contains("route buttons"), c.totalStored > 3);
        rt.destroy(routes.gameObject());
        frames(1);
    }
}
