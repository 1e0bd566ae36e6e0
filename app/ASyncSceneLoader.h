#pragma once
// The animated loader of the loading scene: fades the loading screen in, loads
// the target scene asynchronously, and shows its progress as a bar and a
// whole-number percentage.

#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"
#include "platform/core/Scene.h"
#include "platform/core/Sequence.h"

namespace kb {
class Text;
}

namespace kerbside {

class CanvasFade;

class ASyncSceneLoader : public kb::Component {
    KB_COMPONENT(ASyncSceneLoader)
public:
    kb::Handle<CanvasFade> BlackGui;                  ///< black overlay, faded out as loading begins
    kb::Handle<CanvasFade> LoadingScreen;             ///< loading screen (with a canvas group), faded in
    kb::Handle<kb::GameObject> LoadingScaleImage;     ///< optional progress bar (filled image)
    kb::Handle<kb::GameObject> LoadingTextMaskImage;  ///< optional, its x scale follows progress
    kb::Handle<kb::Text> LoadingPercentage;           ///< progress as a whole number, no percent sign
    std::shared_ptr<kb::AsyncSceneLoad> async;        ///< the running load, empty until it starts

    /// Starts the animated load of a scene.
    void DemoSceneLoadAsync(const std::string& sceneName);

    /// The percentage label's text for a load progress (truncated, no sign).
    static std::string percentText(float progress);

    const kb::OperationTable& operations() const override;

protected:
    void onUpdate() override;

private:
    kb::Sequence CompleteDemoLoading(std::string sceneName);
    void showProgress(float progress);
};

}  // namespace kerbside
