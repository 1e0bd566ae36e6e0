#pragma once
// The detail box of the task panel. Choosing a card only records its index;
// the box shows that card's details each time it becomes active.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

namespace kb {
class Image;
class Text;
}  // namespace kb

namespace kerbside {

class TaskInfo;

class TaskDetails : public kb::Component {
    KB_COMPONENT(TaskDetails)
public:
    std::vector<kb::Handle<TaskInfo>> tasks;
    int SelectedTask = 0;  ///< index into tasks
    kb::Handle<kb::Text> TripDistance;
    kb::Handle<kb::Text> Weather;
    kb::Handle<kb::Text> Reward;
    kb::Handle<kb::Text> NoOfTankers;
    kb::Handle<kb::Text> SpeedLimit;
    kb::Handle<kb::Image> WeatherImg;

    /// Bound to the task cards with their index.
    void _SelectedTask(int i);

    const kb::OperationTable& operations() const override;

protected:
    void onEnable() override;
};

}  // namespace kerbside
