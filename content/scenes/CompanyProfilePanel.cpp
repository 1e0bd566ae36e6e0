/*
 * Builds the company part of the main menu: a small header on the menu, a profile panel with
 * figures and a driver roster, and an editor for the names and pictures. One CompanyInfo component
 * ties them together, as the builders create widgets, store them in its fields and bind button
 * presses to its methods by name. The roster has its own component, which receives the hire
 * presses. Both panels are built inactive, and the objects that show them are handed to
 * CompanyInfo. The sprite lists on CompanyInfo must be filled before the editor is built, because
 * its pickers make one button per sprite.
 */
#include "content/scenes/CompanyProfilePanel.h"

#include <string>

#include "app/SoundController.h"
#include "content/hud/MenuWidgets.h"
#include "content/hud/ProfileArt.h"
#include "menus/MainMenuSceneHandler.h"
#include "menus/ManageDriverList.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Widgets.h"

namespace content {

namespace {

using kerbside::CompanyInfo;
using ui::Place;

// White at 70 percent opacity, for captions and secondary text that should stand back from the
// names and values.
const kb::Color kSoft(1, 1, 1, 0.7f);

/// A one-line label that cuts an over-long name with "…" instead of overflowing.
kb::Text& nameLabel(kb::Runtime& rt, kb::Transform& parent, const std::string& name, const Place& place, int size,
                    kb::TextAnchor align = kb::TextAnchor::MiddleLeft) {
    kb::Text& t = ui::label(rt, parent, name, place, "", size);
    t.wrap = false;
    t.ellipsis = true;
    t.alignment = align;
    return t;
}

/// A picture the player can press.
kb::Button& pictureButton(kb::Runtime& rt, kb::Transform& parent, const std::string& name, const Place& place,
                          const kb::SpritePtr& sprite, kb::Image** imageOut = nullptr) {
    // The panel must come with an Image component, because the pointer is used below without a
    // check. Callers that need to change the picture later pass imageOut; the others leave it null
    // and get only the button.
    kb::GameObject& go = ui::panel(rt, parent, name, place, kb::Color::white());
    auto* image = go.getComponent<kb::Image>();
    image->sprite = sprite;
    auto& button = go.addComponent<kb::Button>();
    button.targetGraphic = image;
    if (imageOut) *imageOut = image;
    return button;
}

// Builds a text input from a panel with two labels laid over each other: the typed text and a
// fainter hint. Both are inset by 14 on the left and are 28 narrower than the field, so a 540 wide
// field gives 512 of text with an even margin. The place must therefore carry an explicit size
// wider than 28.
kb::InputField& textField(kb::Runtime& rt, kb::Transform& parent, const std::string& name, const Place& place,
                          const std::string& hint) {
    kb::GameObject& go = ui::panel(rt, parent, name, place, kb::Color::rgb8(235, 238, 245));
    auto& field = go.addComponent<kb::InputField>();
    field.targetGraphic = go.getComponent<kb::Image>();
    // This limits the stored text, not what fits on screen; a name wider than the field is cut by
    // the label's ellipsis.
    field.characterLimit = 10000;
    kb::Text& text = nameLabel(rt, go.transform(), "Text", Place::at(ui::kLeft, {14, 0}, {place.size.x - 28, place.size.y}), 28);
    text.color = kb::Color::rgb8(20, 24, 32);
    kb::Text& placeholder = ui::label(rt, go.transform(), "Placeholder", Place::at(ui::kLeft, {14, 0}, {place.size.x - 28, place.size.y}),
                                      hint, 26, kb::Color(0.1f, 0.12f, 0.16f, 0.45f));
    placeholder.alignment = kb::TextAnchor::MiddleLeft;
    placeholder.wrap = false;
    placeholder.ellipsis = true;
    field.textComponent = text;
    field.placeholder = placeholder;
    return field;
}

// Builds the strip in the menu's top left corner with logo, avatar, both names and the button that
// opens the profile. The pictures start without a sprite and the names start empty; their handles
// go to the fields ending in InMM, apart from the similar fields that the profile panel fills.
void header(kb::Runtime& rt, kb::Transform& menu, CompanyInfo& info) {
    kb::GameObject& box = ui::panel(rt, menu, "CompanyHeader", Place::at(ui::kTopLeft, {20, -20}, {430, 100}), kb::Color(0, 0, 0, 0.5f));
    kb::Transform& b = box.transform();
    kb::Image* logo = nullptr;
    kb::Image* avatar = nullptr;
    // Presses are bound by method name as a string, so the compiler cannot catch a mismatch;
    // renaming a CompanyInfo method means changing the string here too.
    ui::onClick(pictureButton(rt, b, "HeaderLogo", Place::at(ui::kLeft, {12, 0}, {76, 76}), nullptr, &logo), info,
                "MM_LogoSelectionButtonPressed");
    ui::onClick(pictureButton(rt, b, "HeaderAvatar", Place::at(ui::kLeft, {96, 0}, {76, 76}), nullptr, &avatar), info,
                "MM_AvatarSelectionButtonPressed");
    info.LogoImageInMM = *logo;
    info.DriverAvatarInMM = *avatar;
    info.CompanyNameInMM = nameLabel(rt, b, "HeaderCompanyName", Place::at(ui::kTopLeft, {184, -10}, {236, 40}), 28);
    info.CompanyNameInMM->bold = true;
    // Narrower than the company name above it, which leaves the lower right corner to the PROFILE
    // button.
    info.OwnerNameInMM = nameLabel(rt, b, "HeaderOwnerName", Place::at(ui::kTopLeft, {184, -50}, {150, 36}), 22);
    info.OwnerNameInMM->color = kSoft;
    kb::Button& open = ui::button(rt, b, "CompanyProfileButton", Place::at(ui::kBottomRight, {-8, 8}, {90, 36}), "PROFILE", ui::kMenuBlue);
    // The caption is reached as the button's first child and shrunk to suit a button only 90 wide.
    // If there is no child, or it has no Text, the button simply keeps its default size of
    // lettering.
    if (kb::Transform* caption = open.transform().children().empty() ? nullptr : open.transform().children().front())
        if (auto* t = caption->gameObject().getComponent<kb::Text>()) t->fontSize = 18;
    ui::onClick(open, info, "CompanyProfilePressed");
}

// Builds the profile panel: identity on the left, three figures along the bottom and the driver
// roster on the right. The widgets that change are stored in info or in the roster, while plain
// captions are not kept.
void profilePanel(kb::Runtime& rt, kb::Transform& c, CompanyInfo& info) {
    kb::GameObject* shade = nullptr;
    kb::GameObject& box = ui::modal(rt, c, "CompanyProfile", {1120, 620}, &shade);
    kb::Transform& b = box.transform();
    ui::label(rt, b, "Title", Place::at(ui::kTop, {0, -16}, {900, 56}), "YOUR COMPANY", 42, ui::kMenuGold).bold = true;
    kb::GameObject& logo = ui::picture(rt, b, "CompanyLogo", Place::at(ui::kTopLeft, {40, -90}, {120, 120}), nullptr);
    kb::GameObject& avatar = ui::picture(rt, b, "DriverAvatar", Place::at(ui::kTopLeft, {40, -230}, {120, 120}), nullptr);
    info.CompanyLogo = *logo.getComponent<kb::Image>();
    info.DriverAvatar = *avatar.getComponent<kb::Image>();
    info.CompanyName = nameLabel(rt, b, "CompanyName", Place::at(ui::kTopLeft, {180, -110}, {330, 50}), 34);
    info.CompanyName->bold = true;
    info.OwnerName = nameLabel(rt, b, "OwnerName", Place::at(ui::kTopLeft, {180, -260}, {330, 44}), 28);
    ui::label(rt, b, "CompanyCaption", Place::at(ui::kTopLeft, {180, -150}, {330, 30}), "Company", 20, kSoft).alignment = kb::TextAnchor::MiddleLeft;
    ui::label(rt, b, "OwnerCaption", Place::at(ui::kTopLeft, {180, -296}, {330, 30}), "Owner", 20, kSoft).alignment = kb::TextAnchor::MiddleLeft;

    // The figures.
    const struct {
        const char* name;
        const char* caption;
        // A pointer to member lets each table row name the CompanyInfo handle it fills, so one
        // loop can build the cells and still store each value label in its own field.
        kb::Handle<kb::Text> CompanyInfo::*field;
    } figures[] = {
        {"TotalVehicles", "Fleet value (coins)", &CompanyInfo::TotalVehicles},
        {"TotalLevels", "Levels completed", &CompanyInfo::TotalLevels},
        {"TotalIncome", "Coins in the bank", &CompanyInfo::TotalIncome},
    };
    // The count must match the rows in the table above. Cells are 150 wide and start 160 apart, at
    // 40, 200 and 360, which leaves gaps of 10.
    for (int i = 0; i < 3; ++i) {
        const float x = 40.f + i * 160.f;
        kb::GameObject& cell = ui::panel(rt, b, std::string(figures[i].name) + "Cell", Place::at(ui::kBottomLeft, {x, 110}, {150, 110}),
                                         kb::Color(1, 1, 1, 0.06f));
        kb::Text& value = ui::label(rt, cell.transform(), figures[i].name, Place::at(ui::kTop, {0, -10}, {140, 50}), "0", 34, ui::kMenuGold);
        value.bold = true;
        info.*(figures[i].field) = value;
        ui::label(rt, cell.transform(), "Caption", Place::at(ui::kBottom, {0, 8}, {140, 44}), figures[i].caption, 18, kSoft);
    }

    // The roster: available drivers on the left, the hired ones on the right.
    auto& roster = box.addComponent<kerbside::ManageDriverList>();
    ui::label(rt, b, "DriversCaption", Place::at(ui::kTopRight, {-300, -90}, {240, 34}), "Drivers", 26, kSoft);
    ui::label(rt, b, "HiredCaption", Place::at(ui::kTopRight, {-40, -90}, {240, 34}), "Hired", 26, kSoft);
    // Both lists stretch over the whole box, so rows inside them can use the same top right
    // coordinates as the captions and anchors placed directly in the box.
    kb::GameObject& available = ui::rect(rt, b, "DriverContent", Place::stretch());
    kb::GameObject& hired = ui::rect(rt, b, "HiredContent", Place::stretch());
    roster.driverContent = available;
    roster.hiredContent = hired;
    // The two anchors mark the first row of each column and have a row's size. The left one
    // matches the place computed for driver 0 below, so moving a column means changing both.
    roster.rectDrivers = ui::rect(rt, b, "DriversAnchor", Place::at(ui::kTopRight, {-300, -134}, {240, 52}));
    roster.rect = ui::rect(rt, b, "HiredAnchor", Place::at(ui::kTopRight, {-40, -134}, {240, 52}));
    const char* names[] = {"Ana", "Bogdan", "Chiara", "Dev", "Eun-ji"};
    const auto avatars = art::driverAvatars();
    // Each driver gets two rows, one to hire from and one for the hired list. The index is the
    // link between them: it is the argument of Hire and the position in both drivers and
    // tmpDrivers, so the two vectors must be filled in the same order.
    for (int i = 0; i < 5; ++i) {
        const Place place = Place::at(ui::kTopRight, {-300, -134.f - i * kerbside::ManageDriverList::kEntryStep}, {240, 52});
        kb::GameObject& entry = ui::panel(rt, available.transform(), std::string("Driver") + names[i], place, kb::Color(1, 1, 1, 0.08f));
        // The remainder reuses pictures when there are fewer than five: with four, driver 4 gets
        // picture 0. At least one picture is required, since a remainder by zero is undefined.
        ui::picture(rt, entry.transform(), "Avatar", Place::at(ui::kLeft, {4, 0}, {44, 44}), avatars[static_cast<size_t>(i) % avatars.size()]);
        ui::label(rt, entry.transform(), "Name", Place::at(ui::kLeft, {56, 0}, {100, 44}), names[i], 22).alignment = kb::TextAnchor::MiddleLeft;
        kb::Button& hire = ui::button(rt, entry.transform(), "HireButton", Place::at(ui::kRight, {-6, 0}, {76, 40}), "HIRE", ui::kMenuGreen);
        ui::onClick(hire, roster, "Hire", kb::Arg(i));
        roster.drivers.push_back(entry);
        // The hired row is created at the same place as its counterpart in the left column, not in
        // the right one, and is switched off below. It has no button, so its name label can be
        // wider, 170 instead of 100.
        kb::GameObject& copy = ui::panel(rt, hired.transform(), std::string("Hired") + names[i], place, kb::Color(0.2f, 0.6f, 0.3f, 0.25f));
        ui::picture(rt, copy.transform(), "Avatar", Place::at(ui::kLeft, {4, 0}, {44, 44}), avatars[static_cast<size_t>(i) % avatars.size()]);
        ui::label(rt, copy.transform(), "Name", Place::at(ui::kLeft, {56, 0}, {170, 44}), names[i], 22).alignment = kb::TextAnchor::MiddleLeft;
        copy.setActive(false);
        roster.tmpDrivers.push_back(copy);
    }

    ui::onClick(ui::button(rt, b, "EditButton", Place::at(ui::kBottomRight, {-200, 24}, {160, 60}), "EDIT", ui::kMenuBlue), info,
                "EditButtonPressed");
    ui::onClick(ui::button(rt, b, "CloseProfileButton", Place::at(ui::kBottomRight, {-24, 24}, {160, 60}), "CLOSE", ui::kMenuGrey),
                info, "closeCompanyScreen");
    ui::navigable(*shade, 4);
    shade->setActive(false);
    // The stored handle is the shade that was just switched off, not the inner box, so showing the
    // profile means activating this object.
    info.Profile = *shade;
}

/// A row of pictures to pick from, with a choose button; picking previews, choosing stores.
kb::GameObject& picker(kb::Runtime& rt, kb::Transform& parent, const std::string& name, const std::string& title,
                       const std::vector<kb::SpritePtr>& pictures, CompanyInfo& info, const char* select, const char* choose) {
    kb::GameObject& box = ui::panel(rt, parent, name, Place::at(ui::kRight, {-30, 10}, {480, 330}), kb::Color(1, 1, 1, 0.06f));
    kb::Transform& b = box.transform();
    ui::label(rt, b, "Title", Place::at(ui::kTop, {0, -10}, {440, 40}), title, 28, ui::kMenuGold);
    // The index passed to the select method is the position in the given vector, so that vector's
    // order must stay as it was when the buttons were made. Buttons are 96 wide and 108 apart: the
    // fourth starts at 354 and ends at 450 within the 480 wide box, while a fifth would end at
    // 558, outside it.
    for (size_t i = 0; i < pictures.size(); ++i) {
        const float x = 30.f + static_cast<float>(i) * 108.f;
        ui::onClick(pictureButton(rt, b, name + std::to_string(i), Place::at(ui::kTopLeft, {x, -70}, {96, 96}), pictures[i]), info,
                    select, kb::Arg(static_cast<int>(i)));
    }
    ui::onClick(ui::button(rt, b, "ChooseButton", Place::at(ui::kBottom, {0, 20}, {200, 60}), "CHOOSE", ui::kMenuGreen), info, choose);
    // Starts hidden; the caller keeps the returned object so that the picker can be shown on
    // demand.
    box.setActive(false);
    return box;
}

// Builds the editor: name fields and picture previews on the left, a picker on the right, and a
// message box for missing names. The editing area spans 30 to 590 of the 1120 wide box and a
// picker spans 610 to 1090, so the two fit side by side.
void editor(kb::Runtime& rt, kb::Transform& c, CompanyInfo& info) {
    kb::GameObject* shade = nullptr;
    kb::GameObject& box = ui::modal(rt, c, "CompanyEditor", {1120, 560}, &shade);
    kb::Transform& b = box.transform();
    ui::label(rt, b, "Title", Place::at(ui::kTop, {0, -16}, {900, 56}), "SET UP YOUR COMPANY", 40, ui::kMenuGold).bold = true;

    kb::GameObject& main = ui::rect(rt, b, "MainEditingInfo", Place::at(ui::kLeft, {30, 0}, {560, 400}));
    kb::Transform& m = main.transform();
    auto caption = [&](const char* name, float y, const char* text) {
        ui::label(rt, m, name, Place::at(ui::kTopLeft, {0, y}, {400, 30}), text, 22, kSoft).alignment = kb::TextAnchor::MiddleLeft;
    };
    caption("CompanyNameCaption", -10, "Company name");
    kb::InputField& company = textField(rt, m, "CompanyNameField", Place::at(ui::kTopLeft, {0, -44}, {540, 60}), "Type your company's name");
    caption("OwnerNameCaption", -120, "Your name");
    kb::InputField& owner = textField(rt, m, "OwnerNameField", Place::at(ui::kTopLeft, {0, -154}, {540, 60}), "Type your name");
    // The listeners outlive this function, so they hold a handle and check it on each call; if the
    // component is gone, the event does nothing. They drop the string they receive and call
    // methods without arguments, so the typed text has to be read from the fields stored below.
    const kb::Handle<CompanyInfo> self(info);
    company.onEndEdit.addListener([self](const std::string&) {
        if (auto* i = self.get()) i->OnEndEditString_CompanyName();
    });
    owner.onEndEdit.addListener([self](const std::string&) {
        if (auto* i = self.get()) i->OnEndEditString_DriverName();
    });
    // Mind the similar names: companyName is this input field, while CompanyName is the label in
    // the profile panel. DriverName is the input for the owner's name and has nothing to do with
    // the roster's drivers.
    info.companyName = company;
    info.DriverName = owner;
    caption("PicturesCaption", -232, "Logo and avatar (press to change)");
    kb::Image* logo = nullptr;
    kb::Image* avatar = nullptr;
    ui::onClick(pictureButton(rt, m, "LogoPreview", Place::at(ui::kTopLeft, {0, -268}, {110, 110}), nullptr, &logo), info,
                "LogoSelectionButtonPressed");
    ui::onClick(pictureButton(rt, m, "AvatarPreview", Place::at(ui::kTopLeft, {130, -268}, {110, 110}), nullptr, &avatar), info,
                "AvatarSelectionButtonPressed");
    info.Logo = *logo;
    info.Avatar = *avatar;
    info.MainEditingInfo = main;

    // Both pickers occupy the same place, so only one should be active at a time. They differ in
    // the sprite list and in the pair of method names they call.
    info.LogoSelection = picker(rt, b, "LogoSelection", "Choose a logo", info.Logo_Sprites, info, "SelectLogo", "ChooseLogo");
    info.AvatarSelection = picker(rt, b, "AvatarSelection", "Choose an avatar", info.Avatar_Sprites, info, "SelectAvatar", "ChooseAvatar");

    ui::onClick(ui::button(rt, b, "DoneButton", Place::at(ui::kBottomRight, {-24, 24}, {200, 64}), "DONE", ui::kMenuGreen), info, "Close");

    // Closing with a name missing keeps the editor open with this message.
    kb::GameObject& dialog = ui::panel(rt, b, "MissingNameDialog", Place::stretch(), kb::Color(0, 0, 0, 0.7f));
    kb::GameObject& note = ui::panel(rt, dialog.transform(), "Box", Place::at(ui::kCentre, {0, 0}, {620, 240}), ui::kMenuPanel);
    ui::label(rt, note.transform(), "Text", Place::at(ui::kTop, {0, -30}, {560, 110}),
              "Your company needs a name, and so do you.\nType both, then press DONE.", 28);
    kb::Button& ok = ui::button(rt, note.transform(), "OkButton", Place::at(ui::kBottom, {0, 24}, {180, 60}), "OK", ui::kMenuBlue);
    // OK hides just the message and leaves the editor and the typed names as they are. The handle
    // makes a late press harmless once the dialog has been destroyed.
    ok.onClick.addListener([d = kb::Handle<kb::GameObject>(dialog)] {
        if (auto* go = d.get()) go->setActive(false);
    });
    dialog.setActive(false);
    info.Dialog = dialog;

    ui::navigable(*shade, 5);
    shade->setActive(false);
    // As with the profile, the shade is the object to activate when the editor should appear.
    info.EditScreen = *shade;
}

}  // namespace

// Creates the CompanyInfo component, fills in what it works with, then builds the three parts. The
// header hangs under the menu, but the profile and the editor hang under the canvas, so neither
// depends on the menu object being active.
void buildCompanyProfile(kb::Runtime& rt, kb::Transform& canvas, kb::Transform& menu, kerbside::MainMenuSceneHandler& handler,
                         kerbside::SoundController& sounds, const std::vector<kerbside::FleetBus>& fleet) {
    kb::GameObject& holder = rt.createObject("CompanyInfo", &canvas);
    auto& info = holder.addComponent<CompanyInfo>();
    info.sound = sounds;
    info.MMSH = handler;
    info.vc = fleet;
    // Must come before the editor is built: the pickers walk these lists once, and an empty list
    // would leave a picker with no pictures to press.
    info.Logo_Sprites = art::companyLogos();
    info.Avatar_Sprites = art::driverAvatars();
    header(rt, menu, info);
    profilePanel(rt, canvas, info);
    editor(rt, canvas, info);
    // Has to follow profilePanel, which sets info.Profile; any earlier and the handler would
    // receive a handle not yet set.
    handler.CompanyProfile = info.Profile;
}

}  // namespace content
