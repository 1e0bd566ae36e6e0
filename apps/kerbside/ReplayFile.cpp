/*
 * Stores a recorded run as a magic number followed by chunks, and reads such a file back into a
 * Replay. A chunk is a type byte, a four-byte length, the payload and an eight-byte check that
 * also covers the check before it, so chunks form a chain from the magic to a closing end or crash
 * mark. ReplayWriter must be opened before it writes; it gathers chunks in a buffer and keeps a
 * ready-made crash mark that matches the last complete chunk, so a signal handler can close the
 * file without encoding anything. The reader verifies a chunk before decoding it and rejects a
 * chain without a closing mark.
 */
#include "apps/kerbside/ReplayFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <fstream>
#include <iterator>

#include "content/world/CityNavigation.h"
#include "platform/app/WholeFile.h"
#include "platform/core/Log.h"

namespace kerbside::replay {
namespace {

constexpr char kMagic[8] = {'K', 'B', 'R', 'E', 'P', 'L', 'A', 'Y'};
// The header has to be the first chunk and appears once: a second one falls through to the unknown
// types in readReplay. An end or crash mark has to be the last.
constexpr char kHeader = 'H', kFrame = 'F', kLevel = 'L', kEnd = 'E', kCrash = 'C';
// A chunk larger than this is no chunk of ours (a damaged length).
constexpr uint32_t kMaxChunk = 64u << 20;
constexpr uint64_t kFnvOffset = 0xcbf29ce484222325ull;
constexpr uint64_t kFnvPrime = 0x100000001b3ull;

// FNV-1a over n bytes, continuing from h. Passing one call's result to the next hashes several
// pieces as if they were joined, which chunkCheck and contentIdentity rely on.
uint64_t fnv(uint64_t h, const void* data, size_t n) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < n; ++i) {
        h ^= p[i];
        h *= kFnvPrime;
    }
    return h;
}

// Hashes the previous check, the type, the length and the payload, in that order. Because the
// previous check goes in first, a chunk that is removed, repeated or moved shows up as a mismatch
// even when its own bytes are intact. The integers are spelled out low byte first so the result
// does not depend on the machine's byte order.
uint64_t chunkCheck(uint64_t previous, char type, uint32_t length, const char* payload) {
    unsigned char prev[8], len[4];
    for (int i = 0; i < 8; ++i) prev[i] = static_cast<unsigned char>(previous >> (8 * i));
    for (int i = 0; i < 4; ++i) len[i] = static_cast<unsigned char>(length >> (8 * i));
    uint64_t h = fnv(kFnvOffset, prev, 8);
    h = fnv(h, &type, 1);
    h = fnv(h, len, 4);
    return fnv(h, payload, length);
}

// Encoding -------------------------------------------------------------------

class Out {
public:
    Out() { s_.reserve(64); }  // a frame's payload in one allocation
    void u8(uint8_t v) { s_.push_back(static_cast<char>(v)); }
    // Integers go out low byte first on every machine: 0x01020304 becomes 04 03 02 01. In::u32 and
    // readU32 undo exactly this.
    void u32(uint32_t v) { for (int i = 0; i < 4; ++i) u8(static_cast<uint8_t>(v >> (8 * i))); }
    void i32(int32_t v) { u32(static_cast<uint32_t>(v)); }
    void u64(uint64_t v) { for (int i = 0; i < 8; ++i) u8(static_cast<uint8_t>(v >> (8 * i))); }
    // The bit pattern is stored rather than a decimal text, so a value reads back exactly as it
    // was recorded.
    void f32(float v) { u32(std::bit_cast<uint32_t>(v)); }
    void f64(double v) { u64(std::bit_cast<uint64_t>(v)); }
    void str(const std::string& v) { u32(static_cast<uint32_t>(v.size())); s_ += v; }
    std::string& bytes() { return s_; }

private:
    std::string s_;
};

/// Reads a payload; any read past its end marks it bad (and reads zeros).
class In {
public:
    // Keeps a pointer into the caller's bytes without copying them, so those bytes must outlive
    // the reader.
    In(const char* p, size_t n) : p_(p), n_(n) {}
    uint8_t u8() {
        if (pos_ >= n_) return bad();
        return static_cast<uint8_t>(p_[pos_++]);
    }
    uint32_t u32() { uint32_t v = 0; for (int i = 0; i < 4; ++i) v |= uint32_t(u8()) << (8 * i); return v; }
    int32_t i32() { return static_cast<int32_t>(u32()); }
    uint64_t u64() { uint64_t v = 0; for (int i = 0; i < 8; ++i) v |= uint64_t(u8()) << (8 * i); return v; }
    float f32() { return std::bit_cast<float>(u32()); }
    double f64() { return std::bit_cast<double>(u64()); }
    std::string str() {
        uint32_t n = u32();
        // Compares against what is left instead of adding n to the position, so a huge length
        // cannot overflow. With 10 of 12 bytes read, a length of 5 exceeds the 2 left: the reader
        // turns bad, returns an empty string and stays where it was.
        if (n > n_ - std::min(pos_, n_)) { bad(); return {}; }
        std::string s(p_ + pos_, n);
        pos_ += n;
        return s;
    }
    // Stays false after the first bad read, so a decoder can read a run of fields and check once
    // at the end.
    bool ok() const { return ok_; }
    bool atEnd() const { return pos_ == n_; }

private:
    uint8_t bad() { ok_ = false; return 0; }
    const char* p_;
    size_t n_;
    size_t pos_ = 0;
    bool ok_ = true;
};

// Commands and input events share the leading kind byte and nothing else marks which one follows,
// so the two ranges of kinds must not overlap. The field order must match readAction.
void writeAction(Out& o, const Action& a) {
    if (a.isCommand) {
        o.u8(static_cast<uint8_t>(a.command.kind));
        o.i32(a.command.level);
        o.str(a.command.text);
        return;
    }
    const kb::InputEvent& e = a.input;
    o.u8(static_cast<uint8_t>(e.kind));
    o.i32(e.a);
    o.i32(e.b);
    o.f32(e.x);
    o.f32(e.y);
    o.f32(e.z);
    o.str(e.text);
}

// Tells the two sorts of action apart by the kind byte, trying the command range first. A kind in
// neither range fails at once, since the size of what follows would be unknown.
bool readAction(In& in, Action& a) {
    uint8_t kind = in.u8();
    if (kind >= static_cast<uint8_t>(Command::Kind::OpenScene) && kind <= static_cast<uint8_t>(Command::Kind::ChooseLevel)) {
        a.isCommand = true;
        a.command.kind = static_cast<Command::Kind>(kind);
        a.command.level = in.i32();
        a.command.text = in.str();
        return in.ok();
    }
    if (kind < 1 || kind > kb::InputEvent::kLastKind) return false;
    a.isCommand = false;
    kb::InputEvent& e = a.input;
    e.kind = static_cast<kb::InputEvent::Kind>(kind);
    e.a = in.i32();
    e.b = in.i32();
    e.x = in.f32();
    e.y = in.f32();
    e.z = in.f32();
    e.text = in.str();
    return in.ok();
}

// The field order here is the format: decodeHeader reads the same fields in the same order. A
// change to either needs the other changed too, and a new kFormatVersion so that older files are
// refused rather than misread.
std::string encodeHeader(const Header& h) {
    Out o;
    o.u32(h.formatVersion);
    o.str(h.gameVersion);
    o.u64(h.contentId);
    o.u64(h.seed);
    for (int v : {h.clock.year, h.clock.month, h.clock.day, h.clock.hour, h.clock.minute, h.clock.second,
                  h.clock.millisecond})
        o.i32(v);
    o.i32(h.screenWidth);
    o.i32(h.screenHeight);
    o.u32(static_cast<uint32_t>(h.store.size()));
    for (const kb::StoreRow& r : h.store) {
        o.str(r.key);
        o.u8(static_cast<uint8_t>(r.type));
        if (r.type == kb::StoreRow::Type::Int) o.i32(r.i);
        else if (r.type == kb::StoreRow::Type::Float) o.f32(r.f);
        else o.str(r.s);
    }
    // bytes() returns a reference, so without the move the whole string would be copied out of the
    // dying Out.
    return std::move(o.bytes());
}

bool decodeHeader(In& in, Header& h, std::string& error) {
    h.formatVersion = in.u32();
    // The version is checked before anything else is decoded, because another format may lay out
    // the rest differently. If even the version could not be read, the check at the end reports a
    // malformed header.
    if (in.ok() && h.formatVersion != kFormatVersion) {
        error = "it was written in replay format " + std::to_string(h.formatVersion) + ", and this game reads format " +
                std::to_string(kFormatVersion) + " only";
        return false;
    }
    h.gameVersion = in.str();
    h.contentId = in.u64();
    h.seed = in.u64();
    int* clock[] = {&h.clock.year, &h.clock.month, &h.clock.day, &h.clock.hour, &h.clock.minute, &h.clock.second,
                    &h.clock.millisecond};
    for (int* v : clock) *v = in.i32();
    h.screenWidth = in.i32();
    h.screenHeight = in.i32();
    uint32_t rows = in.u32();
    // The test of ok() bounds the loop when the count is nonsense: a count of four billion stops
    // as soon as the payload runs out.
    for (uint32_t i = 0; i < rows && in.ok(); ++i) {
        kb::StoreRow r;
        r.key = in.str();
        uint8_t type = in.u8();
        if (type < 1 || type > 3) {
            error = "its header holds a store row of unknown type";
            return false;
        }
        r.type = static_cast<kb::StoreRow::Type>(type);
        if (r.type == kb::StoreRow::Type::Int) r.i = in.i32();
        else if (r.type == kb::StoreRow::Type::Float) r.f = in.f32();
        else r.s = in.str();
        h.store.push_back(std::move(r));
    }
    if (!in.ok() || !in.atEnd()) {
        error = "its header is malformed";
        return false;
    }
    return true;
}

std::string encodeFrame(const Frame& f) {
    Out o;
    o.u8(f.screen ? 1 : 0);
    if (f.screen) {
        o.i32(f.screen->first);
        o.i32(f.screen->second);
    }
    o.f64(f.delta);
    o.u32(static_cast<uint32_t>(f.actions.size()));
    for (const Action& a : f.actions) writeAction(o, a);
    o.u64(f.state);
    return std::move(o.bytes());
}

// Expects exactly what encodeFrame writes: a flag byte of 0 or 1, the screen size when it is 1,
// then the delta, the actions and the state. Leftover bytes are as much an error as missing ones.
// The caller passes a fresh Frame, since actions are appended.
bool decodeFrame(In& in, Frame& f) {
    uint8_t flags = in.u8();
    if (flags > 1) return false;
    if (flags & 1) {
        int32_t w = in.i32();
        int32_t h = in.i32();
        f.screen = std::make_pair(w, h);
    }
    f.delta = in.f64();
    uint32_t n = in.u32();
    for (uint32_t i = 0; i < n && in.ok(); ++i) {
        Action a;
        if (!readAction(in, a)) return false;
        f.actions.push_back(std::move(a));
    }
    f.state = in.u64();
    return in.ok() && in.atEnd();
}

std::string encodeEnding(const Ending& e) {
    Out o;
    o.str(e.result);
    o.u32(static_cast<uint32_t>(e.stages.size()));
    for (const auto& s : e.stages) {
        o.f64(s.gameTime);
        o.str(s.text);
    }
    o.i32(e.coins);
    o.u64(e.digest);
    return std::move(o.bytes());
}

bool decodeEnding(In& in, Ending& e) {
    e.result = in.str();
    uint32_t n = in.u32();
    for (uint32_t i = 0; i < n && in.ok(); ++i) {
        autoplay::StageLine s;
        s.gameTime = in.f64();
        s.text = in.str();
        e.stages.push_back(std::move(s));
    }
    e.coins = in.i32();
    e.digest = in.u64();
    return in.ok() && in.atEnd();
}

// Does no bounds check: the caller must have made sure that four bytes exist at `at`. The cast to
// unsigned char keeps a byte such as 0x80 from being sign-extended over the higher bytes.
uint32_t readU32(const std::string& s, size_t at) {
    uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= uint32_t(static_cast<unsigned char>(s[at + i])) << (8 * i);
    return v;
}
uint64_t readU64(const std::string& s, size_t at) {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= uint64_t(static_cast<unsigned char>(s[at + i])) << (8 * i);
    return v;
}

}  // namespace

// Reading ----------------------------------------------------------------------------

std::optional<Replay> readReplay(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open it";
        return std::nullopt;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
        error = "it is not a Kerbside replay";
        return std::nullopt;
    }
    Replay replay;
    // The chain starts from the hash of the magic, as in ReplayWriter::open; the first chunk's
    // check is computed from it.
    uint64_t check = fnv(kFnvOffset, kMagic, sizeof kMagic);
    size_t pos = sizeof kMagic;
    bool sawHeader = false, closed = false;
    // Captures pos by reference, so the message names the start of the chunk being read when the
    // fault is found.
    auto damaged = [&](const std::string& what) {
        error = "it was edited or damaged (" + what + " at byte " + std::to_string(pos) + ")";
        return std::nullopt;
    };
    while (pos < bytes.size()) {
        if (closed) return damaged("bytes after its end");
        if (bytes.size() - pos < 5) break;  // cut inside a chunk's head
        const char type = bytes[pos];
        const uint32_t length = readU32(bytes, pos + 1);
        if (length > kMaxChunk) return damaged("a chunk of impossible length");
        // The 5 bytes of type and length are known to be there, so the subtraction cannot wrap. A
        // file cut here leaves the loop and is reported as truncated, not as damaged.
        if (bytes.size() - pos - 5 < uint64_t(length) + 8) break;  // cut inside a chunk
        const char* payload = bytes.data() + pos + 5;
        const uint64_t stored = readU64(bytes, pos + 5 + length);
        const uint64_t expected = chunkCheck(check, type, length, payload);
        if (stored != expected) return damaged("a check that does not match");
        In body(payload, length);
        if (!sawHeader) {
            if (type != kHeader) return damaged("no header first");
            if (!decodeHeader(body, replay.header, error)) return std::nullopt;
            sawHeader = true;
        } else if (type == kFrame) {
            Frame f;
            if (!decodeFrame(body, f)) return damaged("a malformed frame");
            replay.frames.push_back(std::move(f));
        } else if (type == kLevel) {
            int level = body.i32();
            if (!body.ok() || !body.atEnd()) return damaged("a malformed level mark");
            // Pairs the level with the number of frames read so far, which is the index of the
            // first frame after the mark: a mark following 300 frames gives 300.
            replay.levels.emplace_back(level, replay.frames.size());
        } else if (type == kEnd) {
            Ending e;
            if (!decodeEnding(body, e)) return damaged("a malformed end");
            replay.ending = std::move(e);
            closed = true;
        } else if (type == kCrash) {
            if (length != 0) return damaged("a malformed crash mark");
            replay.crashed = true;
            closed = true;
        } else {
            return damaged(std::string("a chunk of unknown type"));
        }
        check = stored;
        pos += 5 + length + 8;
    }
    if (!sawHeader || !closed) {
        error = "it is truncated: it ends after " + std::to_string(replay.frames.size()) +
                " frames without its closing record";
        return std::nullopt;
    }
    return replay;
}

// Identifies the content by the names and bytes of the regular files directly in the folder;
// subfolders are not entered. Only file names are hashed, not paths, so the same data in another
// place gives the same value. A folder that cannot be listed does not fail: it gives the hash of
// no files.
uint64_t contentIdentity(const std::filesystem::path& dataDir) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dataDir, ec))
        // The baked walking mesh is made from city.json, which counts already:
        // an installed game and its build tree play each other's replays.
        if (entry.is_regular_file(ec) && entry.path().filename() != content::kCityNavMeshFile) files.push_back(entry.path());
    // Directory iteration has no defined order, so without the sort the same files could give
    // different values.
    std::sort(files.begin(), files.end());
    uint64_t h = kFnvOffset;
    for (const auto& f : files) {
        const std::string name = f.filename().string();
        // The extra byte is the string's terminating zero, which separates the name from what
        // follows. Together with the length hashed before the contents, it keeps bytes from
        // passing unnoticed from one file or name to the next.
        h = fnv(h, name.data(), name.size() + 1);
        std::string bytes;
        kb::readWholeFile(f, bytes);  // one that cannot be read counts as empty
        Out len;
        len.u64(bytes.size());
        h = fnv(h, len.bytes().data(), 8);
        h = fnv(h, bytes.data(), bytes.size());
    }
    return h;
}

// Writing ----------------------------------------------------------------------------

ReplayWriter::~ReplayWriter() {
    if (fd_ < 0) return;
    flush();
    ::close(fd_);  // an unclosed file: read back as truncated
}

// Starts the file over, discarding earlier contents, and writes the magic and header through to
// the file before returning. True means that both were written.
bool ReplayWriter::open(const std::filesystem::path& file, const Header& header, std::string& error) {
    fd_ = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0) {
        error = "cannot write the replay '" + file.string() + "': " + std::strerror(errno);
        return false;
    }
    file_ = file;
    healthy_ = true;
    size_ = 0;
    if (!buffer_) buffer_ = std::make_unique<char[]>(kBufferBytes);
    setPending(0, 0);
    check_ = fnv(kFnvOffset, kMagic, sizeof kMagic);
    if (!writeAt(kMagic, sizeof kMagic, 0)) healthy_ = false;
    size_ += sizeof kMagic;
    setPending(size_, 0);
    prepareCrashChunk(check_, size_);  // a crash before the header: no readable file, nothing half-written
    writeChunk(kHeader, encodeHeader(header));
    flush();
    return healthy_;
}

namespace {
std::string chunkBytes(char type, const std::string& payload, uint64_t& check) {
    Out o;
    o.u8(static_cast<uint8_t>(type));
    o.u32(static_cast<uint32_t>(payload.size()));
    o.bytes() += payload;
    check = chunkCheck(check, type, static_cast<uint32_t>(payload.size()), payload.data());
    o.u64(check);
    return std::move(o.bytes());
}
}  // namespace

// Builds the end chunk that close() would append now. It works on a copy of the check, so the
// writer's own chain does not move.
std::string ReplayWriter::closingChunk(const Ending& ending) const {
    uint64_t check = check_;
    return chunkBytes(kEnd, encodeEnding(ending), check);
}

// Writes at an explicit offset until everything is out, continuing after partial writes and
// interrupted calls. The file position is not used, so repeating a write at the same offset just
// puts the same bytes there again.
bool ReplayWriter::writeAt(const char* data, size_t size, uint64_t at) {
    size_t done = 0;
    while (done < size) {
        ssize_t n = ::pwrite(fd_, data + done, size - done, static_cast<off_t>(at + done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

// Publishes where the buffered bytes belong and how many are valid. The slot not in use is filled
// and then selected by the index, so a signal handler sees either the old pair or the new one,
// never an offset from one with a size from the other.
void ReplayWriter::setPending(uint64_t at, size_t bytes) {
    const int next = 1 - pendingIndex_;
    pending_[next] = {at, bytes};
    std::atomic_signal_fence(std::memory_order_seq_cst);  // the bytes and the span before the switch
    pendingIndex_ = next;
}

void ReplayWriter::flush() {
    if (fd_ < 0) return;
    const Pending p = pending_[pendingIndex_];
    if (p.bytes == 0) return;
    if (!writeAt(buffer_.get(), p.bytes, p.at) && healthy_) {
        kb::logError("replay " + file_.string() + ": a write failed (" + std::strerror(errno) + "); the replay is incomplete");
        healthy_ = false;
    }
    // Moves the file offset past the flushed bytes and empties the buffer: 100 bytes pending at
    // offset 8 become 0 pending at 108. A signal before this line makes the crash path write the
    // same bytes to the same place again.
    setPending(p.at + p.bytes, 0);
}

void ReplayWriter::writeChunk(char type, const std::string& payload) {
    if (fd_ < 0 || !healthy_) return;
    uint64_t check = check_;
    const size_t chunkSize = 1 + 4 + payload.size() + 8;
    if (chunkSize <= kBufferBytes) {
        // The usual case, once a frame: the chunk is laid out in the buffer
        // itself, byte for byte what chunkBytes makes, without building it apart.
        if (pending_[pendingIndex_].bytes + chunkSize > kBufferBytes) flush();
        // Read again here because flush() may just have switched to the other slot.
        const Pending p = pending_[pendingIndex_];
        const auto length = static_cast<uint32_t>(payload.size());
        check = chunkCheck(check, type, length, payload.data());
        char* at = buffer_.get() + p.bytes;
        *at++ = type;
        for (int i = 0; i < 4; ++i) *at++ = static_cast<char>(length >> (8 * i));
        std::memcpy(at, payload.data(), payload.size());
        at += payload.size();
        for (int i = 0; i < 8; ++i) *at++ = static_cast<char>(check >> (8 * i));
        // The chunk becomes pending only once all its bytes are in the buffer, and before the
        // crash mark moves behind it. A signal between the two steps still finds the old mark,
        // which cuts the file back to the chunk before; the other order could place the mark after
        // bytes that were never written.
        setPending(p.at, p.bytes + chunkSize);
        check_ = check;
        size_ += chunkSize;
        prepareCrashChunk(check_, static_cast<off_t>(size_));
        return;
    }
    // Larger than the whole buffer: what it holds goes first, then this straight to the file.
    const std::string b = chunkBytes(type, payload, check);
    flush();
    const Pending p = pending_[pendingIndex_];
    if (!writeAt(b.data(), b.size(), p.at)) {
        kb::logError("replay " + file_.string() + ": a write failed (" + std::strerror(errno) + "); the replay is incomplete");
        healthy_ = false;
        return;
    }
    setPending(p.at + b.size(), 0);
    check_ = check;
    size_ += b.size();
    prepareCrashChunk(check_, static_cast<off_t>(size_));
}

// Prepares the 13 bytes of a crash mark for the chain as it stands: the type, a zero length and a
// check that continues from `check`. It has to be renewed after each chunk, since both the check
// and the offset change.
void ReplayWriter::prepareCrashChunk(uint64_t check, uint64_t at) {
    // Filled while not in use, then switched to in one store.
    const int next = 1 - crashPoint_;
    CrashPoint& p = crash_[next];
    const uint64_t crashCheck = chunkCheck(check, kCrash, 0, "");
    p.chunk[0] = kCrash;
    for (int i = 0; i < 4; ++i) p.chunk[1 + i] = 0;
    for (int i = 0; i < 8; ++i) p.chunk[5 + i] = static_cast<char>(crashCheck >> (8 * i));
    p.at = static_cast<off_t>(at);
    crashPoint_ = next;
}

void ReplayWriter::writeFrame(const Frame& frame) { writeChunk(kFrame, encodeFrame(frame)); }

void ReplayWriter::writeLevelMark(int level) {
    Out o;
    o.i32(level);
    writeChunk(kLevel, o.bytes());
    // Flushed at once, so the frames up to this mark are in the file even if the process later
    // ends without running the crash path.
    flush();
}

void ReplayWriter::close(const Ending& ending) {
    if (fd_ < 0) return;
    writeChunk(kEnd, encodeEnding(ending));
    flush();
    ::close(fd_);
    // Turns later writes, a second close, the destructor and writeCrashChunk into no-ops, so
    // nothing follows the end chunk.
    fd_ = -1;
}

void ReplayWriter::writeCrashChunk() noexcept {
    int fd = fd_;
    if (fd < 0) return;
    // Cleared before any work, so a second call during or after this one finds no file and
    // returns.
    fd_ = -1;
    // Only async-signal-safe calls: the whole chunks still buffered (written
    // where they belong, so writing them twice does no harm), then cut a
    // chunk the signal interrupted, then the crash mark.
    const Pending pending = pending_[pendingIndex_];
    for (size_t done = 0; done < pending.bytes;) {
        ssize_t n = ::pwrite(fd, buffer_.get() + done, pending.bytes - done, static_cast<off_t>(pending.at + done));
        if (n <= 0) break;
        done += static_cast<size_t>(n);
    }
    const CrashPoint& p = crash_[crashPoint_];
    // Cutting at the mark's offset drops a chunk that was only partly written. If complete chunks
    // end at 200 and a large one had reached 5000, the file shrinks to 200 and the mark fills
    // bytes 200 to 212; leftovers behind it would make readReplay report bytes after the end.
    if (::ftruncate(fd, p.at) == 0) {
        ssize_t ignored = ::pwrite(fd, p.chunk, sizeof p.chunk, p.at);
        (void)ignored;
    }
    ::close(fd);
}

}  // namespace kerbside::replay
