/*
 * Keeps the text of an input field and its caret while the player types, pastes and deletes. The
 * text is UTF-8 bytes but the caret counts characters, so edits turn it into a byte offset through
 * caretByte() first. After a change the shown texts are synced before listeners hear of it. Typing
 * and deleting need an interactable field, while setText() works on any.
 */
#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Utf8.h"
#include "platform/ui/Widgets.h"

namespace kb {

void InputField::setText(const std::string& t, bool notify) {
    std::string clean = utf8::sanitize(t);
    if (characterLimit > 0) clean = std::string(utf8::prefix(clean, characterLimit));
    // Setting the same text again leaves the caret where it is and notifies nobody.
    if (clean == text_) return;
    text_ = std::move(clean);
    caret_ = utf8::length(text_);
    syncTexts();
    if (notify) onValueChanged.invoke(text_);
}

void InputField::activate() {
    if (focused_ || !isActiveAndEnabled() || !isInteractable()) return;
    // Set before the call, so an activate() made from inside setFocus() returns at once.
    focused_ = true;
    runtime().get<EventSystem>().setFocus(this);
}

void InputField::deactivate() {
    if (!focused_) return;
    focused_ = false;
    EventSystem& events = runtime().get<EventSystem>();
    // Another field may hold the focus by now, and clearing it then would take it from that field.
    if (events.focused() == this) events.setFocus(nullptr);
    onEndEdit.invoke(text_);
}

void InputField::typeText(const std::string& typed) {
    if (!isInteractable()) return;
    std::string clean = utf8::sanitize(typed);
    if (clean.empty()) return;
    if (characterLimit > 0) {
        // With a limit of 10 and 8 characters present, typing 5 more keeps the first 2.
        int room = characterLimit - utf8::length(text_);
        if (room <= 0) return;
        clean = std::string(utf8::prefix(clean, room));
    }
    text_.insert(caretByte(), clean);
    caret_ += utf8::length(clean);
    syncTexts();
    onValueChanged.invoke(text_);
}

// Characters are replaced one for one, so a "\r\n" pair becomes two spaces.
void InputField::paste(const std::string& pasted) {
    std::string oneLine = pasted;
    for (char& c : oneLine)
        if (c == '\n' || c == '\r' || c == '\t') c = ' ';
    typeText(oneLine);
}

size_t InputField::caretByte() const { return utf8::prefix(text_, caret_).size(); }

void InputField::backspace() {
    if (!isInteractable() || caret_ == 0) return;
    const size_t end = caretByte();
    // With the caret after the "é" of "né", end is 3 and start is 1, so both bytes of the
    // character go.
    const size_t start = utf8::lastCodePointStart(std::string_view(text_).substr(0, end));
    text_.erase(start, end - start);
    --caret_;
    syncTexts();
    onValueChanged.invoke(text_);
}

void InputField::deleteForward() {
    if (!isInteractable() || caret_ >= utf8::length(text_)) return;
    const size_t start = caretByte();
    const size_t end = utf8::prefix(text_, caret_ + 1).size();
    text_.erase(start, end - start);
    // The caret stays put, as the character removed lay after it.
    syncTexts();
    onValueChanged.invoke(text_);
}

void InputField::moveCaret(int characters) {
    caret_ = std::clamp(caret_ + characters, 0, utf8::length(text_));
}

void InputField::moveCaretToEnd() { caret_ = utf8::length(text_); }

void InputField::onDisable() {
    Selectable::onDisable();
    deactivate();  // what was typed is kept and reported, not lost
}

void InputField::syncTexts() {
    if (Text* shown = textComponent.get()) shown->text = text_;
    if (Text* hint = placeholder.get()) hint->setEnabled(text_.empty());
}

}  // namespace kb
