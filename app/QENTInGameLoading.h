#pragma once
// The loading scene's immediate driver: opens the stored target at once.

#include "platform/core/Component.h"

namespace kerbside {

class QENTInGameLoading : public kb::Component {
    KB_COMPONENT(QENTInGameLoading)

protected:
    void onStart() override;
};

}  // namespace kerbside
