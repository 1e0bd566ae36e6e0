/*
 * Writes a card's own strings into its four labels once, at start, so later changes to the strings
 * do not reach the labels. An arrival "A" and destination "B" read "A : B".
 */
#include "world/TaskInfo.h"

#include "platform/ui/Text.h"

namespace kerbside {

namespace {

void showTaskInfo(const kb::Handle<kb::Text>& label, const std::string& text) {
    if (auto* t = label.get()) t->text = text;
}

}  // namespace

void TaskInfo::onStart() {
    showTaskInfo(TaskName, taskName);
    showTaskInfo(TaskDestination, arrivalName + " : " + destinationName);
    showTaskInfo(TaskReward, "Reward: " + taskReward);
    showTaskInfo(EstimatedTime, "Estimated Time: " + estimatedTime);
}

}  // namespace kerbside
