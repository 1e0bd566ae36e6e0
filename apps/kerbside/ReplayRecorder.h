#pragma once
// Records a run of a runtime into a replay file as it goes: the store's rows,
// the seed and the clock at the start, then for every frame what was injected
// into the input before it (and the commands of the session that are no
// input), its real delta, the screen size when it changed and the state
// digest after it. Each level that ends also leaves a closed copy of the run
// so far in the replay folder, for the result screens' "Watch replay".

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "apps/kerbside/ReplayFile.h"
#include "apps/kerbside/RunObserver.h"
#include "platform/core/FrameListener.h"
#include "platform/input/InputRecorder.h"

namespace kb {
class Runtime;
}

namespace kerbside::replay {

/// A replay larger than this stops recording (closed where it stands).
constexpr uint64_t kMaxReplayBytes = 32ull << 20;

class ReplayRecorder : public kb::FrameListener {
public:
    explicit ReplayRecorder(kb::Runtime& runtime) : runtime_(runtime) {}
    ~ReplayRecorder() override;

    /// Starts writing `file`; false with error when it cannot be written.
    bool start(const std::filesystem::path& file, uint64_t contentId, std::string& error);
    bool recording() const { return writer_.isOpen(); }
    /// A session command (no input): noted in order with the inputs.
    void command(Command command);
    /// Closes the file with how the run ended.
    void finish(const std::string& result);
    /// How the run ended, once finished (what a replay of it must end with).
    const std::optional<Ending>& ended() const { return ended_; }
    const std::filesystem::path& file() const { return writer_.file(); }
    RunObserver& observer() { return observer_; }
    /// Where each ended level's copy goes (empty: no copies).
    std::filesystem::path levelCopyFolder;
    /// Told the file of each level copy written.
    std::function<void(int level, const std::filesystem::path&)> onLevelCopy;
    /// The writer, for the crash handler.
    ReplayWriter& writer() { return writer_; }

    void frameBegins(double realDelta) override;
    void frameEnded() override;

private:
    Ending ending(const std::string& result);
    void copyLevel(int level);

    kb::Runtime& runtime_;
    ReplayWriter writer_;
    kb::InputRecorder input_;
    RunObserver observer_;
    std::vector<Action> pending_;
    Frame frame_;
    std::pair<int32_t, int32_t> screen_{0, 0};
    std::string lastOutcome_;
    std::optional<Ending> ended_;
};

}  // namespace kerbside::replay
