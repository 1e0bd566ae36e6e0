/*
 * Filters, escapes and hands out log lines. Settings and sinks sit in one process-wide state that
 * write() consults for each line: it first decides whether anyone wants the line, then escapes it
 * once, prints it and passes it to the sinks. A capture is just another sink, registered for as
 * long as the object lives.
 */
#include "platform/core/Log.h"

#include <cstdio>
#include <map>

#include "platform/core/LogEscape.h"

namespace kb {
namespace {

struct LogState {
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    bool quiet = false;
    bool verbose = false;
};

// A function-local static is built on first use, so logging already works while other files'
// static objects are being constructed.
LogState& state() {
    static LogState s;
    return s;
}

const char* prefix(LogLevel level) {
    switch (level) {
        case LogLevel::Verbose: return "verbose: ";
        case LogLevel::Info: return "";
        case LogLevel::Warning: return "warning: ";
        case LogLevel::Error: return "error: ";
    }
    return "";
}

}  // namespace

int Log::addSink(Sink sink) {
    auto& s = state();
    int id = s.nextId++;
    s.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::removeSink(int id) { state().sinks.erase(id); }
void Log::setQuiet(bool quiet) { state().quiet = quiet; }
bool Log::quiet() { return state().quiet; }
void Log::setVerbose(bool verbose) { state().verbose = verbose; }
bool Log::verbose() { return state().verbose; }

void Log::write(LogLevel level, std::string_view text) {
    auto& s = state();
    // Errors ignore both switches; a verbose line needs quiet off and verbose on.
    const bool toConsole = level == LogLevel::Error || (!s.quiet && (level != LogLevel::Verbose || s.verbose));
    if (!toConsole && s.sinks.empty()) return;  // a verbose line nobody records costs no escaping
    LogLine line{level, escapeLogText(text)};
    if (toConsole) std::fprintf(stderr, "%s%s\n", prefix(level), line.text.c_str());
    if (s.sinks.empty()) return;
    // Copy so that a sink removing itself while being called stays safe.
    auto sinks = s.sinks;
    for (auto& [id, sink] : sinks) sink(line);
}

LogCapture::LogCapture() {
    id_ = Log::addSink([this](const LogLine& line) { lines_.push_back(line); });
}

// The sink holds a raw this, so it has to leave the log before lines_ goes.
LogCapture::~LogCapture() { Log::removeSink(id_); }

// Captured text is already escaped, so a logged line break has to be searched for as \x0a.
bool LogCapture::contains(std::string_view text, LogLevel level) const {
    for (const auto& l : lines_)
        if (l.level == level && l.text.find(text) != std::string::npos) return true;
    return false;
}

bool LogCapture::contains(std::string_view text) const {
    for (const auto& l : lines_)
        if (l.text.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::count(std::string_view text) const {
    int n = 0;
    for (const auto& l : lines_)
        if (l.text.find(text) != std::string::npos) ++n;
    return n;
}

}  // namespace kb
