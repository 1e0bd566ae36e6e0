#pragma once
// The runtime: owns the open scene, the kept objects, the clocks, the
// scheduler of delayed calls and sequences, the registries and the services,
// and advances one frame at a time. Headless and deterministic: the same
// inputs (frame deltas, injected input, seed, store) give the same run.
//
// Order of one frame (advanceFrame):
//   1. clocks: real delta (cut to 0.25 s) times the time scale advances game time
//   2. start pass: onStart of every active, enabled component not yet started
//   3. fixed steps, as many 0.02 s game-time steps as game time has moved past:
//        onFixedUpdate of every component, then each subsystem's fixedStep
//        (physics steps the world and delivers contact events)
//   4. start pass again (for components made during the steps)
//   5. subsystems' beforeUpdate (input axes, UI pointer events, audio playback)
//   6. onUpdate of every started, active, enabled component in creation order
//   7. delayed and repeating calls that are due, by due time then order made
//   8. timed sequences whose wait is over
//   9. onLateUpdate
//  10. subsystems' lateFrame
//  11. deferred destruction (onDisable, onDestroy, then the memory)
//  12. a pending scene change: the open scene is torn down and the new one built;
//      asynchronous loads advance their progress and may activate here
//  13. subsystems' endFrame (input edges cleared, held-back input applied)
// Subsystems take each hook in the order they were made (first get<S>()).
// A frame listener, when set, is told before step 1 and after step 13.
// Components made during a phase join the lists at once but are first updated on
// the next frame; destruction requested anywhere takes effect in step 11.

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "platform/core/ComponentRegistry.h"
#include "platform/core/ComponentView.h"
#include "platform/core/FrameListener.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/Subsystem.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"

namespace kb {

class PreferenceStore;

/// The engine's main object: one per game process (or per test).
class Runtime {
public:
    Runtime();
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // Frames ------------------------------------------------------------------
    /// Advances one frame that took realDelta seconds of real time.
    void advanceFrame(double realDelta);
    /// Advances frames of 1/60 s until the given real seconds have passed.
    void advanceSeconds(double realSeconds, double frameDelta = 1.0 / 60.0);
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    /// True while advanceFrame runs.
    /// One listener told of every frame's start and end (null: none).
    void setFrameListener(FrameListener* listener) { frameListener_ = listener; }
    FrameListener* frameListener() const { return frameListener_; }
    bool inFrame() const { return inFrame_; }
    /// Whether something draws this runtime's frames (true unless told: a
    /// headless session says false). While false the per-frame hooks of classes
    /// marked KB_DRAWING_ONLY are skipped; game logic runs exactly the same.
    void setPresenting(bool presenting) { presenting_ = presenting; }
    bool presenting() const { return presenting_; }

    // Objects -----------------------------------------------------------------
    /// Makes an empty active object in the open scene (under parent if given,
    /// keeping a zero local pose).
    GameObject& createObject(std::string name, Transform* parent = nullptr);
    /// Requests destruction of an object and its children at the end of the
    /// frame (or after delay game seconds).
    void destroy(GameObject& object, double delay = 0);
    void destroy(Component& component);
    /// Moves a root object (with its children) to the scene of kept objects.
    void dontDestroyOnLoad(GameObject& object);

    // Finding (active objects only unless stated) -------------------------------
    template <class T>
    T* findObjectOfType() const {
        for (Component* c : components_)
            if (!c->removed_ && c->gameObject().activeInHierarchy())
                if (auto* t = dynamic_cast<T*>(c)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : components_)
            if (!c->removed_ && (includeInactive || c->gameObject().activeInHierarchy()))
                if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
        return out;
    }
    /// The components of type T on active objects in creation order: the list
    /// findObjectsOfType<T>() makes, but kept up to date as components come and
    /// go and objects are (de)activated, so a per-frame reader (the frontend's
    /// cameras, renderers, lights, canvases, particles) visits only its kind.
    /// The first request for a type scans every component once. Walking the
    /// view is always memory-safe; a walker that adds, destroys or
    /// (de)activates components should walk toVector() instead.
    template <class T>
    ComponentView<T> componentsOfType() {
        const int kind = registry_.kindOf(
            std::type_index(typeid(T)), [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; },
            components_);
        return ComponentView<T>(registry_.members(kind, components_));
    }
    /// First active object with the tag, or nullptr.
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findObjectsWithTag(std::string_view tag) const;
    /// First active object with the name, or nullptr.
    GameObject* find(std::string_view name) const;

    // Templates ---------------------------------------------------------------
    TemplateRegistry& templates() { return templates_; }
    /// Builds an object from a template at a world pose, under parent if given.
    /// Unknown name: an error line and nullptr.
    GameObject* instantiate(std::string_view templateName, const Vec3& position = {},
                            const Quat& rotation = Quat(1, 0, 0, 0), Transform* parent = nullptr);

    /// While a BuildScope lives, onCreate/onEnable of new components wait, so a
    /// builder can add every component and set its fields first.
    class BuildScope {
    public:
        explicit BuildScope(Runtime& rt) : rt_(rt) { ++rt_.buildDepth_; }
        ~BuildScope() { rt_.endBuild(); }
        BuildScope(const BuildScope&) = delete;
        BuildScope& operator=(const BuildScope&) = delete;

    private:
        Runtime& rt_;
    };

    // Scenes ------------------------------------------------------------------
    SceneRegistry& scenes() { return scenes_; }
    /// Requests the scene; it replaces the open one at the end of the frame.
    /// Unknown name: an error line, false, and the open scene keeps running.
    bool loadScene(std::string_view name);
    /// Starts an asynchronous load (never null; failed() when the name is unknown).
    std::shared_ptr<AsyncSceneLoad> loadSceneAsync(std::string_view name);
    /// Opens a scene at once (start-up and tests; outside a frame only).
    bool openScene(std::string_view name);
    /// Name of the open scene ("" before the first).
    const std::string& sceneName() const { return active_->name(); }
    Scene& activeScene() { return *active_; }
    Scene& keptScene() { return *kept_; }
    /// Frames an asynchronous load needs to reach 0.9.
    void setAsyncLoadFrames(int frames) { asyncFrames_ = frames < 1 ? 1 : frames; }

    // Services ----------------------------------------------------------------
    /// The subsystem of type S, made on first use with S(Runtime&).
    template <class S>
    S& get() {
        if (S* found = tryGet<S>()) return *found;
        auto owned = std::make_unique<S>(*this);
        S& ref = *owned;
        subsystemIndex_.emplace(std::type_index(typeid(S)), subsystems_.size());
        subsystemByInfo_.emplace_back(&typeid(S), subsystems_.size());
        subsystems_.push_back(std::move(owned));
        return ref;
    }
    /// The subsystem of type S if it exists yet.
    template <class S>
    S* tryGet() {
        // Components ask every frame: the type's own record is compared by
        // address first (no name comparisons), the map answers the rest.
        const std::type_info* info = &typeid(S);
        for (const auto& [known, index] : subsystemByInfo_)
            if (known == info) return static_cast<S*>(subsystems_[index].get());
        auto it = subsystemIndex_.find(std::type_index(*info));
        if (it == subsystemIndex_.end()) return nullptr;
        subsystemByInfo_.emplace_back(info, it->second);
        return static_cast<S*>(subsystems_[it->second].get());
    }

    Random& random() { return random_; }
    /// The preference store (an in-memory one until setStore is called).
    PreferenceStore& store();
    void setStore(std::unique_ptr<PreferenceStore> store);

    // Scheduler (used through Component) ----------------------------------------
    void schedule(Component& target, std::string_view operation, double delay, double period);
    bool isScheduled(const Component& target, std::string_view operation) const;
    bool isScheduled(const Component& target) const;
    void cancel(const Component& target, std::string_view operation);
    void cancelAll(const Component& target);
    void startSequence(Component& owner, std::string_view name, Sequence sequence);
    void stopSequence(const Component& owner, std::string_view name);
    void stopAllSequences(const Component& owner);
    bool isSequenceRunning(const Component& owner, std::string_view name) const;

private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    struct ScheduledCall {
        Handle<Component> target;
        const Component* owner;  // identity for cancel; never dereferenced
        std::string operation;
        double period;  // < 0: once
    };
    struct RunningSequence {
        Handle<Component> owner;
        const Component* ownerId;
        std::string name;
        Sequence sequence;
        bool stopped = false;
    };
    struct DelayedDestroy {
        Handle<GameObject> object;
        double due;
    };

    void registerComponent(Component& c);
    void componentAttached(Component& c);
    void endBuild();
    void createAndEnable(Component& c);
    void activationChanged(GameObject& object);
    void enableComponent(Component& c);
    void disableComponent(Component& c);
    void runStartPass();
    void runFixedSteps();
    void runDueCalls();
    void runSequences();
    bool afterResume(RunningSequence& s);
    void moveSubtree(GameObject& root, Scene& to);
    void runDeferredDestruction();
    void retire(const std::vector<GameObject*>& objects);
    void destroyNow(GameObject& object);
    void destroyComponentNow(Component& c);
    void purgeRemoved();
    void processSceneLoads();
    void switchScene(const std::string& name);
    GameObject* findIn(const Scene& scene, std::string_view name, bool byTag) const;

    Time time_;
    Random random_;
    std::unique_ptr<PreferenceStore> store_;
    std::unique_ptr<Scene> kept_;
    std::unique_ptr<Scene> active_;
    SceneRegistry scenes_;
    TemplateRegistry templates_;
    std::vector<std::unique_ptr<Subsystem>> subsystems_;
    std::map<std::type_index, size_t> subsystemIndex_;
    std::vector<std::pair<const std::type_info*, size_t>> subsystemByInfo_;  // the same, by record address

    std::vector<Component*> components_;     // every live component, in creation order
    std::vector<Component*> updaters_;       // those whose class has onUpdate, same order
    std::vector<Component*> lateUpdaters_;   // ... onLateUpdate
    std::vector<Component*> fixedUpdaters_;  // ... onFixedUpdate
    std::vector<Component*> startQueue_;     // enabled since the last start pass, not yet started
    ComponentRegistry registry_;             // per-type lists for componentsOfType
    bool anyRemoved_ = false;
    int buildDepth_ = 0;
    std::vector<Handle<Component>> buildQueue_;

    std::multimap<std::pair<double, unsigned long long>, ScheduledCall> calls_;
    unsigned long long callOrder_ = 0;
    std::vector<RunningSequence> sequences_;

    std::vector<Handle<GameObject>> destroyQueue_;
    std::vector<Handle<Component>> componentDestroyQueue_;
    std::vector<DelayedDestroy> delayedDestroys_;

    std::string pendingScene_;
    std::vector<std::shared_ptr<AsyncSceneLoad>> asyncLoads_;
    int asyncFrames_ = 4;
    bool inFrame_ = false;
    bool presenting_ = true;
    FrameListener* frameListener_ = nullptr;
};

}  // namespace kb
