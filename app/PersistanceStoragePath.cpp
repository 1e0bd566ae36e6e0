/*
 * Copies the application's data folder path into PPath as text at start.
 */
#include "app/PersistanceStoragePath.h"

#include "platform/app/Application.h"
#include "platform/core/Runtime.h"

namespace kerbside {

void PersistanceStoragePath::onStart() { PPath = runtime().get<kb::Application>().dataFolder().string(); }

}  // namespace kerbside
