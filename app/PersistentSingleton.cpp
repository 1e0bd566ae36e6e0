/*
 * Keeps one instance per runtime through a static handle that onCreate and Instance share.
 * onCreate claims the handle or destroys its own object; Instance tries the handle, then a search,
 * and creates an object last.
 */
#include "app/PersistentSingleton.h"

#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace kerbside {

void PersistentSingleton::onCreate() {
    // A handle from another runtime (tests make many) is not this run's instance.
    if (auto* live = instance.get(); live && &live->runtime() == &runtime() && live != this) {
        // The whole object goes, not just this component, and the early return leaves the handle
        // on the first instance.
        runtime().destroy(gameObject());
        return;
    }
    kb::logInfo("This Will Get Called One Time Only, No Matter What Happens");
    instance = *this;
    // Kept objects must be roots.
    if (transform().parent()) transform().setParent(nullptr);
    runtime().dontDestroyOnLoad(gameObject());
}

PersistentSingleton& PersistentSingleton::Instance(kb::Runtime& runtime) {
    if (auto* live = instance.get(); live && &live->runtime() == &runtime) return *live;
    if (auto* found = runtime.findObjectOfType<PersistentSingleton>()) {
        instance = *found;
        return *found;
    }
    kb::GameObject& go = runtime.createObject(std::string(kTypeName));
    auto& made = go.addComponent<PersistentSingleton>();
    instance = made;
    return made;
}

}  // namespace kerbside
