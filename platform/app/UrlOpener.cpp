/*
 * Hands a web or mail address to the desktop's xdg-open after checking its scheme. The address
 * travels as a single argument of a directly started process, so characters such as & or ; are not
 * parsed as a command line here. Success means that the helper started, not that a page opened.
 */
#include "platform/app/UrlOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstring>
#include <string>
#include <thread>

#include "platform/core/Log.h"

extern char** environ;

namespace kb {
namespace {

bool startsWithNoCase(std::string_view s, std::string_view prefix) {
    // The prefix must be in lower case, since only s is folded.
    if (s.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(s[i])) != prefix[i]) return false;
    return true;
}

}  // namespace

bool isOpenableUrl(std::string_view url) {
    for (char c : url)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return false;
    for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://"), std::string_view("mailto:")})
        if (startsWithNoCase(url, scheme) && url.size() > scheme.size()) return true;
    return false;
}

bool openUrlWithoutShell(std::string_view url) {
    if (!isOpenableUrl(url)) {
        logError("refused to open address \"" + std::string(url) + "\": only http, https and mailto addresses are opened");
        return false;
    }
    // Makes a writable, null-terminated copy, which argv needs and a string_view does not promise.
    std::string arg(url);
    char program[] = "xdg-open";
    char* argv[] = {program, arg.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
    if (rc != 0) {
        logError("could not start xdg-open for \"" + arg + "\": " + std::strerror(rc));
        return false;
    }
    // Reap the opener when it exits without holding up the game.
    std::thread([pid] {
        // Without this wait the finished child would remain a zombie while the game runs.
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace kb
