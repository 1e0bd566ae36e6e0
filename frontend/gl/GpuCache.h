#pragma once
// Meshes and textures on the GPU, uploaded on first use and again whenever
// their version changes. Entries are keyed by the CPU object and dropped
// once nothing holds that object any more.

#include <epoxy/gl.h>

#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/render/Mesh.h"
#include "platform/render/Texture.h"

namespace kb::frontend {

/// A mesh as vertex and index buffers; vertex attributes 0 position,
/// 1 normal, 2 uv (interleaved).
struct GpuMesh {
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLsizei indexCount = 0;
    Vec3 boundsCentre{0, 0, 0};  ///< of the positions, for culling
    float boundsRadius = 0;
};

class GpuCache {
public:
    GpuCache() = default;
    ~GpuCache();
    GpuCache(const GpuCache&) = delete;
    GpuCache& operator=(const GpuCache&) = delete;

    /// The mesh on the GPU (uploaded now if new or changed); nullptr for a
    /// mesh with nothing to draw.
    const GpuMesh* mesh(const MeshPtr& mesh);
    /// The mesh's bounding sphere (centre, radius) without uploading it;
    /// radius < 0 for a mesh with nothing to draw. Recomputed when its version changes.
    std::pair<Vec3, float> meshBounds(const MeshPtr& mesh);
    /// Frees the mesh's GPU copy (it is drawn merged elsewhere); mesh() uploads it again if asked.
    void releaseMesh(const Mesh* mesh);
    /// The texture's GL name (uploaded now if new or changed); the 1×1 white
    /// texture for nullptr or malformed pixel data. A painted texture's pixels
    /// are released once uploaded (see Texture::releasePixels).
    GLuint texture(const TexturePtr& texture);
    /// Brings a texture already on the GPU up to date now, if it changed
    /// (a texture not uploaded yet stays so until first drawn).
    void refresh(const TexturePtr& texture);
    GLuint white();
    /// True when the texture (as last uploaded) has see-through texels that
    /// opaque materials cut out.
    bool hasCutout(const TexturePtr& texture) const;
    /// Frees entries whose CPU objects are gone (call now and then).
    void collectGarbage();

    /// Uploads so far (for tests of the caching).
    int meshUploads() const { return meshUploads_; }
    int textureUploads() const { return textureUploads_; }
    /// Updates that sent only a texture's noted edited rows (not counted above).
    int textureRowUploads() const { return textureRowUploads_; }

private:
    struct MeshEntry {
        std::weak_ptr<Mesh> owner;
        int version = -1;  // of the uploaded data (-1: not uploaded)
        int boundsVersion = -1;
        Vec3 centre{0, 0, 0};
        float radius = -1;
        GpuMesh gpu;
        bool drawable = false;
    };
    /// The entry for this mesh, reset when its address now holds another mesh.
    MeshEntry& entryFor(const MeshPtr& mesh);
    struct TextureEntry {
        std::weak_ptr<Texture> owner;
        int version = -1;
        int width = 0, height = 0;
        bool repeat = true, smooth = true;
        GLuint id = 0;
        bool valid = false;
        bool cutout = false;
    };

    void uploadMesh(const Mesh& mesh, MeshEntry& entry);
    void uploadTexture(Texture& texture, TextureEntry& entry);
    /// Sends only the rows edited since the entry's version when the texture
    /// knows them (see Texture::rowsEditedSince); false: a whole upload is needed.
    bool uploadEditedRows(const Texture& texture, TextureEntry& entry);
    void reportOnce(const std::string& message);

    std::unordered_map<const Mesh*, MeshEntry> meshes_;
    std::unordered_map<const Texture*, TextureEntry> textures_;
    GLuint white_ = 0;
    int meshUploads_ = 0, textureUploads_ = 0, textureRowUploads_ = 0;
    std::set<std::string> reported_;
};

}  // namespace kb::frontend
