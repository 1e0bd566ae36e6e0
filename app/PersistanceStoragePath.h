#pragma once
// Keeps the persistent-data folder's path for inspection (nothing reads it).

#include <string>

#include "platform/core/Component.h"

namespace kerbside {

class PersistanceStoragePath : public kb::Component {
    KB_COMPONENT(PersistanceStoragePath)
public:
    std::string PPath;

protected:
    void onStart() override;
};

}  // namespace kerbside
