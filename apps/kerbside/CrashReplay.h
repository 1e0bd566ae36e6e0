#pragma once
// On a crash (SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT) the replay being
// written is closed with its crash mark and stderr says where it is, with
// async-signal-safe calls only (write(2), close(2)); then the signal takes
// its default course, so the crash still shows as one.

namespace kerbside::replay {

class ReplayWriter;

/// Arms the handlers for this writer (null disarms).
void armCrashReplay(ReplayWriter* writer);

}  // namespace kerbside::replay
