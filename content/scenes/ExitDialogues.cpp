/*
 * Registers the two exit dialogs, both laid out by one function template and differing in handler
 * type and wording. The buttons reach their handler through operation names given as text. The
 * main-menu dialog also gets a DialogCover listing the menu dialogs that exist when it is built;
 * the gameplay one has none.
 */
#include "content/scenes/ExitDialogues.h"

#include <string>

#include "app/ExitButtonGameplayHandler.h"
#include "app/ExitButtonMainMenuHandler.h"
#include "content/hud/DialogCover.h"
#include "content/hud/MenuWidgets.h"
#include "menus/CompanyInfo.h"
#include "menus/DailyRewardDialogueHandler.h"
#include "menus/MainMenuButtons.h"
#include "menus/MainMenuSceneHandler.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Widgets.h"

namespace content {

namespace {

// Handler must be a component offering both operations named below. They are passed as strings, so
// renaming one in a handler class also means changing it here.
template <class Handler>
kb::GameObject& buildDialogue(kb::Runtime& rt, const std::string& name, const std::string& question,
                              const std::string& detail) {
    using ui::Place;
    // The order of 100 is well above the 20 given to the daily-reward canvas, so the question
    // comes out on top.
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

/// The back key asks to quit from anywhere in the menu; while it asks, the
/// menu's other dialogs (the profile editor, the daily reward, settings, the
/// rating prompt) step aside instead of showing under it, and come back after.
void coverMenuDialogs(kb::Runtime& rt, kb::GameObject& exitDialog) {
    // The list is filled once, while the exit dialog is being built, so a dialog created
    // afterwards is not covered. Each lookup may find nothing, and that entry is then left out.
    auto& cover = exitDialog.addComponent<DialogCover>();
    if (auto* info = rt.findObjectOfType<kerbside::CompanyInfo>()) {
        cover.Covered.push_back(info->EditScreen);
        cover.Covered.push_back(info->Profile);
    }
    // The handler is a component of the reward dialog's canvas, so this covers the entire dialog,
    // shade included.
    if (auto* reward = rt.findObjectOfType<kerbside::DailyRewardDialogueHandler>()) cover.Covered.emplace_back(reward->gameObject());
    if (auto* menu = rt.findObjectOfType<kerbside::MainMenuSceneHandler>()) cover.Covered.push_back(menu->SettingsDialog);
    // Found by object name rather than by component, so the prompt must keep the name in that
    // constant.
    if (kb::GameObject* rate = rt.find(kerbside::MainMenuButtons::kRateUsDialogueName)) cover.Covered.emplace_back(*rate);
}

}  // namespace

// The string_view constants are turned into std::string keys. The object names inside the builders
// repeat the same text and should change together with them.
void registerExitDialogues(kb::Runtime& rt) {
    rt.templates().add(std::string(kMainMenuExitDialogue), [](kb::Runtime& r) -> kb::GameObject& {
        kb::GameObject& dialog = buildDialogue<kerbside::ExitButtonMainMenuHandler>(r, "MainMenuExitDialogue", "Leave Kerbside?",
                                                                                    "Your progress is saved.");
        coverMenuDialogs(r, dialog);
        return dialog;
    });
    rt.templates().add(std::string(kGameplayExitDialogue), [](kb::Runtime& r) -> kb::GameObject& {
        return buildDialogue<kerbside::ExitButtonGameplayHandler>(r, "GameplayExitDialogue", "Leave this level?",
                                                                  "The level's progress is lost.");
    });
}

}  // namespace content
