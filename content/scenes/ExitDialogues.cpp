#include "content/scenes/ExitDialogues.h"

#include <string>

#include "app/ExitButtonGameplayHandler.h"
#include "app/ExitButtonMainMenuHandler.h"
#include "content/hud/MenuWidgets.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Widgets.h"

namespace content {

namespace {

template <class Handler>
kb::GameObject& buildDialogue(kb::Runtime& rt, const std::string& name, const std::string& question,
                              const std::string& detail) {
    using ui::Place;
    kb::GameObject& root = ui::canvas(rt, name, 100);
    auto& handler = root.addComponent<Handler>();
    kb::GameObject& box = ui::modal(rt, root.transform(), "Shade", {560, 300});
    kb::Transform& b = box.transform();
    ui::label(rt, b, "Question", Place::at(ui::kTop, {0, -30}, {520, 60}), question, 38).bold = true;
    ui::label(rt, b, "Detail", Place::at(ui::kTop, {0, -96}, {520, 50}), detail, 24, kb::Color(1, 1, 1, 0.75f));
    kb::Button& yes = ui::button(rt, b, "YesButton", Place::at(ui::kBottom, {-120, 36}, {200, 70}), "YES", ui::kMenuRed);
    kb::Button& no = ui::button(rt, b, "NoButton", Place::at(ui::kBottom, {120, 36}, {200, 70}), "NO", ui::kMenuGreen);
    ui::onClick(yes, handler, "ExitGameplayYesPressed");
    ui::onClick(no, handler, "ExitGameplayNoPressed");
    ui::navigable(root, 100);
    return root;
}

}  // namespace

void registerExitDialogues(kb::Runtime& rt) {
    rt.templates().add(std::string(kMainMenuExitDialogue), [](kb::Runtime& r) -> kb::GameObject& {
        return buildDialogue<kerbside::ExitButtonMainMenuHandler>(r, "MainMenuExitDialogue", "Leave Kerbside?",
                                                                  "Your progress is saved.");
    });
    rt.templates().add(std::string(kGameplayExitDialogue), [](kb::Runtime& r) -> kb::GameObject& {
        return buildDialogue<kerbside::ExitButtonGameplayHandler>(r, "GameplayExitDialogue", "Leave this level?",
                                                                  "The level's progress is lost.");
    });
}

}  // namespace content
