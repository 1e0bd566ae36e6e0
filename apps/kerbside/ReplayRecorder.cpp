/*
 * Turns a running game into a stream of replay chunks. start() writes the header and attaches the
 * recorder to the runtime and its input; from then on frameBegins() gathers what was done since
 * the last frame, and frameEnded() adds the digest and writes the result. Between frames, input_
 * and pending_ hold the actions that no frame has taken yet. finish() closes the file and
 * detaches.
 */
#include "apps/kerbside/ReplayRecorder.h"

#include <fstream>
#include <iterator>

#include "app/PreferenceKeys.h"
#include "apps/kerbside/ReplayLibrary.h"
#include "autoplay/RunDigest.h"
#include "platform/app/Application.h"
#include "platform/app/LocalClock.h"
#include "platform/app/Screen.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/store/PreferenceStore.h"

namespace kerbside::replay {

// Each slot is cleared only while it still points here, so a recorder that has since taken over
// keeps its place.
ReplayRecorder::~ReplayRecorder() {
    if (runtime_.frameListener() == this) runtime_.setFrameListener(nullptr);
    if (auto* input = runtime_.tryGet<kb::Input>(); input && input->recorder() == &input_) input->setRecorder(nullptr);
}

// Belongs before the first frame of the run: a replay starts from the header's values and knows
// nothing of frames played earlier.
bool ReplayRecorder::start(const std::filesystem::path& file, uint64_t contentId, std::string& error) {
    Header h;
    h.gameVersion = std::string(kb::Application::version());
    h.contentId = contentId;
    h.seed = runtime_.random().seed();
    h.clock = runtime_.get<kb::LocalClock>().now();
    const kb::Screen& screen = runtime_.get<kb::Screen>();
    h.screenWidth = screen.width;
    h.screenHeight = screen.height;
    screen_ = {screen.width, screen.height};
    h.store = runtime_.store().rows();
    // Nothing is attached until the file is open, so a failed start leaves the runtime unobserved.
    if (!writer_.open(file, h, error)) return false;
    runtime_.get<kb::Input>().setRecorder(&input_);
    runtime_.setFrameListener(this);
    observer_.onLevelOpened = [this](int level) { writer_.writeLevelMark(level); };
    return true;
}

void ReplayRecorder::command(Command c) {
    // Inputs made before the command are taken out first to keep the order. For key, command, key,
    // pending_ gets the first key and the command here, and frameBegins() appends the second key.
    for (kb::InputEvent& e : input_.take()) pending_.push_back(Action{false, std::move(e), {}});
    pending_.push_back(Action{true, {}, std::move(c)});
}

void ReplayRecorder::frameBegins(double realDelta) {
    frame_ = Frame{};
    frame_.actions = std::move(pending_);
    // A moved-from vector is only promised to be valid, not empty; clear() makes sure no action is
    // recorded twice.
    pending_.clear();
    for (kb::InputEvent& e : input_.take()) frame_.actions.push_back(Action{false, std::move(e), {}});
    frame_.delta = realDelta;
    const kb::Screen& screen = runtime_.get<kb::Screen>();
    if (std::make_pair(screen.width, screen.height) != screen_) {
        screen_ = {screen.width, screen.height};
        frame_.screen = screen_;
    }
}

void ReplayRecorder::frameEnded() {
    // The digest must be in the frame before it is written, and the frame must be written before
    // copyLevel(), so that the copy includes the frame that ended the level.
    frame_.state = observer_.afterFrame(runtime_);
    if (!writer_.isOpen()) return;
    writer_.writeFrame(frame_);
    // An outcome that stays the same over many frames is copied once, when it first appears.
    if (observer_.outcome() != lastOutcome_) {
        lastOutcome_ = observer_.outcome();
        if (!lastOutcome_.empty()) copyLevel(observer_.level());
    }
    // Tested after the write, so the file can pass the 32 MiB limit by its last chunks.
    if (writer_.size() > kMaxReplayBytes) {
        kb::logWarning("replay " + writer_.file().string() + " reached its size limit; recording stopped");
        finish("recording stopped at the size limit");
    }
}

Ending ReplayRecorder::ending(const std::string& result) {
    Ending e;
    e.result = result;
    e.stages = observer_.stages();
    e.coins = runtime_.store().getInt(keys::TotalCoins);
    e.digest = autoplay::finalRunDigest(runtime_, e.stages);
    return e;
}

void ReplayRecorder::copyLevel(int level) {
    if (levelCopyFolder.empty()) return;
    // The run so far, closed as if it ended here: the file as it stands
    // (copied by the system, not read through), then the closing chunk.
    writer_.flush();
    std::filesystem::path copy = ReplayLibrary(levelCopyFolder).newLevelFile(level);
    // The closing chunk's check continues from the last chunk written, so no chunk may be written
    // between the flush, this call and the copy. The writer itself stays open and the recording
    // goes on.
    std::string closing = writer_.closingChunk(ending(observer_.outcome()));
    std::error_code ec;
    std::filesystem::copy_file(writer_.file(), copy, std::filesystem::copy_options::overwrite_existing, ec);
    std::ofstream out;
    // After a failed copy, out stays unopened and the write below fails, so both errors end in the
    // same test of out.
    if (!ec) out.open(copy, std::ios::binary | std::ios::app);
    out.write(closing.data(), static_cast<std::streamsize>(closing.size()));
    if (!out) {
        kb::logError("the replay of level " + std::to_string(level) + " could not be kept in " + copy.string());
        return;
    }
    out.close();
    ReplayLibrary(levelCopyFolder).prune(level);
    kb::logInfo("replay of level " + std::to_string(level) + " kept: " + copy.string());
    if (onLevelCopy) onLevelCopy(level, copy);
}

void ReplayRecorder::finish(const std::string& result) {
    // A second call changes nothing: the first ending stands, such as the one set at the size
    // limit.
    if (!writer_.isOpen()) return;
    for (kb::InputEvent& e : input_.take()) pending_.push_back(Action{false, std::move(e), {}});
    ended_ = ending(result);
    writer_.close(*ended_);
    if (runtime_.frameListener() == this) runtime_.setFrameListener(nullptr);
    if (auto* input = runtime_.tryGet<kb::Input>(); input && input->recorder() == &input_) input->setRecorder(nullptr);
}

}  // namespace kerbside::replay
