#pragma once
// The gameplay scene booted headless on the practice level with the shipped
// buses, an in-memory store and the loading scene it leaves through.

#include <gtest/gtest.h>

#include "content/buses/BusCatalogue.h"
#include "content/buses/BusTemplates.h"
#include "content/scenes/GameplayScene.h"
#include "content/scenes/LoadingScene.h"
#include "level/GameplayController.h"
#include "platform/store/PreferenceStore.h"
#include "tests/support/RuntimeFixture.h"

namespace kbtest {

class GameplaySceneFixture : public RuntimeFixture {
protected:
    /// Registers the scene with the given levels (the practice level by default).
    void registerGameplay(content::LevelSource levels = content::buildPracticeLevels) {
        content::GameplaySceneOptions options;
        options.buses = content::registerBusTemplates(rt, content::shippedBuses());
        options.levels = std::move(levels);
        rt.scenes().add("Gameplay", [options](kb::Runtime& r) { content::buildGameplayScene(r, options); });
        rt.scenes().add("QENTInGameLoadingAnimated", content::buildLoadingScene);
    }
    /// Opens the gameplay scene and runs its first frame.
    kerbside::GameplayController& open() {
        if (!rt.scenes().canonicalName("Gameplay")) registerGameplay();
        rt.time().setTimeScale(1.0);  // as the result screens leave it
        rt.openScene("Gameplay");
        frames(1);
        auto* gc = rt.findObjectOfType<kerbside::GameplayController>();
        if (!gc) throw std::runtime_error("no gameplay controller");
        return *gc;
    }
    kb::PreferenceStore& store() { return rt.store(); }
};

}  // namespace kbtest
