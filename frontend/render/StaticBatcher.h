#pragma once
// Merges the world's still renderers into a few big meshes, one per look and
// tile, so the software rasteriser pays one draw call for a street block
// instead of one per wall, kerb and tree. Material colours travel in the
// vertices, so facades that differ only in colour share a batch.
//
// A renderer joins once it has kept its mesh, material and world matrix for a
// few frames; a change (it moves, is switched off or destroyed, its material
// is swapped or recoloured) takes it out of its batch, which is rebuilt
// without it. Each change makes it wait four times longer before it may join
// again, so a moving bus or a blinking marker stays single and costs no
// rebuilds, while a road whose surface the weather swaps now and then is
// merged again once it has settled. Plain CPU data: the renderer
// uploads each batch when its version changes.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "frontend/render/SceneGather.h"
#include "platform/render/Material.h"

namespace kb::frontend {

/// One merged mesh: world-space vertices of every renderer in it.
struct MergedBatch {
    /// The shared look (texture, shading, emission, texture transform), in white:
    /// each vertex carries its renderer's material colour.
    std::shared_ptr<Material> material;
    /// Interleaved per vertex: position 3, normal 3, uv 2, colour 4.
    std::vector<float> vertices;
    std::vector<uint32_t> indices;
    Vec3 centre{0, 0, 0};
    float radius = 0;           ///< of the whole batch, for culling
    float largestItemRadius = 0;  ///< for skipping small details far away as single renderers are
    int items = 0;
    int version = 0;  ///< changes whenever the data changes
    bool live = false;  ///< false: no renderer left in it
};

inline constexpr int kBatchFloatsPerVertex = 12;

class StaticBatcher {
public:
    /// Frames (counting the first) a new renderer must be seen unchanged before it is merged.
    static constexpr int kSettleFrames = 3;
    /// Side of the square tiles (metres, along x and z) that batches are cut into.
    static constexpr float kTileSize = 192.f;
    /// Renderers smaller than this (bounding radius, metres) go to a tile's detail batch.
    static constexpr float kDetailRadius = 1.5f;

    /// Takes this frame's renderers (as gathered, in any order); afterwards
    /// inBatch(i) says whether items[i] is drawn by a batch. Bounds are the
    /// meshes' local bounding spheres (centre, radius), one per item
    /// (radius < 0: not drawable, never merged).
    /// Each rebuilt batch is handed to `built` as soon as it is made, so a
    /// caller can upload it and release its vertices before the next is made.
    void update(const std::vector<DrawItem>& items, const std::vector<std::pair<Vec3, float>>& localBounds,
                const std::function<void(size_t)>& built = {});
    bool inBatch(size_t item) const { return item < inBatch_.size() && inBatch_[item]; }
    /// Every batch, live or not (indices stay stable; empty ones are reused).
    const std::vector<MergedBatch>& batches() const { return batches_; }
    /// Frees a batch's vertices once they are uploaded (they are made again
    /// from its renderers' meshes when it changes).
    void releaseData(size_t batch);
    /// Forgets everything (a scene change frees the merged meshes at once).
    void clear();

    /// Everything of a material that draws differently but its colour:
    /// texture, shading, emission, texture scale and offset.
    using LookKey = std::tuple<const Texture*, int, float, float, float, float, float, float, float>;
    static LookKey lookOf(const Material& m);

private:
    /// What a batch shares: a look, a tile and a size class.
    using BatchKey = std::tuple<LookKey, int, int, bool>;

    struct Tracked {
        std::weak_ptr<void> life;
        MeshPtr mesh;  // held, so a freed mesh's address cannot come back as another mesh
        int meshVersion = 0;
        MaterialPtr material;
        Color color;
        LookKey look;
        Mat4 model{1.f};
        int stillFrames = 0;
        int changes = 0;  // since it was first seen
        int batch = -1;
        uint64_t seen = 0;
    };

    /// Unchanged frames a renderer needs before it joins, after `changes` changes.
    static int settleFrames(int changes);
    void rebuild(int batch);
    int batchFor(const BatchKey& key, const Material& look);

    std::unordered_map<const void*, Tracked> tracked_;
    std::map<BatchKey, int> batchIndex_;
    std::vector<MergedBatch> batches_;
    std::vector<std::vector<const void*>> members_;  // per batch
    std::vector<BatchKey> keys_;                      // per batch
    std::vector<int> freeSlots_;  // emptied batches, reused so scene changes do not grow the list
    std::vector<char> inBatch_;
    std::vector<char> dirty_;
    uint64_t frame_ = 0;
};

}  // namespace kb::frontend
