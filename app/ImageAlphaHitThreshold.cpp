/*
 * Sets the hit-test alpha threshold of the image on the same object to one half.
 */
#include "app/ImageAlphaHitThreshold.h"

#include "platform/core/GameObject.h"
#include "platform/ui/Image.h"

namespace kerbside {

void ImageAlphaHitThreshold::onStart() {
    theButton = gameObject().getComponent<kb::Image>();
    if (auto* image = theButton.get()) image->alphaHitTestMinimumThreshold = 0.5f;
}

}  // namespace kerbside
