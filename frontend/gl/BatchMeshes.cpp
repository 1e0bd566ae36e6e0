/*
 * Holds a vertex array with its vertex and index buffers for each batch index, and uploads only
 * when the caller's version differs from the stored one. The drawable flag is stored along with
 * the version, so an empty batch is also answered without further work. Returned pointers last
 * until clear(), which needs the OpenGL context to be current.
 */
#include "frontend/gl/BatchMeshes.h"

namespace kb::frontend {

void BatchMeshes::clear() {
    for (Entry& e : entries_) {
        if (e.gpu.vao) glDeleteVertexArrays(1, &e.gpu.vao);
        if (e.gpu.vbo) glDeleteBuffers(1, &e.gpu.vbo);
        if (e.gpu.ibo) glDeleteBuffers(1, &e.gpu.ibo);
    }
    entries_.clear();
}

const GpuMesh* BatchMeshes::mesh(size_t index, int version, const std::vector<float>& vertices,
                                 const std::vector<uint32_t>& indices, Vec3 centre, float radius) {
    if (index >= entries_.size()) entries_.resize(index + 1);
    Entry& e = entries_[index];
    // Entries start at version -1, so the first call with any other version goes on to the upload.
    if (e.version == version) return e.drawable ? &e.gpu : nullptr;
    e.version = version;
    GpuMesh& g = e.gpu;
    e.drawable = !indices.empty() && vertices.size() % kColouredFloatsPerVertex == 0;
    if (!e.drawable) {
        // An emptied batch gives its memory back; it may fill again later.
        if (g.vbo) {
            glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
            // A size of 0 drops the storage but keeps the names, so a later refill reuses the same
            // vertex array.
            glBufferData(GL_ARRAY_BUFFER, 0, nullptr, GL_STATIC_DRAW);
            // The index buffer is bound as an array buffer because the element binding belongs to
            // whichever vertex array is bound and would alter it.
            glBindBuffer(GL_ARRAY_BUFFER, g.ibo);
            glBufferData(GL_ARRAY_BUFFER, 0, nullptr, GL_STATIC_DRAW);
        }
        return nullptr;
    }
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(),
                 GL_STATIC_DRAW);
    // This binding is recorded in the vertex array, which must already be bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = kColouredFloatsPerVertex * sizeof(float);
    const GLint sizes[] = {3, 3, 2};
    size_t offset = 0;
    for (GLuint a = 0; a < 3; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribPointer(a, sizes[a], GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offset * sizeof(float)));
        offset += static_cast<size_t>(sizes[a]);
    }
    glEnableVertexAttribArray(kVertexColorAttribute);
    // Colour follows 3 + 3 + 2 floats, so it starts at byte 32 of a 48-byte vertex.
    glVertexAttribPointer(kVertexColorAttribute, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offset * sizeof(float)));
    glBindVertexArray(0);
    g.indexCount = static_cast<GLsizei>(indices.size());
    g.boundsCentre = centre;
    g.boundsRadius = radius;
    return &g;
}

}  // namespace kb::frontend
