#pragma once
// The interactive widgets: button, toggle, slider, scrollbar, input field and
// drop-down. Each raises its events on a change made by the player or by code
// (setters with notify = false change the value silently).

#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Handle.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace kb {

class Button : public Selectable {
    KB_COMPONENT(Button)
public:
    Event<> onClick;
    /// Clicks the button as the player would (nothing when not interactable).
    void press();
    void onPointerClick(const PointerEvent&) override { press(); }
};

class Toggle : public Selectable {
    KB_COMPONENT(Toggle)
public:
    Handle<Graphic> graphic;  ///< shown while on (the check mark)
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on, bool notify = true);
    void onPointerClick(const PointerEvent&) override {
        if (isInteractable()) setIsOn(!isOn_);
    }

protected:
    void onEnable() override { syncGraphic(); }

private:
    void syncGraphic();
    bool isOn_ = true;
};

/// Which way a slider or scrollbar grows.
enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

class Slider : public Selectable {
    KB_COMPONENT(Slider)
public:
    float minValue = 0.f;
    float maxValue = 1.f;
    bool wholeNumbers = false;
    SliderDirection direction = SliderDirection::LeftToRight;
    Handle<RectTransform> fillRect;    ///< stretched to the value
    Handle<RectTransform> handleRect;  ///< moved to the value
    Event<float> onValueChanged;

    float value() const { return value_; }
    /// Sets the value clamped to min..max (rounded with wholeNumbers).
    void setValue(float v, bool notify = true);
    /// The value as 0..1 of the range.
    float normalizedValue() const;
    void setNormalizedValue(float t, bool notify = true);

    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;

protected:
    void onEnable() override;

private:
    void setFromPointer(const PointerEvent& e);
    void syncRects();
    float value_ = 0.f;
};

class Scrollbar : public Selectable {
    KB_COMPONENT(Scrollbar)
public:
    SliderDirection direction = SliderDirection::BottomToTop;
    float size = 0.2f;         ///< handle length as a fraction of the track
    int numberOfSteps = 0;     ///< 0: continuous; n > 1: snaps to n positions
    Handle<RectTransform> handleRect;
    Event<float> onValueChanged;

    float value() const { return value_; }
    /// Sets the value clamped to 0..1 (snapped to the steps).
    void setValue(float v, bool notify = true);

    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;

protected:
    void onEnable() override;

private:
    void setFromPointer(const PointerEvent& e);
    void syncHandle();
    float value_ = 0.f;
};

class InputField : public Selectable {
    KB_COMPONENT(InputField)
public:
    Handle<Text> textComponent;  ///< shows the text
    Handle<Text> placeholder;    ///< shown while the text is empty
    int characterLimit = 0;      ///< 0: no limit (counted in characters, not bytes)
    Event<std::string> onValueChanged;
    Event<std::string> onEndEdit;

    const std::string& text() const { return text_; }
    /// Sets the text (cut to the limit, invalid UTF-8 dropped).
    void setText(const std::string& t, bool notify = true);
    bool isFocused() const { return focused_; }
    /// Focuses for typing (the event system routes typed text here).
    void activate();
    /// Ends editing and raises onEndEdit.
    void deactivate();
    /// Typed text (UTF-8) inserted at the caret.
    void typeText(const std::string& utf8);
    /// Pasted text inserted at the caret; line breaks and tabs become spaces.
    void paste(const std::string& utf8);
    /// Removes the character before the caret.
    void backspace();
    /// Removes the character after the caret.
    void deleteForward();
    /// Moves the caret by whole characters, kept inside the text.
    void moveCaret(int characters);
    void moveCaretToStart() { caret_ = 0; }
    void moveCaretToEnd();
    /// Caret position in characters (0: before the first).
    int caretPosition() const { return caret_; }

    void onPointerClick(const PointerEvent&) override { activate(); }

protected:
    void onEnable() override { syncTexts(); }
    void onLateUpdate() override { syncTexts(); }
    void onDisable() override;

private:
    void syncTexts();
    size_t caretByte() const;
    std::string text_;
    int caret_ = 0;
    bool focused_ = false;
};

class Dropdown : public Selectable {
    KB_COMPONENT(Dropdown)
public:
    std::vector<std::string> options;
    Handle<Text> captionText;  ///< shows the chosen option
    Event<int> onValueChanged;

    float itemHeight = 40.f;  ///< height of one row of the open list, canvas units

    int value() const { return value_; }
    /// Chooses an option, clamped into the list (nothing when it is empty).
    void setValue(int index, bool notify = true);
    /// The chosen option's text ("" when there are no options).
    std::string caption() const;
    bool isExpanded() const { return expanded_; }
    /// Opens the list (only when interactable and there is something to choose).
    void show();
    void hide() { expanded_ = false; }
    /// Picks an option from the open list as the player would, and closes it.
    void choose(int index);
    /// Rect of row i of the open list in canvas units: below the drop-down,
    /// or above it when the list would leave the canvas at the bottom.
    UiRect itemRect(int index) const;
    /// The row of the open list under a canvas point, or -1.
    int itemAt(Vec2 canvasPoint) const;

    void onPointerClick(const PointerEvent&) override {
        if (expanded_) hide();
        else show();
    }

protected:
    void onLateUpdate() override;
    void onDisable() override {
        Selectable::onDisable();
        expanded_ = false;
    }

private:
    void syncCaption();
    int value_ = 0;
    bool expanded_ = false;
};

}  // namespace kb
