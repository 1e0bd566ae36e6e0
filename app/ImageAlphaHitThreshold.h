#pragma once
// Lets clicks on the see-through parts of a button's picture pass through.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kb {
class Image;
}

namespace kerbside {

class ImageAlphaHitThreshold : public kb::Component {
    KB_COMPONENT(ImageAlphaHitThreshold)
public:
    kb::Handle<kb::Image> theButton;  ///< the image on this object

protected:
    void onStart() override;
};

}  // namespace kerbside
