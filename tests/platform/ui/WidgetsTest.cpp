// Widget values: clamping, rounding, steps, events only on change, the rects
// and texts the widgets drive, and UTF-8 safe editing.

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Widgets.h"
#include "tests/platform/ui/UiFixture.h"

using namespace kb;

namespace {

/// Counts an event's calls and keeps the last value.
template <class T>
struct Spy {
    int calls = 0;
    T last{};
    void attach(Event<T>& e) {
        // The listener holds a pointer to this Spy, so the spy must stay in place and outlive
        // every call the event makes. Copying or moving an attached spy would leave the counts
        // going to the old object.
        e.addListener([this](T v) {
            ++calls;
            last = v;
        });
    }
};

}  // namespace

class Widgets : public kbtest::UiFixture {
protected:
    // Adds a child that carries nothing but a RectTransform. The tests hand it to a widget as its
    // fill or handle and read back the anchors the widget writes.
    RectTransform& childRect(GameObject& parent, const std::string& name) {
        return rt.createObject(name, &parent.transform()).addComponent<RectTransform>();
    }
};

// One press gets through, then three are refused for different reasons: the button's own flag, a
// CanvasGroup on its parent, and an inactive object. Each obstacle is lifted before the next is
// set up, so the final count of 1 covers each reason separately.
TEST_F(Widgets, ButtonPressIsIgnoredWhenNotInteractableOrInactive) {
    Canvas& canvas = makeCanvas();
    GameObject& panel = makeRect("Panel", canvas.transform(), {0, 0, 500, 500});
    GameObject& go = makeImage("Button", panel.transform(), {0, 0, 100, 40});
    auto& button = go.addComponent<Button>();
    int clicks = 0;
    button.onClick.addListener([&] { ++clicks; });

    button.press();
    EXPECT_EQ(clicks, 1);
    button.interactable = false;
    button.press();
    // Read with no frame run since the flag changed, so the state has to follow the flag directly.
    EXPECT_EQ(button.state(), SelectionState::Disabled);
    button.interactable = true;
    auto& group = panel.addComponent<CanvasGroup>();
    group.interactable = false;
    button.press();
    EXPECT_FALSE(button.isInteractable());
    group.interactable = true;
    go.setActive(false);
    button.press();
    EXPECT_EQ(clicks, 1);
}

// The toggle sits under Inner, which sits under Outer, and Outer's group forbids interaction.
// While Inner's group lets the walk go on, Outer's false wins; once it ignores its parents, only
// groups up to Inner count.
TEST_F(Widgets, CanvasGroupThatIgnoresParentsEndsTheInteractableWalk) {
    Canvas& canvas = makeCanvas();
    GameObject& outer = makeRect("Outer", canvas.transform(), {0, 0, 500, 500});
    outer.addComponent<CanvasGroup>().interactable = false;
    GameObject& inner = makeRect("Inner", outer.transform(), {0, 0, 100, 100});
    auto& innerGroup = inner.addComponent<CanvasGroup>();
    auto& toggle = makeImage("Toggle", inner.transform(), {0, 0, 10, 10}).addComponent<Toggle>();
    EXPECT_FALSE(toggle.isInteractable());
    innerGroup.ignoreParentGroups = true;
    EXPECT_TRUE(toggle.isInteractable());
}

TEST_F(Widgets, ToggleRaisesOnChangeOnlyAndShowsItsCheckMark) {
    Canvas& canvas = makeCanvas();
    GameObject& go = makeImage("Toggle", canvas.transform(), {0, 0, 40, 40});
    // The [0] turns the pointer from getComponent into a reference to the one Image. It would be
    // undefined for a null pointer, which cannot occur here because makeImage has just added the
    // component.
    auto& check = makeImage("Check", go.transform(), {0, 0, 40, 40}).template getComponent<Image>()[0];
    auto& toggle = go.addComponent<Toggle>();
    toggle.graphic = &check;
    Spy<bool> spy;
    spy.attach(toggle.onValueChanged);

    toggle.setIsOn(true);  // already on
    EXPECT_EQ(spy.calls, 0);
    toggle.setIsOn(false);
    EXPECT_EQ(spy.calls, 1);
    EXPECT_FALSE(spy.last);
    EXPECT_FALSE(check.enabled());
    // The second argument suppresses the event but not the visual update: the check mark comes
    // back while the call count stays at 1.
    toggle.setIsOn(true, false);
    EXPECT_EQ(spy.calls, 1);
    EXPECT_TRUE(check.enabled());
}

TEST_F(Widgets, SliderClampsRoundsAndNotifiesOnlyOnChange) {
    struct Case {
        float min, max;
        bool whole;
        float set, expected;
    };
    // For 9.7 in 0.5..9.5 with whole numbers, clamping gives 9.5 and plain rounding would then
    // give 10, outside the range, so 9 is expected. In 0.2..0.8 there is no integer to move to, so
    // 0.9 ends at 0.8.
    const Case cases[] = {
        {0, 1, false, 0.25f, 0.25f},  {0, 1, false, 2.f, 1.f},    {0, 1, false, -3.f, 0.f},
        {-80, 20, false, -100, -80},  {0, 10, true, 3.4f, 3.f},   {0, 10, true, 3.6f, 4.f},
        {0, 10, true, 12.f, 10.f},    {0.5f, 9.5f, true, 0.6f, 1.f},  // whole numbers stay inside the range
        {0.5f, 9.5f, true, 9.7f, 9.f},
        {0.2f, 0.8f, true, 0.9f, 0.8f},  // no whole number inside: the clamped value stands
    };
    GameObject& go = rt.createObject("Slider");
    auto& slider = go.addComponent<Slider>();
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.min) + ".." + std::to_string(c.max) + " set " + std::to_string(c.set));
        // One slider serves all the cases, so its range, mode and value carry over from the
        // previous row until they are overwritten here.
        slider.minValue = c.min;
        slider.maxValue = c.max;
        slider.wholeNumbers = c.whole;
        slider.setValue(c.min, false);  // start at an end away from the expected value
        // Guarantees that the set under test is a real change, otherwise no event would be due.
        // Setting -3 in 0..1 expects 0, which is also the minimum, so that case starts from 1
        // instead.
        if (slider.value() == c.expected) slider.setValue(c.max, false);
        Spy<float> spy;
        // The previous case's spy has gone out of scope but its listener is still registered on
        // this shared slider. Without the removal the next event would write through a dangling
        // pointer.
        slider.onValueChanged.removeAllListeners();
        spy.attach(slider.onValueChanged);
        slider.setValue(c.set);
        EXPECT_FLOAT_EQ(slider.value(), c.expected);
        EXPECT_EQ(spy.calls, 1);
        // Listeners receive the value after clamping and rounding, not the one asked for: setting
        // 2 in 0..1 reports 1.
        EXPECT_FLOAT_EQ(spy.last, c.expected);
        slider.setValue(c.set);  // same value again: no event
        EXPECT_EQ(spy.calls, 1);
    }
}

// A NaN differs even from itself, so a plain "has it changed" comparison would let it through.
// Both bad inputs must leave 0.4 in place, log a message and raise nothing; infinity is refused
// rather than clamped to the end of the range.
TEST_F(Widgets, SliderRejectsNonFiniteValuesAndSilentSetsStaySilent) {
    auto& slider = rt.createObject("Slider").addComponent<Slider>();
    Spy<float> spy;
    spy.attach(slider.onValueChanged);
    slider.setValue(0.4f, false);
    EXPECT_EQ(spy.calls, 0);
    // Created before the two bad calls so that it sees both messages.
    LogCapture log;
    slider.setValue(std::nanf(""));
    slider.setNormalizedValue(INFINITY);
    EXPECT_FLOAT_EQ(slider.value(), 0.4f);
    EXPECT_EQ(log.count("non-finite"), 2);
    EXPECT_EQ(spy.calls, 0);
}

// The fill stretches from the starting end to the value, while the handle has equal anchors along
// the axis and spans the full width across it. The reversed directions measure from the far end,
// so 0.25 becomes 1 - 0.25 = 0.75.
TEST_F(Widgets, SliderFillAndHandleAnchorsFollowTheNormalisedValue) {
    struct Case {
        SliderDirection dir;
        Vec2 fillMin, fillMax, handleMin, handleMax;
    };
    // Value 25 of 0..100.
    const Case cases[] = {
        {SliderDirection::LeftToRight, {0, 0}, {.25f, 1}, {.25f, 0}, {.25f, 1}},
        {SliderDirection::RightToLeft, {.75f, 0}, {1, 1}, {.75f, 0}, {.75f, 1}},
        {SliderDirection::BottomToTop, {0, 0}, {1, .25f}, {0, .25f}, {1, .25f}},
        {SliderDirection::TopToBottom, {0, .75f}, {1, 1}, {0, .75f}, {1, .75f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.dir));
        GameObject& go = rt.createObject("Slider");
        go.addComponent<RectTransform>();
        auto& slider = go.addComponent<Slider>();
        RectTransform& fill = childRect(go, "Fill");
        RectTransform& handle = childRect(go, "Handle");
        slider.fillRect = &fill;
        slider.handleRect = &handle;
        slider.direction = c.dir;
        slider.maxValue = 100;
        // Set last, because setValue clamps to the range in force at that moment and places the
        // rects for the current direction. The anchors are read below without running a frame.
        slider.setValue(25);
        EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.25f);
        EXPECT_EQ(fill.anchorMin, c.fillMin);
        EXPECT_EQ(fill.anchorMax, c.fillMax);
        EXPECT_EQ(handle.anchorMin, c.handleMin);
        EXPECT_EQ(handle.anchorMax, c.handleMax);
    }
}

// The handlers are called directly with a hand-made event, so no raycast or frame is involved. The
// track runs from x = 100 to 500: a pointer at 200 is (200 - 100) / 400 = 0.25 along it, which is
// 2.5 in a range up to 10.
TEST_F(Widgets, SliderFollowsThePointerAlongItsTrack) {
    Canvas& canvas = makeCanvas();
    GameObject& go = makeImage("Slider", canvas.transform(), {100, 100, 400, 20});
    auto& slider = go.addComponent<Slider>();
    slider.maxValue = 10;
    PointerEvent e;
    e.position = {200, 110};
    slider.onPointerDown(e);
    EXPECT_FLOAT_EQ(slider.value(), 2.5f);
    e.position = {900, 110};  // beyond the end
    slider.onDrag(e);
    EXPECT_FLOAT_EQ(slider.value(), 10.f);
    // Position 100 would give 0, so a value still at 10 shows that a drag is ignored once the
    // slider stops being interactable.
    slider.interactable = false;
    e.position = {100, 110};
    slider.onDrag(e);
    EXPECT_FLOAT_EQ(slider.value(), 10.f);
}

TEST_F(Widgets, ScrollbarClampsAndSnapsToSteps) {
    struct Case {
        int steps;
        float set, expected;
    };
    // N steps mean N - 1 equal intervals. With 3 steps the stops are 0, 0.5 and 1: 0.3 * 2 = 0.6
    // rounds to 1, giving 0.5. With 5 steps 0.6 * 4 = 2.4 rounds to 2, again 0.5. A single step
    // would have zero intervals to divide by.
    const Case cases[] = {
        {0, 0.37f, 0.37f}, {0, 1.5f, 1.f}, {0, -1.f, 0.f},
        {3, 0.3f, 0.5f},   {3, 0.2f, 0.f}, {3, 0.8f, 1.f}, {5, 0.6f, 0.5f},
        {1, 0.37f, 0.37f},  // one step is no stepping
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.steps) + " steps, set " + std::to_string(c.set));
        auto& bar = rt.createObject("Bar").addComponent<Scrollbar>();
        bar.numberOfSteps = c.steps;
        Spy<float> spy;
        spy.attach(bar.onValueChanged);
        bar.setValue(c.set);
        EXPECT_FLOAT_EQ(bar.value(), c.expected);
        // Where the result is 0, as for -1 or for 0.2 with 3 steps, the bar has not moved from its
        // initial value and must stay silent.
        EXPECT_EQ(spy.calls, c.expected == 0.f ? 0 : 1);  // starts at 0
    }
}

TEST_F(Widgets, ScrollbarHandleSpansItsSizeAtTheValue) {
    GameObject& go = rt.createObject("Lever");
    go.addComponent<RectTransform>();
    auto& bar = go.addComponent<Scrollbar>();
    RectTransform& handle = childRect(go, "Handle");
    bar.handleRect = &handle;
    bar.size = 0.2f;
    bar.setValue(0.5f);  // bottom to top by default: 0.4 .. 0.6
    EXPECT_NEAR(handle.anchorMin.y, 0.4f, 1e-6f);
    EXPECT_NEAR(handle.anchorMax.y, 0.6f, 1e-6f);
    EXPECT_EQ(handle.anchorMin.x, 0.f);
    EXPECT_EQ(handle.anchorMax.x, 1.f);
    bar.direction = SliderDirection::LeftToRight;
    bar.setValue(1.f);
    EXPECT_NEAR(handle.anchorMin.x, 0.8f, 1e-6f);
    EXPECT_NEAR(handle.anchorMax.x, 1.f, 1e-6f);
}

TEST_F(Widgets, ScrollbarHandleCentreFollowsThePointer) {
    Canvas& canvas = makeCanvas();
    GameObject& go = makeImage("Lever", canvas.transform(), {100, 100, 40, 300});
    auto& bar = go.addComponent<Scrollbar>();
    // The track covers y = 100 to 400 and the handle is 100 tall, so its centre can move between
    // 150 and 350. A pointer at 250 gives (250 - 150) / 200 = 0.5, and one at 120 falls below 150
    // and clamps to 0.
    bar.size = 1.f / 3.f;  // free travel: 200 units
    PointerEvent e;
    e.position = {120, 250};  // the middle
    bar.onPointerDown(e);
    EXPECT_NEAR(bar.value(), 0.5f, 1e-5f);
    e.position = {120, 120};  // below the handle's lowest centre
    bar.onDrag(e);
    EXPECT_FLOAT_EQ(bar.value(), 0.f);
}

class TextInput : public Widgets {
protected:
    // Builds a field with its label and hint as child objects and no canvas, since the tests call
    // the field's methods directly. A limit of 0 leaves the length uncapped.
    InputField& makeField(int limit = 0) {
        GameObject& go = rt.createObject("Field");
        auto& field = go.addComponent<InputField>();
        field.characterLimit = limit;
        field.textComponent = &rt.createObject("Text", &go.transform()).addComponent<Text>();
        field.placeholder = &rt.createObject("Hint", &go.transform()).addComponent<Text>("Enter name...");
        return field;
    }
};

TEST_F(TextInput, TypingAndBackspaceNeverSplitACharacter) {
    InputField& field = makeField();
    Spy<std::string> spy;
    spy.attach(field.onValueChanged);
    field.typeText("B\xC3\xA9");         // "Bé"
    field.typeText("\xE2\x82\xAC");      // "€"
    field.typeText("\xF0\x9F\x9A\x8C");  // bus emoji
    EXPECT_EQ(field.text(), "B\xC3\xA9\xE2\x82\xAC\xF0\x9F\x9A\x8C");
    // The caret counts characters: these four take 1 + 2 + 3 + 4 = 10 bytes. The event fires once
    // per typeText call, so "Bé" typed in one go counts once.
    EXPECT_EQ(field.caretPosition(), 4);
    EXPECT_EQ(spy.calls, 3);

    // Each backspace must drop one whole character, removing 4, 3, 2 and then 1 byte. The four
    // removals bring the event count from 3 to 7.
    const char* afterEach[] = {"B\xC3\xA9\xE2\x82\xAC", "B\xC3\xA9", "B", ""};
    for (const char* expected : afterEach) {
        field.backspace();
        EXPECT_EQ(field.text(), expected);
    }
    EXPECT_EQ(spy.calls, 7);
    field.backspace();  // empty: nothing changes, no event
    EXPECT_EQ(spy.calls, 7);
}

TEST_F(TextInput, TheCaretMovesByCharactersAndEditsHappenWhereItIs) {
    InputField& field = makeField();
    field.setText("B\xC3\xA9s");  // "Bés"
    EXPECT_EQ(field.caretPosition(), 3);
    // From 3 the caret goes to 1. Typing the emoji there moves it to 2, just after the new
    // character, which is why deleteForward then takes the é and backspace takes the emoji.
    field.moveCaret(-2);  // before the é
    field.typeText("\xF0\x9F\x9A\x8C");
    EXPECT_EQ(field.text(), "B\xF0\x9F\x9A\x8C\xC3\xA9s");
    EXPECT_EQ(field.caretPosition(), 2);
    field.deleteForward();  // the é
    EXPECT_EQ(field.text(), "B\xF0\x9F\x9A\x8Cs");
    field.backspace();  // the emoji, whole
    EXPECT_EQ(field.text(), "Bs");
    field.moveCaret(-10);  // kept inside the text
    EXPECT_EQ(field.caretPosition(), 0);
    field.backspace();  // nothing before the caret
    EXPECT_EQ(field.text(), "Bs");
    field.moveCaretToEnd();
    field.deleteForward();  // nothing after it
    EXPECT_EQ(field.text(), "Bs");
    field.moveCaret(10);
    EXPECT_EQ(field.caretPosition(), 2);
    // Pasting turns the line break and the tab into spaces, whereas typeText drops such characters
    // altogether. The caret is at the end, so the text is appended.
    field.paste("A\nB\tC");  // a pasted name stays on one line
    EXPECT_EQ(field.text(), "BsA B C");
}

TEST_F(TextInput, OddTypedTextIsCleanedBeforeItEntersTheField) {
    struct Case {
        const char* typed;
        const char* kept;
    };
    // C0 AF spends two bytes on a code point that fits in one, and ED A0 80 encodes U+D800, half
    // of a surrogate pair; UTF-8 allows neither. Only the bad bytes go, and valid text around them
    // is kept.
    const Case cases[] = {
        {"a\nb\tc\x01\x7F", "abc"},             // control characters
        {"x\xFFy", "xy"},                       // a stray byte
        {"\xC3", ""},                           // half a character
        {"\xC0\xAF", ""},                       // overlong encoding of '/'
        {"\xED\xA0\x80z", "z"},                 // a lone surrogate
        {"ok \xC2\x85!", "ok !"},               // a C1 control (next line)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kept);
        InputField& field = makeField();
        field.typeText(c.typed);
        EXPECT_EQ(field.text(), c.kept);
        // The same cleaning must apply when code sets the text, so each case runs through both
        // entry points.
        field.setText(c.typed);
        EXPECT_EQ(field.text(), c.kept);
    }
}

TEST_F(TextInput, CharacterLimitCountsCharactersNotBytes) {
    InputField& field = makeField(3);
    Spy<std::string> spy;
    spy.attach(field.onValueChanged);
    field.typeText("a\xF0\x9F\x9A\x8C");  // 2 characters, 5 bytes
    // Two of three places are taken, so the input is cut after its first character instead of
    // being refused whole. That partial insert still raises one event.
    field.typeText("\xC3\xA9xyz");        // only the "é" fits
    EXPECT_EQ(field.text(), "a\xF0\x9F\x9A\x8C\xC3\xA9");
    field.typeText("q");  // full: no change, no event
    EXPECT_EQ(spy.calls, 2);
    // Setting text obeys the limit too: four euro signs, 12 bytes, are cut to three, 9 bytes.
    field.setText("\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC");
    EXPECT_EQ(field.text(), "\xE2\x82\xAC\xE2\x82\xAC\xE2\x82\xAC");
}

TEST_F(TextInput, PlaceholderShowsOnlyWhileEmptyAndTheLabelFollows) {
    InputField& field = makeField();
    frames(1);
    EXPECT_TRUE(field.placeholder->enabled());
    // From here on no frame is run, so typeText and setText must update the label and the
    // placeholder themselves.
    field.typeText("Kerb");
    EXPECT_FALSE(field.placeholder->enabled());
    EXPECT_EQ(field.textComponent->text, "Kerb");
    field.setText("");
    EXPECT_TRUE(field.placeholder->enabled());
    EXPECT_EQ(field.textComponent->text, "");
}

// The end event marks the end of an editing session, not a change of text. The second session
// types nothing and still reports once when its object is switched off.
TEST_F(TextInput, EndEditOnDeactivateAndWhenTheFieldGoesAway) {
    InputField& field = makeField();
    Spy<std::string> ended;
    ended.attach(field.onEndEdit);
    field.deactivate();  // not editing: nothing to end
    EXPECT_EQ(ended.calls, 0);
    field.activate();
    EXPECT_TRUE(field.isFocused());
    EXPECT_EQ(events.focused(), &field);
    field.typeText("1234");
    field.deactivate();
    EXPECT_EQ(ended.calls, 1);
    EXPECT_EQ(ended.last, "1234");
    EXPECT_EQ(events.focused(), nullptr);

    field.activate();
    field.gameObject().setActive(false);  // what was typed is still reported
    EXPECT_EQ(ended.calls, 2);
    EXPECT_FALSE(field.isFocused());
}

// The event system holds a single focused field, so activating b has to close a's session first,
// with exactly one end event even though nothing was typed.
TEST_F(TextInput, FocusingOneFieldEndsTheOther) {
    InputField& a = makeField();
    InputField& b = makeField();
    Spy<std::string> endedA;
    endedA.attach(a.onEndEdit);
    a.activate();
    b.activate();
    EXPECT_FALSE(a.isFocused());
    EXPECT_TRUE(b.isFocused());
    EXPECT_EQ(endedA.calls, 1);
    EXPECT_EQ(events.focused(), &b);
}

TEST_F(Widgets, DropdownClampsIntoItsOptionsAndTheCaptionFollows) {
    GameObject& go = rt.createObject("Quality");
    auto& dd = go.addComponent<Dropdown>();
    auto& caption = rt.createObject("Label", &go.transform()).addComponent<Text>();
    dd.captionText = &caption;
    dd.options = {"Low", "Medium", "High"};
    Spy<int> spy;
    spy.attach(dd.onValueChanged);

    struct Case {
        int set, expected;
    };
    // The order matters: the values go 1, 2, 0, 2, each different from the one before, so all four
    // sets raise an event. 7 clamps to the last index and -4 to the first.
    const Case cases[] = {{1, 1}, {7, 2}, {-4, 0}, {2, 2}};
    for (const auto& c : cases) {
        dd.setValue(c.set);
        EXPECT_EQ(dd.value(), c.expected);
        EXPECT_EQ(caption.text, dd.options[static_cast<size_t>(c.expected)]);
    }
    EXPECT_EQ(spy.calls, 4);
    dd.setValue(2);
    EXPECT_EQ(spy.calls, 4);

    dd.options = {"Only"};  // replaced by code: the choice is brought back inside
    // Options are a plain field, so assigning them notifies nobody; the dropdown notices on its
    // next frame and moves index 2 back to 0.
    frames(1);
    EXPECT_EQ(dd.value(), 0);
    EXPECT_EQ(caption.text, "Only");
}

// With an empty list there is no valid index, so the value stays 0 without an event, show() does
// not open the list, the old caption is cleared and itemAt answers -1 for no item.
TEST_F(Widgets, DropdownWithoutOptionsIsSafe) {
    GameObject& go = rt.createObject("Empty");
    auto& dd = go.addComponent<Dropdown>();
    auto& caption = rt.createObject("Label", &go.transform()).addComponent<Text>("stale");
    dd.captionText = &caption;
    Spy<int> spy;
    spy.attach(dd.onValueChanged);
    dd.setValue(3);
    dd.show();
    frames(1);
    EXPECT_EQ(dd.value(), 0);
    EXPECT_FALSE(dd.isExpanded());
    EXPECT_EQ(caption.text, "");
    EXPECT_EQ(dd.itemAt({0, 0}), -1);
    EXPECT_EQ(spy.calls, 0);
}
