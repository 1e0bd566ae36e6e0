#include "world/TaskInfo.h"

#include "platform/ui/Text.h"

namespace kerbside {

namespace {

void show(const kb::Handle<kb::Text>& label, const std::string& text) {
    if (auto* t = label.get()) t->text = text;
}

}  // namespace

void TaskInfo::onStart() {
    show(TaskName, taskName);
    show(TaskDestination, arrivalName + " : " + destinationName);
    show(TaskReward, "Reward: " + taskReward);
    show(EstimatedTime, "Estimated Time: " + estimatedTime);
}

}  // namespace kerbside
