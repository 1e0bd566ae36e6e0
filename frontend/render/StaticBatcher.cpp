/*
 * Keeps one record per renderer, compares it with what arrives each frame and moves the renderer
 * into or out of a merged mesh. All of it runs from update: a first pass over the items settles
 * who joins or leaves, a second handles records not seen this frame, and last the batches marked
 * dirty are rebuilt, once each. batches_, members_, keys_ and dirty_ run in parallel by batch
 * index, and a record's batch must agree with members_, because rebuild looks its members up in
 * tracked_.
 */
#include "frontend/render/StaticBatcher.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Primitives.h"

namespace kb::frontend {

namespace {

// Compares the control blocks, which still works once the object is gone; an address alone could
// belong to a new object in the same place.
bool sameOwner(const std::weak_ptr<void>& a, const std::weak_ptr<void>& b) {
    return !a.owner_before(b) && !b.owner_before(a);
}

bool sameColor(const Color& a, const Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

}  // namespace

// Shifting by two per change multiplies by four: 3, 12, 48, 192, then 768 frames from the fourth
// change on, where the cap of 8 holds it.
int StaticBatcher::settleFrames(int changes) {
    return kSettleFrames << std::min(2 * changes, 8);
}

StaticBatcher::LookKey StaticBatcher::lookOf(const Material& m) {
    return {m.mainTexture.get(), static_cast<int>(m.shading), m.emission.r, m.emission.g, m.emission.b,
            m.textureScale.x, m.textureScale.y, m.textureOffset.x, m.textureOffset.y};
}

void StaticBatcher::releaseData(size_t batch) {
    if (batch >= batches_.size()) return;
    // Swapping with an empty vector gives the memory back, where clear() would keep the capacity;
    // bounds, material and version stay for drawing.
    std::vector<float>().swap(batches_[batch].vertices);
    std::vector<uint32_t>().swap(batches_[batch].indices);
}

void StaticBatcher::clear() {
    tracked_.clear();
    batchIndex_.clear();
    batches_.clear();
    members_.clear();
    keys_.clear();
    freeSlots_.clear();
    dirty_.clear();
    inBatch_.clear();
}

int StaticBatcher::batchFor(const BatchKey& key, const Material& look) {
    auto it = batchIndex_.find(key);
    if (it != batchIndex_.end()) return it->second;
    int index;
    if (!freeSlots_.empty()) {
        // A reused slot keeps counting its version up, so an uploader that compares versions sees
        // the new contents.
        index = freeSlots_.back();
        freeSlots_.pop_back();
    } else {
        index = static_cast<int>(batches_.size());
        batches_.emplace_back();
        members_.emplace_back();
        keys_.emplace_back();
        dirty_.push_back(0);
    }
    auto material = std::make_shared<Material>(look);
    material->name = look.name + " (merged)";
    material->color = Color::white();
    batches_[static_cast<size_t>(index)].material = std::move(material);
    keys_[static_cast<size_t>(index)] = key;
    batchIndex_.emplace(key, index);
    return index;
}

void StaticBatcher::update(const std::vector<DrawItem>& items, const std::vector<std::pair<Vec3, float>>& localBounds,
                           const std::function<void(size_t)>& built) {
    ++frame_;
    inBatch_.assign(items.size(), 0);
    auto leave = [&](Tracked& t, const void* source) {
        if (t.batch < 0) return;
        auto& members = members_[static_cast<size_t>(t.batch)];
        members.erase(std::remove(members.begin(), members.end(), source), members.end());
        dirty_[static_cast<size_t>(t.batch)] = 1;
        t.batch = -1;
    };

    for (size_t i = 0; i < items.size() && i < localBounds.size(); ++i) {
        const DrawItem& item = items[i];
        // See-through materials are sorted far to near every frame, so they stay single.
        if (!item.source || !item.material || item.material->shading == ShadingMode::Transparent ||
            localBounds[i].second < 0)
            continue;
        auto [it, fresh] = tracked_.try_emplace(item.source);
        Tracked& t = it->second;
        if (!fresh && !sameOwner(t.life, item.life)) {  // a new renderer where a destroyed one was
            // Leave first: the reset below sets batch to -1, and the old membership could no
            // longer be found.
            leave(t, item.source);
            t = Tracked{};
            fresh = true;
        }
        const Material& mat = *item.material;
        // Colour and look are compared as well as the pointer, since a material can be edited in
        // place. The matrix must match exactly, so even a tiny drift counts as a move.
        const bool same = !fresh && t.mesh == item.mesh && t.meshVersion == item.mesh->version &&
                          t.material == item.material && sameColor(t.color, mat.color) && t.look == lookOf(mat) &&
                          t.model == item.model;
        if (!same) {
            if (!fresh) {
                leave(t, item.source);
                t.changes = std::min(t.changes + 1, 100);
            }
            t.life = item.life;
            t.mesh = item.mesh;
            t.meshVersion = item.mesh->version;
            t.material = item.material;
            t.color = mat.color;
            t.look = lookOf(mat);
            t.model = item.model;
            t.stillFrames = 0;
        }
        // The frame of a change already counts as one, so an unchanged new renderer joins on its
        // third frame.
        if (t.batch < 0 && ++t.stillFrames >= settleFrames(t.changes)) {
            const glm::mat3 m3(item.model);
            const Vec3 centre = Vec3(item.model * Vec4(localBounds[i].first, 1.f));
            // The longest axis keeps the sphere around a stretched mesh: radius 0.5 under scale
            // (1, 3, 1) becomes 1.5, which is not below kDetailRadius.
            const float scale = std::max({glm::length(m3[0]), glm::length(m3[1]), glm::length(m3[2])});
            const float radius = localBounds[i].second * scale;
            // floor, not a plain cast: x = -10 belongs to tile -1, while a cast would put it in
            // tile 0 together with x = 10.
            const int tx = static_cast<int>(std::floor(centre.x / kTileSize));
            const int tz = static_cast<int>(std::floor(centre.z / kTileSize));
            t.batch = batchFor({t.look, tx, tz, radius < kDetailRadius}, mat);
            members_[static_cast<size_t>(t.batch)].push_back(item.source);
            dirty_[static_cast<size_t>(t.batch)] = 1;
        }
        // Items skipped above do not get this stamp, so a renderer whose material turned
        // transparent is taken out of its batch by the pass below.
        t.seen = frame_;
        inBatch_[i] = t.batch >= 0;
    }

    // Renderers not drawn this frame: destroyed ones are forgotten; switched-off
    // ones leave their batch, and switching off counts as a change (a blinking
    // marker soon waits longer than its blink, so it stops rebuilding batches).
    for (auto it = tracked_.begin(); it != tracked_.end();) {
        Tracked& t = it->second;
        if (t.seen == frame_) {
            ++it;
            continue;
        }
        // Must come before the erase, or rebuild would ask tracked_.at for a missing record, which
        // throws.
        leave(t, it->first);
        if (t.life.expired()) {
            it = tracked_.erase(it);
        } else {
            // True only in the first frame of an absence, so being off for 100 frames counts as
            // one change.
            if (t.seen + 1 == frame_) t.changes = std::min(t.changes + 1, 100);  // switched off just now
            t.stillFrames = 0;
            ++it;
        }
    }

    for (size_t b = 0; b < batches_.size(); ++b)
        if (dirty_[b]) {
            rebuild(static_cast<int>(b));
            if (built) built(b);
        }
}

void StaticBatcher::rebuild(int index) {
    const size_t b = static_cast<size_t>(index);
    dirty_[b] = 0;
    MergedBatch& batch = batches_[b];
    batch.vertices.clear();
    batch.indices.clear();
    batch.items = 0;
    batch.largestItemRadius = 0;
    ++batch.version;
    Vec3 lo(0), hi(0);
    bool any = false;
    size_t vertexCount = 0, indexCount = 0;
    for (const void* source : members_[b]) {
        const Tracked& t = tracked_.at(source);
        vertexCount += t.mesh->positions.size();
        indexCount += t.mesh->indices.size();
    }
    batch.vertices.reserve(vertexCount * kBatchFloatsPerVertex);
    batch.indices.reserve(indexCount);
    for (const void* source : members_[b]) {
        const Tracked& t = tracked_.at(source);
        const Mesh* meshIn = t.mesh.get();
        Mesh flat;  // a mesh without normals is shaded flat, as it is drawn single
        if (meshIn->normals.size() != meshIn->positions.size()) {
            flat.positions = meshIn->positions;
            flat.uvs = meshIn->uvs;
            const size_t count = meshIn->positions.size();
            for (size_t k = 0; k + 2 < meshIn->indices.size(); k += 3) {
                const uint32_t* tri = &meshIn->indices[k];
                if (tri[0] < count && tri[1] < count && tri[2] < count) flat.indices.insert(flat.indices.end(), tri, tri + 3);
            }
            primitives::recalculateNormals(flat);
            meshIn = &flat;
        }
        const Mesh& mesh = *meshIn;
        const size_t n = mesh.positions.size();
        const bool hasNormals = mesh.normals.size() == n, hasUvs = mesh.uvs.size() == n;
        const glm::mat3 m3(t.model);
        // The inverse transpose keeps normals at right angles to a stretched surface: under scale
        // (2, 1, 1) the normal (1, 1, 0) becomes (0.5, 1, 0).
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(m3));
        // A mirrored renderer's triangles turn the other way on screen: swap
        // two corners so the merged mesh keeps one winding.
        const bool mirrored = glm::determinant(m3) < 0;
        // Shifts this mesh's indices past the vertices already merged: after a 24-vertex mesh, 288
        // floats / 12 = 24, so index 5 becomes 29.
        const uint32_t base = static_cast<uint32_t>(batch.vertices.size() / kBatchFloatsPerVertex);
        Vec3 itemLo(0), itemHi(0);
        for (size_t v = 0; v < n; ++v) {
            const Vec3 p = Vec3(t.model * Vec4(mesh.positions[v], 1.f));
            // Normals as the shader would transform them (not renormalised:
            // it normalises per pixel after interpolating, exactly as before).
            const Vec3 q = hasNormals ? normalMatrix * mesh.normals[v] : Vec3(0, 1, 0);
            const Vec2 uv = hasUvs ? mesh.uvs[v] : Vec2(0);
            batch.vertices.insert(batch.vertices.end(),
                                  {p.x, p.y, p.z, q.x, q.y, q.z, uv.x, uv.y, t.color.r, t.color.g, t.color.b, t.color.a});
            // The first vertex sets the box; starting from zero would stretch it to the world
            // origin.
            itemLo = v == 0 ? p : glm::min(itemLo, p);
            itemHi = v == 0 ? p : glm::max(itemHi, p);
        }
        for (size_t k = 0; k + 2 < mesh.indices.size(); k += 3) {
            uint32_t a = mesh.indices[k], c1 = mesh.indices[k + 1], c2 = mesh.indices[k + 2];
            if (a >= n || c1 >= n || c2 >= n) continue;  // outside its vertices: not drawn, as single
            if (mirrored) std::swap(c1, c2);
            batch.indices.insert(batch.indices.end(), {base + a, base + c1, base + c2});
        }
        if (n == 0) continue;
        ++batch.items;
        batch.largestItemRadius = std::max(batch.largestItemRadius, glm::length(itemHi - itemLo) * 0.5f);
        lo = any ? glm::min(lo, itemLo) : itemLo;
        hi = any ? glm::max(hi, itemHi) : itemHi;
        any = true;
    }
    batch.centre = (lo + hi) * 0.5f;
    batch.radius = glm::length(hi - lo) * 0.5f;
    batch.live = !batch.indices.empty();
    if (members_[b].empty()) {
        // Its texture may be freed and its address reused by another: the key goes with it.
        batchIndex_.erase(keys_[b]);
        batch.material.reset();
        batch.live = false;
        // A slot is pushed once per emptying, as it can turn dirty again only after batchFor has
        // handed it out anew.
        freeSlots_.push_back(index);
    }
}

}  // namespace kb::frontend
