#include "platform/app/LaunchClock.h"

#include <time.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>

namespace kb {

double secondsSinceLaunch() {
    // /proc/self/stat: the command (in parentheses, may hold spaces) is field 2;
    // the start time is field 22, in clock ticks since boot.
    std::ifstream file("/proc/self/stat");
    std::string line;
    if (!std::getline(file, line)) return -1;
    const auto close = line.rfind(')');
    if (close == std::string::npos) return -1;
    std::istringstream fields(line.substr(close + 1));
    std::string field;
    for (int i = 3; i <= 22; ++i)
        if (!(fields >> field)) return -1;
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    timespec now{};
    if (ticksPerSecond <= 0 || clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
    try {
        const double started = static_cast<double>(std::stoull(field)) / static_cast<double>(ticksPerSecond);
        const double seconds = static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9 - started;
        return seconds >= 0 ? seconds : -1;
    } catch (const std::exception&) {
        return -1;
    }
}

}  // namespace kb
