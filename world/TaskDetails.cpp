/*
 * Fills a detail box from the chosen task card. The choice and the display are separate steps: the
 * index has to be recorded before the box is enabled, because the labels are written only at that
 * moment. A choice made while the box is open shows the next time it is enabled.
 */
#include "world/TaskDetails.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "world/TaskInfo.h"

namespace kerbside {

namespace {

void showTaskDetail(const kb::Handle<kb::Text>& label, const std::string& text) {
    if (auto* t = label.get()) t->text = text;
}

}  // namespace

const kb::OperationTable& TaskDetails::operations() const {
    static const auto table = kb::OperationTable::of<TaskDetails>({{"_SelectedTask", &TaskDetails::_SelectedTask}});
    return table;
}

void TaskDetails::_SelectedTask(int i) { SelectedTask = i; }

void TaskDetails::onEnable() {
    // The range is tested before the handle is read. On failure the labels and picture keep their
    // earlier content.
    if (SelectedTask < 0 || SelectedTask >= static_cast<int>(tasks.size()) || !tasks[SelectedTask]) {
        kb::logError("TaskDetails: no task card " + std::to_string(SelectedTask) + " of " + std::to_string(tasks.size()));
        return;
    }
    const TaskInfo& card = *tasks[SelectedTask];
    showTaskDetail(TripDistance, card.TripDistance);
    showTaskDetail(Weather, card.Weather);
    showTaskDetail(Reward, card.taskReward);
    showTaskDetail(NoOfTankers, card.NoOfTankers);
    showTaskDetail(SpeedLimit, card.SpeedLimit);
    if (auto* image = WeatherImg.get()) image->sprite = card.WeatherImage;
}

}  // namespace kerbside
