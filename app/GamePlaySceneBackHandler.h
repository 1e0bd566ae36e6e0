#pragma once
// The gameplay scene's back key: opens and closes the gameplay exit dialog.

#include "app/ExitDialogueHost.h"

namespace kerbside {

class GamePlaySceneBackHandler : public ExitDialogueHost {
    KB_COMPONENT(GamePlaySceneBackHandler)
};

}  // namespace kerbside
