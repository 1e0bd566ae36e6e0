/*
 * Runs a scene change in two halves that share the async handle. DemoSceneLoadAsync resets the
 * label and time scale, starts the black overlay fading out and launches the CompleteDemoLoading
 * sequence. The sequence fades the loading screen in, waits, starts the load and moves the bar
 * frame by frame. Meanwhile onUpdate writes the percentage, but only once async holds a load.
 */
#include "app/ASyncSceneLoader.h"

#include <cmath>

#include "app/CanvasFade.h"
#include "app/QENTGameplaySettings.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace kerbside {

const kb::OperationTable& ASyncSceneLoader::operations() const {
    static const auto table = kb::OperationTable::of<ASyncSceneLoader>({
        {"DemoSceneLoadAsync", &ASyncSceneLoader::DemoSceneLoadAsync},
    });
    return table;
}

// Truncates rather than rounds, so 0.999 gives "99" and "100" appears only when the load really
// reports 1.
std::string ASyncSceneLoader::percentText(float progress) {
    return std::to_string(static_cast<int>(std::trunc(progress * 100.f)));
}

void ASyncSceneLoader::DemoSceneLoadAsync(const std::string& sceneName) {
    if (auto* label = LoadingPercentage.get()) label->text = percentText(0.f);  // "0"
    if (auto* screen = LoadingScreen.get()) screen->gameObject().setActive(true);
    // The scene we came from may have been left paused or slowed.
    runtime().time().setTimeScale(1.0);
    if (auto* black = BlackGui.get()) black->FadeOut();
    startSequence("CompleteDemoLoading", CompleteDemoLoading(sceneName));
}

// Takes the name by value: the sequence outlives the call that started it, and a reference could
// dangle after the first wait.
kb::Sequence ASyncSceneLoader::CompleteDemoLoading(std::string sceneName) {
    if (auto* screen = LoadingScreen.get()) {
        if (auto* group = screen->gameObject().getComponent<kb::CanvasGroup>()) group->blocksRaycasts = true;
        screen->FadeIn();
    }
    // At CanvasFade's default speed of 1.5 a full fade takes about 0.67 seconds, so the screen is
    // opaque before loading begins.
    co_await kb::waitSeconds(1.0);

    async = runtime().loadSceneAsync(sceneName);
    if (async->failed()) {
        // An unknown or empty target would leave the player on this screen
        // for good: go to the main menu instead.
        const std::string menu = QENTGameplaySettings::getMAIN_MENU_NAME(runtime());
        kb::logError("Loading: no scene named \"" + sceneName + "\"; opening \"" + menu + "\" instead");
        async.reset();
        // The menu is not tried again when it is the very name that just failed; async then stays
        // empty and the sequence ends.
        if (!kb::equalsIgnoreCase(menu, sceneName)) async = runtime().loadSceneAsync(menu);
        if (!async || async->failed()) {
            async.reset();
            co_return;
        }
    }
    async->setAllowSceneActivation(true);
    for (;;) {
        if (async->isDone()) break;
        showProgress(async->progress());
        if (async->progress() >= 0.9f) break;  // the engine activates the scene by itself
        co_await kb::nextFrame();
    }
}

// The added 0.1 makes the bar full at 0.9, where the loop above stops: 0.45 shows as 0.55, 0.9 as
// 1.
void ASyncSceneLoader::showProgress(float progress) {
    if (auto* bar = LoadingScaleImage.get())
        if (auto* image = bar->getComponent<kb::Image>()) image->setFillAmount(progress + 0.1f);
    if (auto* mask = LoadingTextMaskImage.get()) {
        const kb::Vec3 s = mask->transform().localScale();
        mask->transform().setLocalScale({progress + 0.1f, s.y, s.z});
    }
}

void ASyncSceneLoader::onUpdate() {
    if (!async) return;
    if (auto* label = LoadingPercentage.get()) label->text = percentText(async->progress());
}

}  // namespace kerbside
