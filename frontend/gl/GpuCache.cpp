#include "frontend/gl/GpuCache.h"

#include <algorithm>
#include <vector>

#include "frontend/gl/MipChain.h"
#include "platform/core/Log.h"
#include "platform/render/Primitives.h"

namespace kb::frontend {

namespace {

void freeMesh(GpuMesh& m) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.ibo) glDeleteBuffers(1, &m.ibo);
    m = GpuMesh{};
}

}  // namespace

GpuCache::~GpuCache() {
    for (auto& [key, e] : meshes_) freeMesh(e.gpu);
    for (auto& [key, e] : textures_)
        if (e.id) glDeleteTextures(1, &e.id);
    if (white_) glDeleteTextures(1, &white_);
}

void GpuCache::reportOnce(const std::string& message) {
    if (reported_.insert(message).second) logError(message);
}

GpuCache::MeshEntry& GpuCache::entryFor(const MeshPtr& mesh) {
    MeshEntry& e = meshes_[mesh.get()];
    // The same address may now hold a different mesh: the weak owner tells.
    bool sameOwner = !e.owner.expired() && e.owner.lock() == mesh;
    if (!sameOwner) {
        e.owner = mesh;
        e.version = -1;
        e.boundsVersion = -1;
    }
    return e;
}

const GpuMesh* GpuCache::mesh(const MeshPtr& mesh) {
    if (!mesh) return nullptr;
    MeshEntry& e = entryFor(mesh);
    if (e.version != mesh->version || e.version < 0) {
        e.version = mesh->version;
        uploadMesh(*mesh, e);
        e.boundsVersion = mesh->version;
        e.centre = e.gpu.boundsCentre;
        e.radius = e.drawable ? e.gpu.boundsRadius : -1.f;
    }
    return e.drawable ? &e.gpu : nullptr;
}

std::pair<Vec3, float> GpuCache::meshBounds(const MeshPtr& mesh) {
    if (!mesh) return {Vec3(0), -1.f};
    MeshEntry& e = entryFor(mesh);
    if (e.boundsVersion != mesh->version || e.boundsVersion < 0) {
        e.boundsVersion = mesh->version;
        // Drawable when at least one triangle lies inside the vertices (as uploadMesh keeps them).
        const size_t n = mesh->positions.size();
        bool drawable = false;
        for (size_t t = 0; t + 2 < mesh->indices.size() && !drawable; t += 3)
            drawable = mesh->indices[t] < n && mesh->indices[t + 1] < n && mesh->indices[t + 2] < n;
        if (drawable) {
            auto [lo, hi] = mesh->bounds();
            e.centre = (lo + hi) * 0.5f;
            e.radius = glm::length(hi - lo) * 0.5f;
        } else {
            e.radius = -1.f;
        }
    }
    return {e.centre, e.radius};
}

void GpuCache::releaseMesh(const Mesh* mesh) {
    auto it = meshes_.find(mesh);
    if (it == meshes_.end() || it->second.version < 0) return;
    freeMesh(it->second.gpu);
    it->second.drawable = false;
    it->second.version = -1;
}

void GpuCache::uploadMesh(const Mesh& in, MeshEntry& e) {
    ++meshUploads_;
    const size_t n = in.positions.size();
    // Triangles that index past the vertices are a content error: dropped,
    // so the driver never reads outside the buffer.
    std::vector<uint32_t> indices;
    indices.reserve(in.indices.size());
    bool bad = false;
    for (size_t t = 0; t + 2 < in.indices.size(); t += 3) {
        uint32_t a = in.indices[t], b = in.indices[t + 1], c = in.indices[t + 2];
        if (a >= n || b >= n || c >= n) {
            bad = true;
            continue;
        }
        indices.insert(indices.end(), {a, b, c});
    }
    if (bad || in.indices.size() % 3 != 0) reportOnce("mesh '" + in.name + "' has indices outside its vertices; those triangles are not drawn");

    std::vector<Vec3> computedNormals;
    const std::vector<Vec3>* normals = &in.normals;
    if (in.normals.size() != n) {
        Mesh copy;
        copy.positions = in.positions;
        copy.indices = indices;
        primitives::recalculateNormals(copy);
        computedNormals = std::move(copy.normals);
        normals = &computedNormals;
    }
    bool hasUvs = in.uvs.size() == n;

    std::vector<float> vertices;
    vertices.reserve(n * 8);
    Vec3 lo(0), hi(0);
    for (size_t i = 0; i < n; ++i) {
        const Vec3& p = in.positions[i];
        const Vec3& q = (*normals)[i];
        Vec2 uv = hasUvs ? in.uvs[i] : Vec2(0);
        vertices.insert(vertices.end(), {p.x, p.y, p.z, q.x, q.y, q.z, uv.x, uv.y});
        lo = i == 0 ? p : glm::min(lo, p);
        hi = i == 0 ? p : glm::max(hi, p);
    }
    if (indices.empty()) {
        freeMesh(e.gpu);
        e.drawable = false;
        return;
    }
    GpuMesh& g = e.gpu;
    if (!g.vao) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
    }
    glBindVertexArray(g.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(float)), vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)), indices.data(),
                 GL_STATIC_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
    glBindVertexArray(0);
    g.indexCount = static_cast<GLsizei>(indices.size());
    g.boundsCentre = (lo + hi) * 0.5f;
    g.boundsRadius = glm::length(hi - lo) * 0.5f;
    e.drawable = true;
}

GLuint GpuCache::white() {
    if (!white_) {
        const uint8_t pixel[4] = {255, 255, 255, 255};
        glGenTextures(1, &white_);
        glBindTexture(GL_TEXTURE_2D, white_);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    }
    return white_;
}

GLuint GpuCache::texture(const TexturePtr& texture) {
    if (!texture) return white();
    TextureEntry& e = textures_[texture.get()];
    bool sameOwner = !e.owner.expired() && e.owner.lock() == texture;
    if (!sameOwner || e.version != texture->version || e.repeat != texture->repeat || e.smooth != texture->smooth) {
        const bool rowsOnly = sameOwner && uploadEditedRows(*texture, e);
        e.owner = texture;
        e.version = texture->version;
        if (!rowsOnly) uploadTexture(*texture, e);
    }
    return e.valid ? e.id : white();
}

void GpuCache::refresh(const TexturePtr& texture) {
    if (texture && textures_.count(texture.get())) this->texture(texture);
}

namespace {

/// True when halving `height` (rounded down, to 1) never meets an odd size above 1.
bool halvesEvenly(int height) {
    for (; height > 1; height /= 2)
        if (height % 2 != 0) return false;
    return true;
}

/// One level of the bound texture from RGBA8 rows stored top first.
void uploadRowsFlipped(GLint level, int width, int height, const uint8_t* pixels, bool allocate) {
    if (allocate) glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    const size_t row = size_t(width) * 4;
    for (int y = 0; y < height; ++y)
        glTexSubImage2D(GL_TEXTURE_2D, level, 0, height - 1 - y, width, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixels + size_t(y) * row);
}

}  // namespace

bool GpuCache::uploadEditedRows(const Texture& t, TextureEntry& e) {
    // Only a single-level image of the same size and sampling whose edits
    // since the uploaded version were all noted (the font atlas adding glyphs:
    // a few rows, where the whole 512x512 image is a megabyte).
    const bool mipmaps = t.repeat && t.smooth && t.width > 1 && t.height > 1;
    int top = 0, bottom = -1;
    if (!e.valid || mipmaps || e.width != t.width || e.height != t.height || e.repeat != t.repeat ||
        e.smooth != t.smooth || !t.rowsEditedSince(e.version, top, bottom))
        return false;
    const std::vector<uint8_t>& pixels = t.pixels();
    if (pixels.size() != size_t(t.width) * t.height * 4) return false;
    ++textureRowUploads_;
    glBindTexture(GL_TEXTURE_2D, e.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows stored top first go to their flipped places one at a time, as in a whole upload.
    const size_t row = size_t(t.width) * 4;
    for (int y = top; y <= bottom; ++y)
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, t.height - 1 - y, t.width, 1, GL_RGBA, GL_UNSIGNED_BYTE,
                        pixels.data() + size_t(y) * row);
    e.cutout = false;
    for (size_t i = 3; i < pixels.size() && !e.cutout; i += 4) e.cutout = pixels[i] < 128;
    return true;
}

void GpuCache::uploadTexture(Texture& t, TextureEntry& e) {
    ++textureUploads_;
    const std::vector<uint8_t>& pixels = t.pixels();  // paints a texture made with a painter
    if (t.width <= 0 || t.height <= 0 || pixels.size() != size_t(t.width) * t.height * 4) {
        reportOnce("texture '" + t.name + "' has " + std::to_string(pixels.size()) + " bytes for " +
                   std::to_string(t.width) + "x" + std::to_string(t.height) + " pixels; drawn white");
        e.valid = false;
        return;
    }
    if (!e.id) glGenTextures(1, &e.id);
    glBindTexture(GL_TEXTURE_2D, e.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows are stored from the top; GL's first row is the bottom (v = 0). They
    // go up one at a time into their flipped place rather than through a
    // flipped copy of the whole image (4 MB for a 1024x1024 texture).
    const bool resized = !(e.width == t.width && e.height == t.height && e.valid);
    uploadRowsFlipped(0, t.width, t.height, pixels.data(), resized);
    // Repeating (world) textures get mipmaps so roads stay calm in the distance.
    bool mipmaps = t.repeat && t.smooth && t.width > 1 && t.height > 1;
    std::vector<MipLevel> levels;
    if (mipmaps) {
        // The box filter pairs rows from the first: from the top or the
        // bottom gives the same levels only while every height halves evenly.
        if (halvesEvenly(t.height)) {
            levels = mipChain(pixels, t.width, t.height);
            for (size_t i = 0; i < levels.size(); ++i)
                uploadRowsFlipped(static_cast<GLint>(i + 1), levels[i].width, levels[i].height, levels[i].pixels.data(), true);
        } else {
            std::vector<uint8_t> flipped(pixels.size());
            const size_t row = size_t(t.width) * 4;
            for (int y = 0; y < t.height; ++y)
                std::copy_n(&pixels[size_t(t.height - 1 - y) * row], row, &flipped[size_t(y) * row]);
            levels = mipChain(flipped, t.width, t.height);
            for (size_t i = 0; i < levels.size(); ++i)
                glTexImage2D(GL_TEXTURE_2D, static_cast<GLint>(i + 1), GL_RGBA8, levels[i].width, levels[i].height, 0,
                             GL_RGBA, GL_UNSIGNED_BYTE, levels[i].pixels.data());
        }
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, static_cast<GLint>(levels.size()));
    GLint wrap = t.repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    !t.smooth ? GL_NEAREST : (mipmaps ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, t.smooth ? GL_LINEAR : GL_NEAREST);
    e.cutout = false;
    for (size_t i = 3; i < pixels.size() && !e.cutout; i += 4) e.cutout = pixels[i] < 128;
    e.width = t.width;
    e.height = t.height;
    e.repeat = t.repeat;
    e.smooth = t.smooth;
    e.valid = true;
    // The GPU holds the image now; a painted texture's CPU copy is painted
    // again only if something reads it (a hit test), which most never do.
    t.releasePixels();
}

bool GpuCache::hasCutout(const TexturePtr& texture) const {
    if (!texture) return false;
    auto it = textures_.find(texture.get());
    return it != textures_.end() && it->second.valid && it->second.cutout;
}

void GpuCache::collectGarbage() {
    for (auto it = meshes_.begin(); it != meshes_.end();) {
        if (it->second.owner.expired()) {
            freeMesh(it->second.gpu);
            it = meshes_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = textures_.begin(); it != textures_.end();) {
        if (it->second.owner.expired()) {
            if (it->second.id) glDeleteTextures(1, &it->second.id);
            it = textures_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace kb::frontend
