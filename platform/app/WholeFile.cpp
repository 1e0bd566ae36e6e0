#include "platform/app/WholeFile.h"

#include <fstream>

namespace kb {

WholeFileRead readWholeFile(const std::filesystem::path& file, std::string& bytes) {
    bytes.clear();
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return WholeFileRead::Missing;
    const std::streamoff size = in.tellg();
    if (size < 0 || !in.seekg(0)) return WholeFileRead::Unreadable;
    bytes.resize(static_cast<size_t>(size));
    if (size > 0 && !in.read(bytes.data(), size)) {
        // Shorter than it was when sized (written meanwhile): what is there.
        bytes.resize(static_cast<size_t>(in.gcount()));
        return in.bad() ? WholeFileRead::Unreadable : WholeFileRead::Read;
    }
    // Longer than it was when sized: the rest is read on.
    char more[4096];
    while (in.read(more, sizeof more) || in.gcount() > 0) bytes.append(more, static_cast<size_t>(in.gcount()));
    return in.bad() ? WholeFileRead::Unreadable : WholeFileRead::Read;
}

}  // namespace kb
