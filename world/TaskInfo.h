#pragma once
// One card of the task panel: fills its labels from the card's strings when it
// starts, and holds the details the detail box shows for it.

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"
#include "platform/render/Texture.h"

namespace kb {
class Text;
}

namespace kerbside {

class TaskInfo : public kb::Component {
    KB_COMPONENT(TaskInfo)
public:
    kb::Handle<kb::Text> TaskName;
    kb::Handle<kb::Text> TaskDestination;
    kb::Handle<kb::Text> TaskReward;
    kb::Handle<kb::Text> EstimatedTime;
    std::string taskName;
    std::string arrivalName;
    std::string destinationName;
    std::string taskReward;
    std::string estimatedTime;
    std::string NoOfTankers;
    std::string TripDistance;
    std::string Weather;
    kb::SpritePtr WeatherImage;
    std::string SpeedLimit;

protected:
    void onStart() override;
};

}  // namespace kerbside
