#pragma once
// The two exit-dialog templates the back keys create: each is its own canvas
// on top of the scene, with Yes and No.

#include <string_view>

namespace kb {
class Runtime;
}

namespace content {

inline constexpr std::string_view kMainMenuExitDialogue = "MainMenuExitDialogue";
inline constexpr std::string_view kGameplayExitDialogue = "GameplayExitDialogue";

/// Registers both templates.
void registerExitDialogues(kb::Runtime& rt);

}  // namespace content
