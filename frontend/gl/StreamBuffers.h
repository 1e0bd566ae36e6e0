#pragma once
// Buffers for data that changes every frame (instance matrices, interface
// vertices). Each upload in a frame gets a buffer of its own: refilling one
// that queued draws still read would make the driver wait for them (the
// software rasteriser does), serialising the frame.

#include <epoxy/gl.h>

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
        }
        GLuint id = buffers_[used_++];
        glBindBuffer(GL_ARRAY_BUFFER, id);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), data, GL_STREAM_DRAW);
        return id;
    }

private:
    std::vector<GLuint> buffers_;
    size_t used_ = 0;
};

}  // namespace kb::frontend
