#pragma once
// The start-up scene's loader: opens the first scene directly once the
// start-up animation has played.

#include <string>

#include "app/SceneNames.h"
#include "platform/core/Component.h"

namespace kerbside {

class QENTStartLoading : public kb::Component {
    KB_COMPONENT(QENTStartLoading)
public:
    std::string SceneToLoad{scenes::MainMenu};
    float AnimationTime = 1.f;  ///< seconds; the scene opens 0.2 s after

    void StartLoading();

    const kb::OperationTable& operations() const override;

protected:
    void onStart() override;
};

}  // namespace kerbside
