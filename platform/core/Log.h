#pragma once
// The engine's one log: levelled lines to stderr (and optional extra sinks),
// capturable by tests. Every line is escaped once on the way in (see
// LogEscape.h), so outside text cannot break or disguise a line anywhere.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace kb {

/// Verbose lines are the per-frame chatter: sinks (a log file, tests) get
/// them always, the console only when asked for.
enum class LogLevel { Verbose, Info, Warning, Error };

/// One line of the log as a sink receives it.
struct LogLine {
    LogLevel level;
    std::string text;
};

/// Process-wide log. Game and engine code write through the free functions below.
class Log {
public:
    using Sink = std::function<void(const LogLine&)>;

    /// Adds a sink; returns an id for removeSink.
    static int addSink(Sink sink);
    static void removeSink(int id);
    /// Suppresses the default stderr output of info lines (errors still print).
    static void setQuiet(bool quiet);
    static bool quiet();
    /// Prints verbose lines on stderr too (off by default; quiet wins).
    static void setVerbose(bool verbose);
    static bool verbose();
    static void write(LogLevel level, std::string_view text);
};

inline void logVerbose(std::string_view text) { Log::write(LogLevel::Verbose, text); }
inline void logInfo(std::string_view text) { Log::write(LogLevel::Info, text); }
inline void logWarning(std::string_view text) { Log::write(LogLevel::Warning, text); }
inline void logError(std::string_view text) { Log::write(LogLevel::Error, text); }

/// Collects every log line while it lives; tests use it to assert on the log.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogLine>& lines() const { return lines_; }
    /// True when some line of the level contains the text.
    bool contains(std::string_view text, LogLevel level) const;
    bool contains(std::string_view text) const;
    int count(std::string_view text) const;
    void clear() { lines_.clear(); }

private:
    int id_;
    std::vector<LogLine> lines_;
};

}  // namespace kb
