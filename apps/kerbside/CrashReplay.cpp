/*
 * Keeps one armed writer and a message prepared in advance, so that the signal handler has nothing
 * left to allocate or format.
 */
#include "apps/kerbside/CrashReplay.h"

#include <signal.h>
#include <unistd.h>

#include <cstring>
#include <string>

#include "apps/kerbside/ReplayFile.h"

namespace kerbside::replay {
namespace {

// Not owned: the writer must be disarmed before it is destroyed.
ReplayWriter* armed = nullptr;
// The message is made when arming: the handler only writes it.
char message[4096];
size_t messageLength = 0;
constexpr int kSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

void onCrash(int sig) {
    if (ReplayWriter* w = armed) {
        // Cleared first, so a second fault while closing the replay goes straight to the default
        // action.
        armed = nullptr;
        w->writeCrashChunk();
        ssize_t ignored = ::write(STDERR_FILENO, message, messageLength);
        (void)ignored;
    }
    ::signal(sig, SIG_DFL);
    ::raise(sig);
}

}  // namespace

void armCrashReplay(ReplayWriter* writer) {
    // Disarmed while the message is rewritten, so a crash meanwhile cannot print half of it.
    armed = nullptr;
    if (writer) {
        std::string text = "kerbside: the game crashed; the replay of this run is in " + writer->file().string() + "\n";
        // A longer text is cut to the buffer; the length, not a terminator, marks its end.
        messageLength = std::min(text.size(), sizeof message);
        std::memcpy(message, text.data(), messageLength);
    }
    armed = writer;
    for (int sig : kSignals) {
        struct sigaction sa {};
        sa.sa_handler = writer ? onCrash : SIG_DFL;
        sigemptyset(&sa.sa_mask);
        sa.sa_flags = SA_RESETHAND;
        sigaction(sig, &sa, nullptr);
    }
}

}  // namespace kerbside::replay
