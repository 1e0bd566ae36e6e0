#pragma once
// Knocks on the bus: the first collision after a quiet spell costs 10 comfort
// points (re-armed 1.5 s after each contact ends), and a touch of the ground
// beside the road ("GroundCollider") turns the face angry and fails the level
// 1.2 s later. Only the bus body's colliders report here; the wheels are rays.

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kerbside {

class GameplayController;
class InfoDisplay;

class VehicleCollisionDetection : public kb::Component {
    KB_COMPONENT(VehicleCollisionDetection)
public:
    static constexpr int kKnockCost = 10;
    static constexpr double kRearmDelay = 1.5;
    static constexpr double kGameOverDelay = 1.2;

    kb::Handle<GameplayController> gpController;  ///< found when it is created
    kb::Handle<InfoDisplay> info;                 ///< found when it starts
    bool collided = true;                         ///< armed: the next collision costs points

    /// Fails the level through the gameplay controller.
    void GameOver();
    /// Re-arms the knock penalty.
    void SetCollider();

    const kb::OperationTable& operations() const override;

protected:
    void onCreate() override;
    void onStart() override;
    void onCollisionEnter(const kb::Collision& collision) override;
    void onCollisionExit(const kb::Collision& collision) override;
};

}  // namespace kerbside
