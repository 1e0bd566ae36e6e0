#pragma once
// The replay file: a small versioned binary record of one run, written while
// the run goes, so that a crash leaves every frame played so far.
//
// Layout: the 8 bytes "KBREPLAY", then chunks, each
//   u8 type, u32 payload length, payload, u64 check
// where check is FNV-1a over the previous chunk's check, the type, the length
// and the payload (the first chunk starts from the magic's hash). A changed,
// removed or reordered byte anywhere breaks a check; a file cut anywhere ends
// without its closing chunk. All numbers little-endian.
//
// Chunks: one Header ('H': format version, game version, content identity,
// seed, local clock, screen size, the store's rows), then Frames ('F': the
// actions made before the frame, its real delta, the screen size when it
// changed, and a digest of the state after it), Level marks ('L': a level's
// scene opened before this frame), and one closing chunk: End ('E': how the
// run ended, its stage lines, coins and final digest) or Crash ('C': the
// game stopped on a signal after the last frame).

#include <csignal>
#include <cstdint>
#include <sys/types.h>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/Autoplay.h"
#include "platform/app/DateTime.h"
#include "platform/input/InputEvent.h"
#include "platform/store/StoreRow.h"

namespace kerbside::replay {

/// The format this build writes and reads; any other is refused.
constexpr uint32_t kFormatVersion = 1;

/// Something done between frames that is no input: the start of the run.
struct Command {
    enum class Kind : uint8_t {
        OpenScene = 100,    ///< text: scene (opened at once)
        LoadScene = 101,    ///< text: scene (loaded at the end of the next frame)
        ChooseLevel = 102,  ///< level chosen in the store, then text (scene) opened through the loading scene
    };
    Kind kind = Kind::OpenScene;
    int level = 0;
    std::string text;
    friend bool operator==(const Command&, const Command&) = default;
};

/// One input or one command, in the order they were made.
struct Action {
    bool isCommand = false;
    kb::InputEvent input;
    Command command;
    friend bool operator==(const Action&, const Action&) = default;
};

struct Header {
    uint32_t formatVersion = kFormatVersion;
    std::string gameVersion;
    uint64_t contentId = 0;  ///< hash of the data files' names and bytes
    uint64_t seed = 0;
    kb::LocalDateTime clock;  ///< the local clock at the start (shown in the route read-out)
    int32_t screenWidth = 1280, screenHeight = 720;
    std::vector<kb::StoreRow> store;  ///< every row of the store at the start
};

struct Frame {
    std::vector<Action> actions;  ///< made before the frame
    double delta = 0;             ///< the real seconds the frame was advanced by
    std::optional<std::pair<int32_t, int32_t>> screen;  ///< the screen size, when it changed
    uint64_t state = 0;           ///< digest of the state after the frame
};

/// How the recorded run ended.
struct Ending {
    std::string result;  ///< "done", "quit", "level failed: ...", "crash" ...
    std::vector<autoplay::StageLine> stages;
    int32_t coins = 0;
    uint64_t digest = 0;
};

/// A replay read back whole.
struct Replay {
    Header header;
    std::vector<Frame> frames;
    /// (level, index of the first frame of its scene), in order.
    std::vector<std::pair<int, size_t>> levels;
    std::optional<Ending> ending;  ///< empty when the run crashed
    bool crashed = false;
};

/// Reads and checks a replay. Refuses (nullopt, error set to one sentence)
/// a file that is not a replay, has another format version, was cut or
/// edited, or has no closing chunk. The content identity and game version
/// are checked by the caller, who knows what it runs.
std::optional<Replay> readReplay(const std::filesystem::path& file, std::string& error);

/// The identity of the game's content: a hash of the data folder's files
/// (names and bytes, in name order).
uint64_t contentIdentity(const std::filesystem::path& dataDir);

/// Writes a replay chunk by chunk, each straight to the file (no buffer in
/// the process, so a crash loses no written frame). The closing chunk for a
/// crash is prepared after every chunk, so a signal handler can write it
/// with one write(2) and nothing else.
class ReplayWriter {
public:
    ReplayWriter() = default;
    ~ReplayWriter();
    ReplayWriter(const ReplayWriter&) = delete;
    ReplayWriter& operator=(const ReplayWriter&) = delete;

    /// Creates (truncates) the file and writes the magic and the header.
    bool open(const std::filesystem::path& file, const Header& header, std::string& error);
    bool isOpen() const { return fd_ >= 0; }
    void writeFrame(const Frame& frame);
    void writeLevelMark(int level);
    /// Writes the End chunk and closes the file.
    void close(const Ending& ending);
    /// The End chunk that would close the file now, without writing it (a
    /// closed copy of the run so far is the file's bytes and these).
    std::string closingChunk(const Ending& ending) const;
    /// Async-signal-safe: writes the chunks still buffered and the prepared
    /// Crash chunk, and closes the fd.
    void writeCrashChunk() noexcept;
    /// Puts the chunks still buffered into the file (the file then holds
    /// every chunk written so far).
    void flush();
    const std::filesystem::path& file() const { return file_; }
    /// Bytes written so far.
    uint64_t size() const { return size_; }
    /// False once a write failed (the file is then incomplete; logged once).
    bool healthy() const { return healthy_; }

private:
    void writeChunk(char type, const std::string& payload);
    void prepareCrashChunk(uint64_t check, uint64_t at);
    bool writeAt(const char* data, size_t size, uint64_t at);
    void setPending(uint64_t at, size_t bytes);

    /// Where a crash closes the file: the end of the last whole chunk (a chunk
    /// cut by the signal is cut off) and the crash chunk that follows it.
    struct CrashPoint {
        char chunk[1 + 4 + 8] = {};
        off_t at = 0;
    };

    int fd_ = -1;
    std::filesystem::path file_;
    uint64_t check_ = 0;
    uint64_t size_ = 0;
    bool healthy_ = true;
    // Two points, so that the one in use is whole whenever a signal comes.
    CrashPoint crash_[2];
    volatile sig_atomic_t crashPoint_ = 0;

    // Whole chunks gather in a buffer that never moves (a signal handler may
    // write it out) and go to the file when it fills, at a level mark and at
    // the end: one write for many frames. Where the buffer's bytes belong in
    // the file and how many there are is switched in one store, as above.
    static constexpr size_t kBufferBytes = 32 * 1024;
    struct Pending {
        uint64_t at = 0;   ///< file offset of the buffer's first byte
        size_t bytes = 0;  ///< whole chunks in the buffer
    };
    std::unique_ptr<char[]> buffer_;
    Pending pending_[2];
    volatile sig_atomic_t pendingIndex_ = 0;
};

}  // namespace kerbside::replay
