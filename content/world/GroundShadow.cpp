#include "content/world/GroundShadow.h"

#include "platform/app/Application.h"
#include "platform/core/Runtime.h"

namespace content {

void GroundShadow::onUpdate() {
    if (runtime().get<kb::Application>().qualityVersion() != appliedVersion_) apply();
}

void GroundShadow::apply() {
    kb::MeshRenderer* r = shadow.get();
    if (!r) return;  // not wired yet: the first update applies it
    const auto& app = runtime().get<kb::Application>();
    appliedVersion_ = app.qualityVersion();
    r->setEnabled(drawnAt(app.qualityLevel()));
}

}  // namespace content
