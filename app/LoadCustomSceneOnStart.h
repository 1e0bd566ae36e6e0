#pragma once
// The loading scene's animated driver: hands the stored target to the loader.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kerbside {

class ASyncSceneLoader;

class LoadCustomSceneOnStart : public kb::Component {
    KB_COMPONENT(LoadCustomSceneOnStart)
public:
    kb::Handle<ASyncSceneLoader> Loader;

protected:
    void onStart() override;
};

}  // namespace kerbside
