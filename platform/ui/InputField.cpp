#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Utf8.h"
#include "platform/ui/Widgets.h"

namespace kb {

void InputField::setText(const std::string& t, bool notify) {
    std::string clean = utf8::sanitize(t);
    if (characterLimit > 0) clean = std::string(utf8::prefix(clean, characterLimit));
    if (clean == text_) return;
    text_ = std::move(clean);
    syncTexts();
    if (notify) onValueChanged.invoke(text_);
}

void InputField::activate() {
    if (focused_ || !isActiveAndEnabled() || !isInteractable()) return;
    focused_ = true;
    runtime().get<EventSystem>().setFocus(this);
}

void InputField::deactivate() {
    if (!focused_) return;
    focused_ = false;
    EventSystem& events = runtime().get<EventSystem>();
    if (events.focused() == this) events.setFocus(nullptr);
    onEndEdit.invoke(text_);
}

void InputField::typeText(const std::string& typed) {
    if (!isInteractable()) return;
    std::string clean = utf8::sanitize(typed);
    if (clean.empty()) return;
    if (characterLimit > 0) {
        int room = characterLimit - utf8::length(text_);
        if (room <= 0) return;
        clean = std::string(utf8::prefix(clean, room));
    }
    text_ += clean;
    syncTexts();
    onValueChanged.invoke(text_);
}

void InputField::backspace() {
    if (!isInteractable() || text_.empty()) return;
    text_.erase(utf8::lastCodePointStart(text_));
    syncTexts();
    onValueChanged.invoke(text_);
}

int InputField::caretPosition() const { return utf8::length(text_); }

void InputField::onDisable() {
    Selectable::onDisable();
    deactivate();  // what was typed is kept and reported, not lost
}

void InputField::syncTexts() {
    if (Text* shown = textComponent.get()) shown->text = text_;
    if (Text* hint = placeholder.get()) hint->setEnabled(text_.empty());
}

}  // namespace kb
