#pragma once
// The one object kept for the whole run: a second copy destroys itself, and
// Instance finds or makes it.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kerbside {

class PersistentSingleton : public kb::Component {
    KB_COMPONENT(PersistentSingleton)
public:
    /// The live instance; found among the loaded objects or made when there is none.
    static PersistentSingleton& Instance(kb::Runtime& runtime);

protected:
    void onCreate() override;

private:
    static inline kb::Handle<PersistentSingleton> instance;
};

}  // namespace kerbside
