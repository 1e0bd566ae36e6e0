#pragma once
// The scene's walking: the live walking mesh and the crowd of agents on it.
// Content gives it a mesh when a scene loads (setMesh); agents join while
// enabled; each physics step the crowd moves every agent one step along its
// path, avoiding the others, in the order they joined (one thread, fixed
// steps: the same run walks the same way bit for bit). Carves (a parked
// bus) change the mesh; every agent then plans again on the new one.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/Subsystem.h"
#include "platform/navigation/NavMesh.h"

class dtCrowd;

namespace kb {

class NavAgent;
class Runtime;

class NavigationWorld : public Subsystem {
public:
    static constexpr int kMaxAgents = 64;
    static constexpr float kMaxAgentRadius = 0.6f;

    explicit NavigationWorld(Runtime& runtime);
    ~NavigationWorld() override;
    NavigationWorld(const NavigationWorld&) = delete;
    NavigationWorld& operator=(const NavigationWorld&) = delete;

    /// Makes a live mesh from built data (a fresh copy: no carves) and puts
    /// every enabled agent on it. Null clears the mesh.
    void setMesh(std::shared_ptr<const NavMeshData> data);
    NavMesh* mesh() const { return mesh_.get(); }
    /// Moves on with every new mesh, so a carve id from an earlier one is
    /// never taken for a carve of this one.
    std::uint64_t meshGeneration() const { return generation_; }
    /// Changes whenever plans made before are stale (a new mesh or a carve).
    std::uint64_t planStamp() const { return (generation_ << 32) + (mesh_ ? mesh_->version() : 0); }

    /// Cuts a carve into the current mesh; 0 without a mesh.
    int addCarve(NavCarve carve);
    /// Removes a carve of the given mesh generation (ignored for an older mesh).
    void removeCarve(std::uint64_t generation, int id);

    void fixedStep(double dt) override;

    /// Agents standing on the mesh.
    int agentsOnMesh() const;

private:
    friend class NavAgent;

    void join(NavAgent& agent);
    void leave(NavAgent& agent);
    void place(NavAgent& agent);
    void unplace(NavAgent& agent);
    void plan(NavAgent& agent);
    void stand(NavAgent& agent);
    float remaining(const NavAgent& agent) const;
    float measureRemaining(const NavAgent& agent) const;
    void replanAll();
    /// Marks the crowd changed: remaining distances measured before no longer hold.
    void touched() { ++crowdState_; }

    Runtime& runtime_;
    std::unique_ptr<NavMesh> mesh_;
    dtCrowd* crowd_ = nullptr;
    std::vector<NavAgent*> agents_;  // enabled agents, in the order they joined
    std::uint64_t generation_ = 0;
    // Moves on with every change to the crowd or an agent in it (see touched()).
    std::uint64_t crowdState_ = 1;
};

}  // namespace kb
