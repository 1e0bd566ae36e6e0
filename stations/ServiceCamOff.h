#pragma once
// A proximity switch on the service camera: while the worker is within 2 m
// of it, the service view goes off and the driving controls come back.

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace kerbside {

class GameplayController;

class ServiceCamOff : public kb::Component {
    KB_COMPONENT(ServiceCamOff)
public:
    kb::Handle<kb::GameObject> worker;
    kb::Handle<kb::GameObject> serviceCam;
    kb::Handle<GameplayController> gp;

protected:
    void onUpdate() override;
};

}  // namespace kerbside
