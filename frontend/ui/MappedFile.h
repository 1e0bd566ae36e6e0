#pragma once
// A file mapped read-only into memory. The font faces are read this way: the
// glyph tables a frame touches are paged in from the file, the rest of a
// face (most of its 700 KB) never becomes this process's memory.

#include <cstddef>
#include <string>

namespace kb::frontend {

class MappedFile {
public:
    MappedFile() = default;
    ~MappedFile();
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    /// Maps the whole file; false (and nothing mapped) when it cannot be opened, is empty or cannot be mapped.
    bool open(const std::string& path);
    const unsigned char* data() const { return data_; }
    size_t size() const { return size_; }

private:
    void close();

    const unsigned char* data_ = nullptr;
    size_t size_ = 0;
};

}  // namespace kb::frontend
