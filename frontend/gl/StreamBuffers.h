#pragma once
// Buffers for data that changes every frame (instance matrices, interface
// vertices). Each upload in a frame gets a buffer of its own: refilling one
// that queued draws still read would make the driver wait for them (the
// software rasteriser does), serialising the frame.

#include <epoxy/gl.h>

#include <algorithm>
#include <bit>
#include <cstddef>
#include <vector>

namespace kb::frontend {

class StreamBuffers {
public:
    StreamBuffers() = default;
    ~StreamBuffers() {
        if (!buffers_.empty()) glDeleteBuffers(static_cast<GLsizei>(buffers_.size()), buffers_.data());
    }
    StreamBuffers(const StreamBuffers&) = delete;
    StreamBuffers& operator=(const StreamBuffers&) = delete;

    /// Starts a frame: every buffer may be filled again.
    void beginFrame() { used_ = 0; }
    /// A buffer not yet filled this frame, bound to GL_ARRAY_BUFFER and filled with the data.
    GLuint upload(const void* data, size_t bytes) {
        if (used_ == buffers_.size()) {
            GLuint id = 0;
            glGenBuffers(1, &id);
            buffers_.push_back(id);
            capacities_.push_back(0);
        }
        const size_t slot = used_++;
        GLuint id = buffers_[slot];
        glBindBuffer(GL_ARRAY_BUFFER, id);
        capacities_[slot] = std::max(capacities_[slot], std::bit_ceil(std::max<size_t>(bytes, kSmallest)));
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacities_[slot]), nullptr, GL_STREAM_DRAW);
        if (bytes > 0) glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), data);
        return id;
    }

private:
    static constexpr size_t kSmallest = 256;
    std::vector<GLuint> buffers_;
    std::vector<size_t> capacities_;  ///< each buffer's storage in bytes
    size_t used_ = 0;
};

}  // namespace kb::frontend
