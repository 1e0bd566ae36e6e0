// Keyboard and controller focus over a panel: arrows walk to the nearest
// widget that way, Enter presses, Left/Right move a focused slider, hidden or
// disabled widgets are passed over, and a dialog's navigator outranks the
// panel's under it.

#include <gtest/gtest.h>

#include "platform/ui/FocusNavigator.h"
#include "platform/ui/Widgets.h"
#include "tests/platform/ui/UiFixture.h"

namespace {

class FocusNavigatorTest : public kbtest::UiFixture {
protected:
    void key(kb::Key k) {
        input.pressKey(k);
        frames(1);
        input.releaseKey(k);
        frames(1);
    }
    kb::Button& button(const std::string& name, kb::Transform& parent, kb::UiRect r) {
        kb::GameObject& go = makeRect(name, parent, r);
        go.addComponent<kb::Image>();
        return go.addComponent<kb::Button>();
    }
};

TEST_F(FocusNavigatorTest, ArrowsWalkTheGridEnterPressesAndSlidersMoveSideways) {
    kb::Canvas& canvas = makeCanvas();
    kb::Transform& c = canvas.transform();
    // Two columns, two rows (y up): A B / C D, and a slider below.
    kb::Button& a = button("A", c, {100, 400, 200, 80});
    kb::Button& b = button("B", c, {500, 400, 200, 80});
    kb::Button& cc = button("C", c, {100, 200, 200, 80});
    kb::Button& d = button("D", c, {500, 200, 200, 80});
    kb::GameObject& sliderObject = makeRect("Slider", c, {100, 50, 600, 30});
    auto& slider = sliderObject.addComponent<kb::Slider>();
    int pressed = 0;
    d.onClick.addListener([&] { ++pressed; });
    auto& nav = canvas.gameObject().addComponent<kb::FocusNavigator>();
    frames(1);

    key(kb::Key::Down);  // the first press focuses the top-left widget
    EXPECT_EQ(nav.focused(), &a);
    key(kb::Key::Right);
    EXPECT_EQ(nav.focused(), &b);
    key(kb::Key::Down);
    EXPECT_EQ(nav.focused(), &d);
    key(kb::Key::Enter);
    EXPECT_EQ(pressed, 1);
    key(kb::Key::Left);
    EXPECT_EQ(nav.focused(), &cc);
    key(kb::Key::Down);
    EXPECT_EQ(nav.focused(), &slider);
    key(kb::Key::Right);
    EXPECT_FLOAT_EQ(slider.value(), 0.1f);
    key(kb::Key::Up);
    EXPECT_EQ(nav.focused(), &cc);

    // A widget that cannot be used is passed over.
    a.interactable = false;
    key(kb::Key::Up);
    EXPECT_EQ(nav.focused(), &b);
}

TEST_F(FocusNavigatorTest, ADialogsNavigatorOutranksThePanelUnderIt) {
    kb::Canvas& canvas = makeCanvas();
    kb::Button& behind = button("Behind", canvas.transform(), {100, 100, 200, 80});
    auto& panelNav = canvas.gameObject().addComponent<kb::FocusNavigator>();
    kb::GameObject& dialog = makeRect("Dialog", canvas.transform(), {400, 300, 400, 200});
    kb::Button& yes = button("Yes", dialog.transform(), {10, 10, 150, 60});
    auto& dialogNav = dialog.addComponent<kb::FocusNavigator>();
    dialogNav.priority = 10;
    frames(1);
    key(kb::Key::Down);
    EXPECT_EQ(dialogNav.focused(), &yes);
    EXPECT_EQ(panelNav.focused(), nullptr);
    dialog.setActive(false);
    key(kb::Key::Down);
    EXPECT_EQ(panelNav.focused(), &behind);
}

}  // namespace
