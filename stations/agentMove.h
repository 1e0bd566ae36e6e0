#pragma once
// The service-station worker: once the bay has parked the bus, walks from
// its start to the bus's wheel at 1 m/s, works until its animator is in
// "Working On Device", waits 5 s, walks back, and on arriving ends the
// service: the service camera goes off, the driving controls come back and
// the flat tyre's drag is gone (0.05).

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace kerbside {

class GameplayController;

class agentMove : public kb::Component {
    KB_COMPONENT(agentMove)
public:
    static constexpr const char* kWorkingState = "Working On Device";
    static constexpr float kServicedDrag = 0.05f;

    kb::Handle<kb::GameObject> Player;       ///< tagged "Wheel": where the worker works
    kb::Handle<kb::GameObject> camResetPos;  ///< the service camera's starting pose
    int MoveSpeed = 4;                       ///< nothing reads it (the walk is 1 m/s)
    int MaxDist = 2;                         ///< nothing reads it (the return ends within 2 m)
    int MinDist = 1;                         ///< nothing reads it (work starts within 1 m)
    kb::Handle<kb::GameObject> StartPos;
    kb::Handle<kb::GameObject> returnPos;
    kb::Handle<GameplayController> gp;
    kb::Handle<kb::GameObject> camService;   ///< the service bay's camera
    bool going = true;                       ///< on the way to the wheel or working
    kb::Handle<kb::GameObject> trans;        ///< the worker itself

    /// The service camera and the worker back on their starting poses.
    void Reset();
    /// The walk back after the work, a timed sequence.
    void ParkingOff();

    const kb::OperationTable& operations() const override;

protected:
    void onCreate() override;
    void onStart() override;
    void onUpdate() override;

private:
    kb::Sequence walkBack();
    void stepToward(const kb::Vec3& target, float dt);
    void setAnim(bool walk, bool work);
    void endService();
};

}  // namespace kerbside
