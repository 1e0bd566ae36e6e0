#pragma once
// The coin read-out of a scene: shows the stored coin balance every frame and
// adds coins on request.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace kb {
class Text;
}

namespace kerbside {

class CoinsController : public kb::Component {
    KB_COMPONENT(CoinsController)
public:
    kb::Handle<kb::Text> CoinsText;                 ///< shows "TotalCoins"
    kb::Handle<kb::Text> CoinsAdd_Text;             ///< unused
    kb::Handle<kb::GameObject> CoinsIncrementAnim;  ///< hidden when the read-out starts
    int TotalCoins = 0;                             ///< balance read at creation, then kept by Add_Coins

    /// Adds value to the stored coin balance, held at the int range.
    void Add_Coins(int value);

    const kb::OperationTable& operations() const override;

protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;
};

}  // namespace kerbside
