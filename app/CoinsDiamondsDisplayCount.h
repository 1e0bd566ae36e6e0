#pragma once
// Shows the coin and diamond balances every frame, each in its own optional text.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kb {
class Text;
}

namespace kerbside {

class CoinsDiamondsDisplayCount : public kb::Component {
    KB_COMPONENT(CoinsDiamondsDisplayCount)
public:
    kb::Handle<kb::Text> CoinsCountDisplay;     ///< optional
    kb::Handle<kb::Text> DiamondsCountDisplay;  ///< optional

protected:
    void onUpdate() override;
};

}  // namespace kerbside
