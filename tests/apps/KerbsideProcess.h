#pragma once
// Runs the kerbside executable as a player or tester starts it and collects
// its exit code and its output (standard output and error together).

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace kbtest {

struct ProcessRun {
    int exitCode = -1;
    std::string out;
};

inline ProcessRun runKerbside(const std::string& args) {
    std::string cmd = std::string("'") + KERBSIDE_EXE + "' " + args + " 2>&1";
    ProcessRun r;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return r;
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
    int status = pclose(p);
    r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

}  // namespace kbtest
