// Hit testing and pointer events: what the player's mouse and fingers reach,
// in what order elements take a press, and the clicks, drags, focus and open
// lists that follow.

#include <gtest/gtest.h>

#include "platform/app/Application.h"
#include "platform/core/Log.h"
#include "platform/input/InputRecorder.h"
#include "platform/render/Texture.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"
#include "tests/platform/ui/UiFixture.h"

using namespace kb;

namespace {

/// Writes every pointer event it receives into a journal.
class PointerProbe : public Component, public PointerHandler {
    KB_COMPONENT(PointerProbe)
public:
    // The probe keeps a reference to the journal, not a copy, so the journal must outlive the
    // component. Whatever several probes write to one journal ends up interleaved in order of
    // arrival.
    explicit PointerProbe(kbtest::Journal& j) : journal(j) {}
    kbtest::Journal& journal;
    Vec2 lastPosition{0, 0};
    void onPointerDown(const PointerEvent& e) override { note("down", e); }
    void onPointerUp(const PointerEvent& e) override { note("up", e); }
    void onPointerClick(const PointerEvent& e) override { note("click", e); }
    void onPointerEnter(const PointerEvent& e) override { note("enter", e); }
    void onPointerExit(const PointerEvent& e) override { note("exit", e); }
    void onBeginDrag(const PointerEvent& e) override { note("begin", e); }
    void onDrag(const PointerEvent& e) override { note("drag", e); }
    void onEndDrag(const PointerEvent& e) override { note("end", e); }

private:
    // Each handler funnels through here, so lastPosition is the position of the latest event of
    // any kind, not of the latest press.
    void note(const char* what, const PointerEvent& e) {
        journal.push_back(what);
        lastPosition = e.position;
    }
};

}  // namespace

class PointerEvents : public kbtest::UiFixture {
protected:
    // Initialised as a member, so the canvas exists before a test body runs, and any canvas made
    // inside a test is a later one. That order decides which of two equally sorted canvases is in
    // front.
    Canvas& canvas = makeCanvas();

    // The listener stores the pointer itself, so the counter must stay alive for as long as the
    // button can be clicked. The button sits on an image because the image is what a hit test
    // finds.
    Button& makeButton(const std::string& name, kb::UiRect r, int* clicks) {
        GameObject& go = makeImage(name, canvas.transform(), r);
        auto& b = go.addComponent<Button>();
        b.onClick.addListener([clicks] { ++*clicks; });
        return b;
    }
};

TEST_F(PointerEvents, HitTestTakesOnlyVisibleTargetsThatAreNotBlocked) {
    // Back fills the whole canvas, so a point that misses or passes through the element above it
    // gives "Back" instead of nothing, which shows that the pointer went on to the next target.
    GameObject& back = makeImage("Back", canvas.transform(), {0, 0, 1280, 720});
    makeImage("Card", back.transform(), {100, 100, 200, 100});
    GameObject& label = makeRect("Label", back.transform(), {400, 100, 200, 100});
    label.addComponent<Text>("not a target");
    makeImage("Hidden", back.transform(), {700, 100, 200, 100}).setActive(false);
    GameObject& off = makeImage("Disabled", back.transform(), {1000, 100, 200, 100});
    off.getComponent<Image>()->setEnabled(false);

    // Children are placed relative to their parent: GhostChild covers 100..200 x 400..500 on the
    // canvas and Keeper 300..400 x 400..500. The points (150, 450) and (350, 450) below therefore
    // land in the middle of each.
    GameObject& ghost = makeImage("Ghost", back.transform(), {100, 400, 400, 200});
    ghost.addComponent<CanvasGroup>().blocksRaycasts = false;
    makeImage("GhostChild", ghost.transform(), {0, 0, 100, 100});
    GameObject& keeper = makeImage("Keeper", ghost.transform(), {200, 0, 100, 100});
    auto& keeperGroup = keeper.addComponent<CanvasGroup>();
    // This cuts Keeper loose from Ghost's setting, so only its own blocksRaycasts counts, which is
    // still at its default here.
    keeperGroup.ignoreParentGroups = true;

    // A sprite whose left half is transparent, hit only where opaque.
    auto tex = std::make_shared<Texture>("half", 10, 1);
    // Only texels 0 to 4 of the ten are cleared. Stretched over 200 units from x = 700, each texel
    // is 20 units wide: x = 720 falls in texel 1, which is clear, and x = 880 in texel 9, which is
    // untouched.
    for (int x = 0; x < 5; ++x) tex->setPixel(x, 0, Color::clear());
    auto sprite = std::make_shared<Sprite>();
    sprite->texture = tex;
    GameObject& shaped = makeImage("Shaped", back.transform(), {700, 400, 200, 100});
    shaped.getComponent<Image>()->sprite = sprite;
    shaped.getComponent<Image>()->alphaHitTestMinimumThreshold = 0.5f;

    // Scaled to half about its centre (drawn at 1050..1150 x 425..475).
    GameObject& shrunk = makeImage("Shrunk", back.transform(), {1000, 400, 200, 100});
    auto& shrunkRect = *shrunk.getComponent<RectTransform>();
    // Moving the pivot alone would shift the rect by half its size, so the position moves with it:
    // 1100 - 0.5 * 200 = 1000 and 450 - 0.5 * 100 = 400, as before. The pivot matters because
    // scaling is done about it.
    shrunkRect.pivot = {0.5f, 0.5f};
    shrunkRect.anchoredPosition = {1100, 450};  // same layout rect, pivot in the middle
    shrunk.transform().setLocalScale({0.5f, 0.5f, 1});

    struct Case {
        Vec2 at;
        const char* expected;
    };
    const Case cases[] = {
        {{150, 150}, "Card"},        {{50, 50}, "Back"},
        {{450, 150}, "Back"},        // text does not take the pointer
        {{750, 150}, "Back"},        // inactive
        {{1050, 150}, "Back"},       // image disabled
        {{150, 450}, "Back"},        // group does not block raycasts: passes through the child too
        {{350, 450}, "Keeper"},      // a group ignoring its parents blocks again
        {{720, 450}, "Back"},        // transparent half of the sprite
        {{880, 450}, "Shaped"},      // opaque half
        {{1010, 410}, "Back"},       // inside the layout rect but outside the drawn one
        {{1100, 450}, "Shrunk"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(nameAt(c.at.x, c.at.y), c.expected);
    }
    // Ignoring the parent groups does not override the group's own flag: once that is off, the
    // point passes through Keeper and Ghost alike and reaches Back.
    keeperGroup.blocksRaycasts = false;
    EXPECT_EQ(nameAt(350, 450), "Back");
    EXPECT_EQ(hitAt(-5, 10), nullptr);  // off the screen
}

// The three points separate the overlaps: (50, 50) lies in A alone, (200, 200) in A and B, and
// (120, 120) in A, B and BChild, which covers 100..150 both ways.
TEST_F(PointerEvents, LaterDrawnAndHigherSortedCanvasesAreHitFirst) {
    makeImage("A", canvas.transform(), {0, 0, 300, 300});
    GameObject& b = makeImage("B", canvas.transform(), {100, 100, 300, 300});  // drawn after A
    makeImage("BChild", b.transform(), {0, 0, 50, 50});                       // drawn after B
    EXPECT_EQ(nameAt(50, 50), "A");
    EXPECT_EQ(nameAt(200, 200), "B");
    EXPECT_EQ(nameAt(120, 120), "BChild");

    // Order 5 beats the first canvas whatever the drawing order within that one, so Dialog,
    // covering 0..150 both ways, takes (120, 120) away from BChild.
    Canvas& popup = makeCanvas("Popup", 5);
    makeImage("Dialog", popup.transform(), {0, 0, 150, 150});
    Canvas& later = makeCanvas("Later", 0);  // same order as the first, made later: in front of it
    makeImage("Banner", later.transform(), {0, 250, 1280, 10});
    EXPECT_EQ(nameAt(120, 120), "Dialog");
    EXPECT_EQ(nameAt(200, 255), "Banner");
    // The new order counts at the very next hit test, with no frame run in between. At -1 the
    // popup falls behind the first canvas, and BChild is hit again.
    popup.sortingOrder = -1;
    EXPECT_EQ(nameAt(120, 120), "BChild");
    later.gameObject().setActive(false);
    EXPECT_EQ(nameAt(200, 255), "B");
}

// Screen pixels are divided by the scale before elements are compared: (1900, 1060) / 1.5 is about
// (1266.7, 706.7), inside Corner's 1180..1280 x 620..720. Compared in raw pixels, the same point
// would miss it.
TEST_F(PointerEvents, HitTestUsesCanvasUnitsOnAScaledScreen) {
    setScreen(1920, 1080);  // 1.5 pixels per unit
    makeImage("Corner", canvas.transform(), {1180, 620, 100, 100});
    EXPECT_EQ(nameAt(1900, 1060), "Corner");
    EXPECT_EQ(hitAt(1700, 900), nullptr);  // 1133 x 600 units: outside
    EXPECT_NEAR(events.raycast({1900, 1060}).canvasPosition.x, 1266.67f, 0.01f);
}

TEST_F(PointerEvents, MouseClickReachesTheButtonOnce) {
    int clicks = 0;
    Button& button = makeButton("Go", {100, 100, 200, 80}, &clicks);
    mousePress({150, 120});
    EXPECT_EQ(button.state(), SelectionState::Pressed);
    EXPECT_TRUE(button.isPressed());
    EXPECT_EQ(clicks, 0);
    // isPressed() looks at interactable when asked, without waiting for a frame. Switching the
    // button back on before the release keeps the press alive, so the click below still counts.
    button.interactable = false;  // held, but switched off: not pressed
    EXPECT_FALSE(button.isPressed());
    button.interactable = true;
    mouseRelease({160, 130});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(button.state(), SelectionState::Highlighted);  // still hovered
    EXPECT_FALSE(button.isPressed());
    // Further frames without input must not repeat the click.
    frames(3);
    EXPECT_EQ(clicks, 1);
    mouseMove({600, 600});
    EXPECT_EQ(button.state(), SelectionState::Normal);
}

// Before any mouse report there is no pointer on the screen: a button in the
// corner the mouse position starts at is not hovered, and a click without a
// reported position still lands there.
TEST_F(PointerEvents, NoMouseReportedHoversNothingUntilOneIs) {
    int clicks = 0;
    Button& button = makeButton("Corner", {0, 0, 200, 80}, &clicks);
    frames(3);
    EXPECT_EQ(button.state(), SelectionState::Normal);
    EXPECT_FALSE(events.isPointerOverUI(0));
    // Press and release get a frame each here, unlike the next test, where both fall into one
    // frame.
    input.setMouseButton(0, true);
    frames(1);
    input.setMouseButton(0, false);
    frames(1);
    EXPECT_EQ(clicks, 1);
    mouseMove({50, 40});
    EXPECT_EQ(button.state(), SelectionState::Highlighted);
    EXPECT_TRUE(events.isPointerOverUI(0));
}

TEST_F(PointerEvents, PressAndReleaseWithinOneFrameStillClicks) {
    int clicks = 0;
    makeButton("Go", {100, 100, 200, 80}, &clicks);
    // By the time the frame runs the button is already up again, so looking only at whether it is
    // held would miss the press. The click has to come from the press and release having happened
    // since the last frame.
    input.setMousePosition({150, 120});
    input.setMouseButton(0, true);
    input.setMouseButton(0, false);
    frames(1);
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEvents, DraggingOffCancelsTheClickAndBackOnKeepsIt) {
    int clicks = 0;
    Button& button = makeButton("Go", {100, 100, 200, 80}, &clicks);
    mousePress({150, 120});
    // This point is outside the button's 100..300 x 100..180, and the release happens there, so no
    // click follows.
    mouseMove({700, 500});
    mouseRelease({700, 500});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button.state(), SelectionState::Normal);

    mousePress({150, 120});
    mouseMove({700, 500});
    // The button stays the pressed element while the pointer is away. What decides is where the
    // release lands, and (250, 150) is inside the button again.
    mouseMove({250, 150});
    mouseRelease({250, 150});
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEvents, PressOnAChildClicksTheButtonAndReleaseElsewhereDoesNot) {
    int clicks = 0, otherClicks = 0;
    Button& button = makeButton("Go", {100, 100, 200, 80}, &clicks);
    makeImage("Icon", button.transform(), {10, 10, 30, 30});
    makeButton("Other", {400, 100, 200, 80}, &otherClicks);
    // The icon covers 110..140 both ways and handles no pointer events itself, so the press goes
    // up to the button. The release hits the button directly: the click depends on both ends
    // leading to the same handler, not on the same image being hit twice.
    mousePress({115, 115});  // the icon
    mouseRelease({250, 150});
    EXPECT_EQ(clicks, 1);
    mousePress({150, 120});
    mouseRelease({450, 120});  // released over another button: neither clicks
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(otherClicks, 0);
}

TEST_F(PointerEvents, NonInteractableSelectablesTakeNoPressButStillBlock) {
    int clicks = 0;
    Button& button = makeButton("Go", {100, 100, 200, 80}, &clicks);
    GameObject& underneath = makeImage("Under", canvas.transform(), {0, 0, 1280, 720});
    // Under was made after the button and would be drawn over it, taking the presses itself. Index
    // 0 puts it behind, where its probe notes anything that gets past the button.
    underneath.transform().setSiblingIndex(0);
    underneath.addComponent<PointerProbe>(journal);

    button.interactable = false;
    mousePress({150, 120});
    mouseRelease({150, 120});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(button.state(), SelectionState::Disabled);

    button.interactable = true;
    // A group on the canvas object covers everything below it, so the button is switched off here
    // while its own interactable stays true.
    auto& group = canvas.gameObject().addComponent<CanvasGroup>();
    group.interactable = false;
    mousePress({150, 120});
    mouseRelease({150, 120});
    EXPECT_EQ(clicks, 0);
    // One check covers both ways of switching off, as nothing clears the journal in between. The
    // probe also notes enters, so an empty journal shows that not even hovering reached Under.
    EXPECT_TRUE(journal.empty()) << "the press fell through to the element below";
    group.interactable = true;
    mousePress({150, 120});
    mouseRelease({150, 120});
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEvents, DragStartsAfterTheThresholdAndGoesToThePressedHandler) {
    GameObject& pad = makeImage("Pad", canvas.transform(), {100, 100, 300, 300});
    // The press gives enter and down, and the move of (5, 3) gives nothing. The move to 30 units
    // from the press gives begin and drag in the same step. Leaving the pad gives exit before its
    // drag, and the release gives up before end, with no click.
    auto& probe = pad.addComponent<PointerProbe>(journal);
    mousePress({200, 200});
    mouseMove({205, 203});  // under the threshold
    mouseMove({230, 200});
    mouseMove({900, 600});  // off the element: still its drag
    mouseRelease({900, 600});
    const kbtest::Journal expected = {"enter", "down", "begin", "drag", "exit", "drag", "up", "end"};
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(probe.lastPosition, Vec2(900, 600));
}

TEST_F(PointerEvents, EventSystemClickGoesThroughTheHitTest) {
    int clicks = 0, overlayClicks = 0;
    Button& button = makeButton("Play", {100, 100, 200, 80}, &clicks);
    makeImage("Label", button.transform(), {0, 0, 200, 80});
    // The label covers the whole button and is what the hit test finds, yet the click counts as
    // the button's because the label is its child.
    EXPECT_TRUE(events.click(button));
    EXPECT_EQ(clicks, 1);

    Button& overlay = makeButton("Overlay", {0, 0, 1280, 720}, &overlayClicks);
    // The result tells whether the given object got the click, not whether a click was made: here
    // it is false and the overlay has still been clicked.
    EXPECT_FALSE(events.click(button.gameObject()));  // the overlay in front takes it
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(overlayClicks, 1);

    // The overlay spans the whole canvas and would take every click that follows, so it has to go
    // first.
    overlay.gameObject().setActive(false);
    GameObject& rotated = makeImage("Rotated", canvas.transform(), {600, 300, 200, 40});
    auto& rotatedRect = *rotated.getComponent<RectTransform>();
    // With the pivot in the middle of the left edge, a quarter turn swings the 200 x 40 image up
    // around (600, 320). It then covers 580..620 x 320..520, so (600, 400) hits it and (700, 320)
    // hits nothing.
    rotatedRect.pivot = {0, 0.5f};
    rotatedRect.anchoredPosition = {600, 320};
    rotated.transform().setLocalEulerAngles({0, 0, 90});  // drawn standing up from (600, 320)
    int rotatedClicks = 0;
    rotated.addComponent<Button>().onClick.addListener([&] { ++rotatedClicks; });
    EXPECT_TRUE(events.click(rotated));
    EXPECT_EQ(rotatedClicks, 1);
    EXPECT_EQ(nameAt(600, 400), "Rotated");
    EXPECT_EQ(nameAt(700, 320), "");  // where it would lie unrotated

    LogCapture log;
    GameObject& loose = rt.createObject("Loose");
    EXPECT_FALSE(events.click(loose));
    EXPECT_TRUE(log.contains("not a UI element", LogLevel::Warning));
}

TEST_F(PointerEvents, PointerOverUiFollowsTheMouse) {
    makeImage("Panel", canvas.transform(), {0, 0, 300, 300});
    mouseMove({100, 100});
    EXPECT_TRUE(events.isPointerOverUI(0));
    mouseMove({800, 500});
    EXPECT_FALSE(events.isPointerOverUI(0));
    EXPECT_FALSE(events.isPointerOverUI(7));  // no such pointer
}

TEST_F(PointerEvents, TouchTapClicksOnceEvenThoughTheFingerAlsoMovesTheMouse) {
    int clicks = 0;
    makeButton("Go", {100, 100, 200, 80}, &clicks);
    input.beginTouch(3, {150, 120});
    frames(1);
    EXPECT_TRUE(events.isPointerOverUI(3));
    EXPECT_TRUE(events.isPointerOverUI(0));  // the first finger counts as pointer 0
    input.endTouch(3);
    // Two frames leave room for a second click from the mouse that follows the finger, so a count
    // of 1 shows that the tap was not taken twice.
    frames(2);
    EXPECT_EQ(clicks, 1);

    input.beginTouch(0, {150, 120});  // began and lifted between two frames
    input.endTouch(0);
    frames(2);
    EXPECT_EQ(clicks, 2);
}

TEST_F(PointerEvents, TypedTextGoesToTheFocusedFieldUntilEnterOrAClickElsewhere) {
    GameObject& go = makeImage("Name", canvas.transform(), {100, 100, 300, 50});
    auto& field = go.addComponent<InputField>();
    makeImage("Elsewhere", canvas.transform(), {600, 100, 100, 100});
    std::vector<std::string> ended;
    field.onEndEdit.addListener([&](const std::string& s) { ended.push_back(s); });

    // Text typed without a focused field is dropped, not kept for the next one to gain focus;
    // otherwise it would turn up in the text checked below.
    input.typeText("ignored");  // nothing focused yet
    frames(1);
    mousePress({150, 120});
    mouseRelease({150, 120});
    ASSERT_TRUE(field.isFocused());
    // The two escaped bytes are one accented letter in UTF-8. The two backspaces, one pressed and
    // one repeated, must remove that whole letter and then the b, leaving "Ker"; removing byte by
    // byte would leave "Kerb".
    input.typeText("Kerb\xC3\xA9");
    frames(1);
    input.pressKey(Key::Backspace);
    input.repeatKey(Key::Backspace);  // held down: auto-repeat
    frames(1);
    EXPECT_EQ(field.text(), "Ker");
    input.releaseKey(Key::Backspace);
    input.pressKey(Key::Enter);
    frames(1);
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ended, std::vector<std::string>{"Ker"});
    input.releaseKey(Key::Enter);
    // Enter has taken the focus away, so this text must not reach the field.
    input.typeText("zz");
    frames(1);
    EXPECT_EQ(field.text(), "Ker");

    events.click(field);
    ASSERT_TRUE(field.isFocused());
    // Losing focus to a click elsewhere also ends the edit, so the listener runs a second time
    // although the text has not changed.
    mousePress({650, 150});
    mouseRelease({650, 150});
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ended.size(), 2u);
}

TEST_F(PointerEvents, TheKeyboardMovesTheCaretAndCtrlVPastesTheClipboardWhenItArrives) {
    GameObject& go = makeImage("Name", canvas.transform(), {100, 100, 300, 50});
    auto& field = go.addComponent<InputField>();
    events.click(field);
    ASSERT_TRUE(field.isFocused());
    input.typeText("Kerbside");
    frames(1);
    // The press and the release each get a frame, so every tap is one separate key press. A key
    // pressed outside the lambda, such as Ctrl below, stays held throughout the tap.
    auto tap = [&](Key key) {
        input.pressKey(key);
        frames(1);
        input.releaseKey(key);
        frames(1);
    };
    // The caret stands after the eighth letter. Two steps left put it at 6, between "Kerbsi" and
    // "de", where the dash goes in.
    tap(Key::Left);
    tap(Key::Left);
    input.typeText("-");
    frames(1);
    EXPECT_EQ(field.text(), "Kerbsi-de");
    tap(Key::Home);
    tap(Key::Delete);
    EXPECT_EQ(field.text(), "erbsi-de");
    // Home and Delete left the caret at the start, so it has to return to the end for the pasted
    // text to be appended.
    tap(Key::End);

    auto& app = rt.get<Application>();
    input.pressKey(Key::LeftCtrl);
    tap(Key::V);
    input.releaseKey(Key::LeftCtrl);
    // Ctrl+V only raises a request, and taking it clears it, which is why the second call gives
    // false. The field changes once the text has been delivered and a frame has run.
    ASSERT_TRUE(app.takeClipboardRequest());  // the frontend's turn
    EXPECT_FALSE(app.takeClipboardRequest());
    // The line break arrives in the field as a space.
    app.deliverClipboardText(" Bus\nLines");
    frames(1);
    EXPECT_EQ(field.text(), "erbsi-de Bus Lines");
    frames(1);  // pasted once
    EXPECT_EQ(field.text(), "erbsi-de Bus Lines");
}

TEST_F(PointerEvents, OpenDropdownListPicksARowAndClosesOnAClickElsewhere) {
    GameObject& go = makeImage("Quality", canvas.transform(), {100, 500, 200, 40});
    auto& dd = go.addComponent<Dropdown>();
    dd.options = {"Low", "Medium", "High"};
    dd.itemHeight = 30;
    int behindClicks = 0;
    // The button covers y 380..440 and the open list's last row 410..440, so they overlap. It is
    // also made after the drop-down, so the list has to win over an element that is drawn later.
    makeButton("Behind", {100, 380, 200, 60}, &behindClicks);  // under the open list
    std::vector<int> chosen;
    dd.onValueChanged.addListener([&](int v) { chosen.push_back(v); });

    EXPECT_TRUE(events.click(dd));
    ASSERT_TRUE(dd.isExpanded());
    EXPECT_EQ(events.expandedDropdown(), &dd);
    UiRect row2 = dd.itemRect(2);  // rows below the drop-down: 470, 440, 410
    EXPECT_FLOAT_EQ(row2.y, 410.f);
    // The row's centre is at y = 425, inside the button as well; the pick must go to the list and
    // leave the button's count at 0.
    EXPECT_TRUE(events.clickAt(row2.center()));
    EXPECT_FALSE(dd.isExpanded());
    EXPECT_EQ(chosen, std::vector<int>{2});
    EXPECT_EQ(behindClicks, 0);

    events.click(dd);
    ASSERT_TRUE(dd.isExpanded());
    events.clickAt({1000, 100});  // elsewhere: closes only
    EXPECT_FALSE(dd.isExpanded());
    events.click(dd);
    // At y = 390 the point is below the list, which ends at 410, but inside the button. The first
    // click is used up by closing the list, and the same click repeated reaches the button.
    events.clickAt({200, 390});  // on the button behind, just below the list's last row
    EXPECT_FALSE(dd.isExpanded());
    EXPECT_EQ(behindClicks, 0);  // the press that closed the list did nothing else
    events.clickAt({200, 390});
    EXPECT_EQ(behindClicks, 1);
    EXPECT_EQ(chosen, std::vector<int>{2});
}

TEST_F(PointerEvents, DropdownListOpensUpwardsNearTheBottom) {
    GameObject& go = makeImage("Low", canvas.transform(), {100, 20, 200, 40});
    auto& dd = go.addComponent<Dropdown>();
    dd.options = {"a", "b"};
    dd.itemHeight = 30;
    // Two rows need 60 units and only 20 are free below, so the list fills 60..120 above the
    // drop-down. The first option is still the top row, at 90, with the second under it at 60.
    EXPECT_FLOAT_EQ(dd.itemRect(0).y, 90.f);  // 60 + 60 - 30
    EXPECT_FLOAT_EQ(dd.itemRect(1).y, 60.f);
}

// A recording of a run holds every injection in the order made, and a press
// at a point made from outside the frame; a press that a click's own handler
// makes is that click's doing and is not recorded again.
TEST_F(PointerEvents, ARecorderGetsEveryInjectionAndOuterClicksInOrder) {
    kb::InputRecorder recorder;
    input.setRecorder(&recorder);
    int clicks = 0, inner = 0;
    Button& button = makeButton("Go", {100, 100, 200, 80}, &clicks);
    makeButton("Inner", {600, 100, 100, 80}, &inner);
    // This click is made while the outer one is being handled. It reaches Inner, as the count of 1
    // shows, but must not appear in the recording, because replaying the outer click would make it
    // again.
    button.onClick.addListener([this] { events.clickAt({650, 140}); });
    input.pressKey(Key::W);
    input.setAxisOverride("Vertical", 0.5f);
    // The pair is a fraction of the button's rect: 100 + 0.25 * 200 = 150 and 100 + 0.5 * 80 =
    // 140, the point expected in the recording.
    EXPECT_TRUE(events.click(button.gameObject(), {0.25f, 0.5f}));
    input.typeText("hi");
    frames(1);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(inner, 1);
    using K = kb::InputEvent::Kind;
    const std::vector<kb::InputEvent> got = recorder.take();
    const std::vector<kb::InputEvent> want = {
        {K::KeyDown, static_cast<int>(Key::W), 0, 0, 0, 0, ""},
        {K::AxisOverride, 0, 0, 0.5f, 0, 0, "Vertical"},
        {K::Click, 0, 0, 150, 140, 0, ""},
        {K::Text, 0, 0, 0, 0, 0, "hi"},
    };
    EXPECT_EQ(got, want);
    // The recorder is local to this test while the input holds a bare pointer to it, so it is
    // detached before it goes out of scope. The key release after it checks that nothing more is
    // reported.
    input.setRecorder(nullptr);
    input.releaseKey(Key::W);
    EXPECT_TRUE(recorder.empty()) << "nothing is reported once the recorder is gone";
}
