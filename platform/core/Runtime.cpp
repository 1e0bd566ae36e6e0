/*
 * Runs the frame loop and manages what lives in it: scenes, components, delayed calls, coroutines
 * and deferred destruction. Each advanceFrame moves the clocks, then runs pending onStart hooks,
 * fixed steps, updates, due calls, sequences and late updates in that order. Requested destruction
 * and scene changes come after them, so the component lists do not shrink while hooks are being
 * run from them. Components are listed by raw pointer under the hooks they declare, and those
 * lists are purged before the memory goes. The flags created_, live_, started_ and removed_ decide
 * which hook may run next.
 */
#include "platform/core/Runtime.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "platform/core/Guard.h"
#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"

namespace kb {
namespace {

// Clocks are compared with a little slack so that sixty frames of 1/60 s make a second.
constexpr double kTimeSlack = 1e-9;
constexpr int kMaxFixedStepsPerFrame = 50;
constexpr int kMaxCallsPerFrame = 100000;

// Depth first, each parent before its children; teardown hooks run in this order too.
void collectSubtree(GameObject& root, std::vector<GameObject*>& out) {
    out.push_back(&root);
    for (Transform* c : root.transform().children()) collectSubtree(c->gameObject(), out);
}

}  // namespace

Runtime::Runtime() : kept_(std::make_unique<Scene>("DontDestroyOnLoad")), active_(std::make_unique<Scene>("")) {}

Runtime::~Runtime() {
    // Components may call into subsystems while they are torn down, so the
    // scenes go first, then the scheduler, then the subsystems.
    inFrame_ = false;
    for (Scene* s : {active_.get(), kept_.get()}) {
        std::vector<GameObject*> all;
        for (GameObject* r : s->rootObjects()) collectSubtree(*r, all);
        retire(all);
    }
    // The hooks have run but the objects still exist: the raw-pointer lists, sequences and calls
    // are emptied before the two scenes free the components they refer to.
    components_.clear();
    updaters_.clear();
    lateUpdaters_.clear();
    fixedUpdaters_.clear();
    startQueue_.clear();
    sequences_.clear();
    calls_.clear();
    active_.reset();
    kept_.reset();
    subsystems_.clear();
}

// ---------------------------------------------------------------------------
// Frame loop

void Runtime::advanceFrame(double realDelta) {
    // A NaN, infinite or negative delta becomes 0; the frame still runs, with its clocks standing
    // still.
    if (!std::isfinite(realDelta) || realDelta < 0) realDelta = 0;
    realDelta = std::min(realDelta, Time::kMaxFrameDelta);
    if (frameListener_) frameListener_->frameBegins(realDelta);
    inFrame_ = true;

    // Counted before any hook or sequence runs, because a NextFrame wait compares this number with
    // the one stored when it suspended.
    time_.frameCount_++;
    time_.unscaledDeltaTime_ = realDelta;
    time_.unscaledTime_ += realDelta;
    // With a time scale of 0 the scaled clock stops, and with it fixed steps, delayed calls and
    // timed waits, while onUpdate, NextFrame waits and unscaled time go on.
    time_.deltaTime_ = realDelta * time_.timeScale_;
    time_.time_ += time_.deltaTime_;

    runStartPass();
    runFixedSteps();
    // A second pass, so that components enabled during the fixed steps get their onStart before
    // this frame's updates.
    runStartPass();
    for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->beforeUpdate();  // a hook may make a service

    // Hooks that only feed drawing are skipped while nothing draws.
    const unsigned skipped = presenting_ ? 0u : Component::kDrawingOnlyHooks;
    // The count is taken once: a component attached by an onUpdate lands behind n and gets its
    // first update next frame. The flags are tested at each turn, since an earlier hook may have
    // disabled this one.
    for (size_t i = 0, n = updaters_.size(); i < n; ++i) {
        Component* c = updaters_[i];
        if (c->live_ && c->started_ && !c->removed_ && !(c->hooks_ & skipped))
            guardedHook("onUpdate", c, [c] { c->onUpdate(); });
    }
    runDueCalls();
    runSequences();
    for (size_t i = 0, n = lateUpdaters_.size(); i < n; ++i) {
        Component* c = lateUpdaters_[i];
        if (c->live_ && c->started_ && !c->removed_ && !(c->hooks_ & skipped))
            guardedHook("onLateUpdate", c, [c] { c->onLateUpdate(); });
    }
    for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->lateFrame();  // a hook may make a service

    runDeferredDestruction();
    // After the destruction pass, so objects already asked to go are gone before a scene is torn
    // down, and before endFrame, which therefore sees the new scene.
    processSceneLoads();
    for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->endFrame();  // a hook may make a service
    inFrame_ = false;
    if (frameListener_) frameListener_->frameEnded();
}

void Runtime::advanceSeconds(double realSeconds, double frameDelta) {
    // Written as a negation so that NaN is turned away as well.
    if (!(frameDelta > 0)) return;
    // Rounded to whole frames: 1 s in frames of 0.3 s gives 3.33, so 3 frames and 0.9 s.
    long long frames = std::llround(realSeconds / frameDelta);
    for (long long i = 0; i < frames; ++i) advanceFrame(frameDelta);
}

void Runtime::runStartPass() {
    if (startQueue_.empty()) return;
    // Index loop: components enabled by an onStart join this pass. One that
    // was disabled again before its turn waits for its next onEnable.
    for (size_t i = 0; i < startQueue_.size(); ++i) {
        Component* c = startQueue_[i];
        // A component enabled, disabled and enabled again before its start sits in the queue
        // twice; started_ makes the second entry a no-op.
        if (c->started_ || !c->live_ || c->removed_) continue;
        // Set before the hook, so an onStart that throws is not tried again.
        c->started_ = true;
        guardedHook("onStart", c, [c] { c->onStart(); });
    }
    startQueue_.clear();
}

// Step number k is due at k * dt. Multiplying the count instead of summing dt keeps rounding
// errors from piling up. If dt were 0.02 and the clock went from 0 to 0.05, the steps at 0.02 and
// 0.04 would run and the one at 0.06 would wait.
void Runtime::runFixedSteps() {
    const double dt = Time::kFixedDeltaTime;
    int steps = 0;
    while (static_cast<double>(time_.fixedSteps_ + 1) * dt <= time_.time_ + kTimeSlack) {
        // True on the 51st turn, when 50 steps have run; the remaining due steps are then counted
        // as done without running their hooks.
        if (steps++ == kMaxFixedStepsPerFrame) {
            // Far behind (only with scales above 1): drop the backlog rather than stall.
            time_.fixedSteps_ = static_cast<long long>(std::floor((time_.time_ + kTimeSlack) / dt));
            time_.fixedTime_ = static_cast<double>(time_.fixedSteps_) * dt;
            break;
        }
        time_.fixedSteps_++;
        time_.fixedTime_ = static_cast<double>(time_.fixedSteps_) * dt;
        time_.inFixedStep_ = true;
        for (size_t i = 0, n = fixedUpdaters_.size(); i < n; ++i) {
            Component* c = fixedUpdaters_[i];
            if (c->live_ && c->started_ && !c->removed_) guardedHook("onFixedUpdate", c, [c] { c->onFixedUpdate(); });
        }
        for (size_t i = 0; i < subsystems_.size(); ++i) subsystems_[i]->fixedStep(dt);  // a hook may make a service
        time_.inFixedStep_ = false;
    }
}

// ---------------------------------------------------------------------------
// Objects and components

GameObject& Runtime::createObject(std::string name, Transform* parent) {
    // A child starts in its parent's scene, so a tree under a kept object is kept as well.
    Scene& scene = parent ? parent->gameObject().scene() : *active_;
    scene.objects_.push_back(std::make_unique<GameObject>(*this, scene, std::move(name)));
    // The scene list holds pointers to separately allocated objects, so this reference survives
    // later growth of the list.
    GameObject& obj = *scene.objects_.back();
    if (parent) obj.transform().setParent(parent, false);
    return obj;
}

// Registration happens at once, but while a build is open the hooks wait in buildQueue_ until
// endBuild. Otherwise onCreate and onEnable have run, if the object is active, by the time this
// returns.
void Runtime::componentAttached(Component& c) {
    registerComponent(c);
    if (buildDepth_ > 0) {
        c.awaitingCreate_ = true;
        buildQueue_.emplace_back(&c);
    } else {
        createAndEnable(c);
    }
}

// The hook mask is read here, once, and decides which per-frame lists the component joins. Within
// a list, hooks run in the order of attachment.
void Runtime::registerComponent(Component& c) {
    components_.push_back(&c);
    const unsigned hooks = c.hookMask();
    if (hooks & Component::kUpdateHook) updaters_.push_back(&c);
    if (hooks & Component::kLateUpdateHook) lateUpdaters_.push_back(&c);
    if (hooks & Component::kFixedUpdateHook) fixedUpdaters_.push_back(&c);
    registry_.attached(c);
}

void Runtime::endBuild() {
    // Builds nest, for example a template instantiated inside a scene builder; the outermost end
    // alone releases the queue.
    if (--buildDepth_ > 0) return;
    // Taken out first, because a hook run below may open another build and fill buildQueue_ again.
    auto queue = std::move(buildQueue_);
    buildQueue_.clear();
    for (auto& h : queue) {
        if (Component* c = h.get()) {
            // Cleared one by one: while it is set, createAndEnable and enableComponent refuse the
            // component, so an earlier hook that toggles activity cannot create a later one ahead
            // of its turn.
            c->awaitingCreate_ = false;
            createAndEnable(*c);
        }
    }
}

void Runtime::createAndEnable(Component& c) {
    // On an inactive object even onCreate is put off; activationChanged comes back here once the
    // object is active.
    if (c.removed_ || c.awaitingCreate_ || !c.object_->activeInHierarchy()) return;
    if (!c.created_) {
        // Set before the hook, so onCreate runs at most once even if it throws or changes the
        // object's activity and leads back here.
        c.created_ = true;
        guarded("onCreate", c.typeName(), [&] { c.onCreate(); });
    }
    // enableComponent tests everything again, since onCreate may have disabled the component or
    // deactivated its object.
    enableComponent(c);
}

void Runtime::enableComponent(Component& c) {
    if (c.live_ || c.removed_ || c.awaitingCreate_ || !c.enabled_ || !c.object_->activeInHierarchy()) return;
    // The two functions call each other, but createAndEnable sets created_ before returning here,
    // so the recursion ends after one round.
    if (!c.created_) {
        createAndEnable(c);
        return;
    }
    // Marked live before onEnable, so a nested enable during the hook returns at the first test.
    // onStart is queued just for components that have not started yet.
    c.live_ = true;
    if (!c.started_) startQueue_.push_back(&c);
    guarded("onEnable", c.typeName(), [&] { c.onEnable(); });
}

void Runtime::disableComponent(Component& c) {
    // The live_ test pairs each onDisable with an earlier enable; a component that never went live
    // gets none.
    if (!c.live_) return;
    c.live_ = false;
    guarded("onDisable", c.typeName(), [&] { c.onDisable(); });
}

// Works on handles gathered beforehand, because hooks may add components to the object while the
// loops run. Deactivation ends sequences but leaves delayed calls in place.
void Runtime::activationChanged(GameObject& object) {
    std::vector<Handle<Component>> comps;
    for (auto& c : object.components_) {
        registry_.update(*c);  // before any hook runs, so hooks see the lists as they are now
        comps.emplace_back(c.get());
    }
    if (object.activeInHierarchy()) {
        for (auto& h : comps)
            if (Component* c = h.get()) createAndEnable(*c);
    } else {
        for (auto& h : comps) {
            if (Component* c = h.get()) {
                disableComponent(*c);
                stopAllSequences(*c);  // sequences end with their object's activity
            }
        }
    }
}

void Runtime::destroy(GameObject& object, double delay) {
    // The delay runs on scaled time. A waiting request does not set destroyRequested_, so an
    // immediate destroy can still overtake it.
    if (delay > 0) {
        delayedDestroys_.push_back({Handle<GameObject>(object), time_.time() + delay});
        return;
    }
    // Repeated requests queue the object once.
    if (object.destroyRequested_) return;
    object.destroyRequested_ = true;
    destroyQueue_.emplace_back(object);
}

void Runtime::destroy(Component& component) {
    if (component.destroyRequested_) return;
    component.destroyRequested_ = true;
    componentDestroyQueue_.emplace_back(component);
}

void Runtime::dontDestroyOnLoad(GameObject& object) {
    // The whole tree moves, starting from its root, so parents and children stay in the same
    // scene.
    GameObject& root = object.transform().root().gameObject();
    moveSubtree(root, *kept_);
}

void Runtime::moveSubtree(GameObject& root, Scene& to) {
    if (&root.scene() == &to) return;
    Scene& from = root.scene();
    std::vector<GameObject*> subtree;
    collectSubtree(root, subtree);
    std::unordered_set<GameObject*> moving(subtree.begin(), subtree.end());
    auto& src = from.objects_;
    for (auto it = src.begin(); it != src.end();) {
        if (moving.count(it->get())) {
            (*it)->scene_ = &to;
            // Ownership passes to the new list first, so the erase below drops an empty pointer
            // and the object lives on.
            to.objects_.push_back(std::move(*it));
            it = src.erase(it);
        } else {
            ++it;
        }
    }
}

void Runtime::runDeferredDestruction() {
    double now = time_.time();
    for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
        if (it->due <= now + kTimeSlack) {
            // Joins destroyQueue_, which the rounds below empty in this same frame.
            if (GameObject* o = it->object.get()) destroy(*o);
            it = delayedDestroys_.erase(it);
        } else {
            ++it;
        }
    }
    // onDestroy may request more destruction: repeat until nothing is left.
    for (int round = 0; round < 100 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty()); ++round) {
        // Taken out before any hook runs, so new requests land in the member queue for the next
        // round. After 100 rounds the rest waits for the next frame. If a parent and its child are
        // both queued, the child's handle reads empty once the parent has gone.
        auto objects = std::move(destroyQueue_);
        destroyQueue_.clear();
        for (auto& h : objects)
            if (GameObject* o = h.get()) destroyNow(*o);
        auto comps = std::move(componentDestroyQueue_);
        componentDestroyQueue_.clear();
        for (auto& h : comps)
            if (Component* c = h.get()) destroyComponentNow(*c);
    }
}

// Every hook of the dying objects first (all onDisable, then all onDestroy),
// then they leave the runtime's lists; their memory goes with their scene list.
void Runtime::retire(const std::vector<GameObject*>& objects) {
    for (GameObject* o : objects)
        for (auto& c : o->components_) disableComponent(*c);
    for (GameObject* o : objects) {
        for (auto& c : o->components_) {
            if (c->removed_) continue;
            // A component that was never created, such as one on an object that stayed inactive,
            // gets no onDestroy.
            if (c->created_) guarded("onDestroy", c->typeName(), [&] { c->onDestroy(); });
            c->removed_ = true;
            registry_.update(*c);
            // Follows onDestroy so that calls and sequences started by that hook are dropped too.
            cancelAll(*c);
            stopAllSequences(*c);
        }
    }
    anyRemoved_ = true;
    purgeRemoved();
}

void Runtime::destroyNow(GameObject& object) {
    std::vector<GameObject*> subtree;
    collectSubtree(object, subtree);
    retire(subtree);
    // The parent survives, so its child list must lose this entry before the memory goes; links
    // inside the subtree die together.
    if (Transform* p = object.transform().parent()) {
        auto& sib = p->children_;
        sib.erase(std::find(sib.begin(), sib.end(), &object.transform()));
        object.transform().parent_ = nullptr;
    }
    std::unordered_set<GameObject*> dying(subtree.begin(), subtree.end());
    auto& objs = object.scene().objects_;
    // Move the dying objects out first: their destructors must not run while
    // the scene's list is being rearranged.
    std::vector<std::unique_ptr<GameObject>> graveyard;
    for (auto it = objs.begin(); it != objs.end();) {
        if (dying.count(it->get())) {
            graveyard.push_back(std::move(*it));
            it = objs.erase(it);
        } else {
            ++it;
        }
    }
}

void Runtime::destroyComponentNow(Component& c) {
    if (c.removed_) return;
    disableComponent(c);
    if (c.created_) guarded("onDestroy", c.typeName(), [&] { c.onDestroy(); });
    c.removed_ = true;
    registry_.update(c);
    cancelAll(c);
    stopAllSequences(c);
    anyRemoved_ = true;
    purgeRemoved();
    auto& list = c.object_->components_;
    // Holds the component until the function returns, so its destructor runs after the object's
    // list and its cached lookups have let go of it.
    std::unique_ptr<Component> dying;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == &c) {
            dying = std::move(*it);
            list.erase(it);
            c.object_->forgetLookups();
            break;
        }
    }
}

void Runtime::purgeRemoved() {
    if (!anyRemoved_) return;
    anyRemoved_ = false;
    auto removed = [](Component* c) { return c->removed_; };
    // These lists hold plain pointers, which would dangle once the owning object or scene frees
    // the component.
    for (auto* list : {&components_, &updaters_, &lateUpdaters_, &fixedUpdaters_, &startQueue_})
        std::erase_if(*list, removed);
    registry_.compact();  // before the removed components' memory goes
}

// ---------------------------------------------------------------------------
// Finding

GameObject* Runtime::findIn(const Scene& scene, std::string_view text, bool byTag) const {
    // Inactive objects are passed over; among several matches the one earliest in the scene's list
    // wins.
    for (const auto& o : scene.objects_)
        if (o->activeInHierarchy() && (byTag ? o->tag() == text : o->name() == text)) return o.get();
    return nullptr;
}

GameObject* Runtime::findWithTag(std::string_view tag) const {
    if (GameObject* o = findIn(*active_, tag, true)) return o;
    return findIn(*kept_, tag, true);
}

// Objects of the active scene come before the kept ones.
std::vector<GameObject*> Runtime::findObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const Scene* s : {active_.get(), kept_.get()})
        for (const auto& o : s->objects_)
            if (o->activeInHierarchy() && o->tag() == tag) out.push_back(o.get());
    return out;
}

GameObject* Runtime::find(std::string_view name) const {
    if (GameObject* o = findIn(*active_, name, false)) return o;
    return findIn(*kept_, name, false);
}

// ---------------------------------------------------------------------------
// Templates and scenes

GameObject* Runtime::instantiate(std::string_view templateName, const Vec3& position, const Quat& rotation,
                                 Transform* parent) {
    const TemplateBuilder* builder = templates_.find(templateName);
    if (!builder) {
        logError("no object template named '" + std::string(templateName) + "'");
        return nullptr;
    }
    // Hooks wait until this scope closes, so onCreate already sees the final position and parent.
    // Inside an outer build they wait for that one.
    BuildScope scope(*this);
    GameObject& root = (*builder)(*this);
    root.transform().setPositionAndRotation(position, rotation);
    if (parent) root.transform().setParent(parent, true);
    return &root;
}

bool Runtime::loadScene(std::string_view name) {
    auto canonical = scenes_.canonicalName(name);
    if (!canonical) {
        logError("Scene '" + std::string(name) +
                 "' couldn't be loaded because it has not been registered; the open scene keeps running");
        return false;
    }
    // Just noted here; processSceneLoads switches at the end of the frame. A second request before
    // then replaces the first, and a failed one leaves it alone.
    pendingScene_ = *canonical;
    return true;
}

std::shared_ptr<AsyncSceneLoad> Runtime::loadSceneAsync(std::string_view name) {
    auto load = std::make_shared<AsyncSceneLoad>();
    auto canonical = scenes_.canonicalName(name);
    if (!canonical) {
        logError("Scene '" + std::string(name) +
                 "' couldn't be loaded because it has not been registered; the open scene keeps running");
        load->sceneName_ = std::string(name);
        load->failed_ = true;
        // A failed load is also done, so code that waits for done_ does not wait forever.
        load->done_ = true;
        return load;
    }
    load->sceneName_ = *canonical;
    asyncLoads_.push_back(load);
    return load;
}

bool Runtime::openScene(std::string_view name) {
    // During a frame the hooks of the open scene may be on the stack, so the switch is put off;
    // outside a frame it happens right here.
    if (inFrame_) return loadScene(name);
    auto canonical = scenes_.canonicalName(name);
    if (!canonical) return loadScene(name);  // logs the error
    switchScene(*canonical);
    return true;
}

void Runtime::processSceneLoads() {
    if (!pendingScene_.empty()) {
        // Moved out before the switch, because a hook or the scene builder may ask for another
        // scene, which then waits for the next frame.
        std::string name = std::move(pendingScene_);
        pendingScene_.clear();
        switchScene(name);
    }
    for (auto it = asyncLoads_.begin(); it != asyncLoads_.end(); ++it) {
        AsyncSceneLoad& load = **it;
        // With 3 frames the progress goes 0.3, 0.6, 0.9. Activation is tested from the following
        // frame on, and progress rests at 0.9 until allow_ is set.
        if (load.progress_ < 0.9f) {
            // Rise in equal steps; the last step lands exactly on 0.9.
            float step = 0.9f / static_cast<float>(asyncFrames_);
            load.progress_ = load.progress_ + step >= 0.9f - 1e-4f ? 0.9f : load.progress_ + step;
            continue;
        }
        if (!load.allow_) continue;
        // The erase gives up the list's share, so this copy keeps the load alive through the
        // switch even if the caller has dropped it.
        auto keep = *it;
        asyncLoads_.erase(it);
        switchScene(keep->sceneName_);
        keep->progress_ = 1.f;
        keep->done_ = true;
        break;  // one activation per frame
    }
}

void Runtime::switchScene(const std::string& name) {
    const SceneBuilder* builder = scenes_.builder(name);
    if (!builder) return;
    // Tear the open scene down: every hook first, then the memory at once.
    std::vector<GameObject*> all;
    for (GameObject* r : active_->rootObjects()) collectSubtree(*r, all);
    retire(all);
    // Kept objects parented into the old scene would dangle: there are none,
    // because re-parenting moves an object into its parent's scene.
    active_ = std::make_unique<Scene>(name);
    for (auto& subsystem : subsystems_) subsystem->sceneOpening();
    logInfo("scene '" + name + "' opened");
    // Declared outside the try: when the builder throws, the objects made so far stay in the scene
    // and still get their hooks as the scope closes.
    BuildScope scope(*this);
    try {
        (*builder)(*this);
    } catch (const std::exception& e) {
        logError("scene '" + name + "' failed to build: " + e.what());
    }
}

// ---------------------------------------------------------------------------
// Scheduler

void Runtime::schedule(Component& target, std::string_view operation, double delay, double period) {
    if (!target.operations().find(operation)) {
        logError("Trying to Invoke method: " + std::string(target.typeName()) + "." + std::string(operation) +
                 " couldn't be called.");
        return;
    }
    if (!std::isfinite(delay) || delay < 0) delay = 0;
    double due = time_.time() + delay;
    // The key is the due time plus a running number, so calls due at the same moment run in the
    // order they were requested and no two keys clash.
    calls_.emplace(std::make_pair(due, callOrder_++),
                   ScheduledCall{Handle<Component>(target), &target, std::string(operation), period});
}

bool Runtime::isScheduled(const Component& target, std::string_view operation) const {
    // The raw owner pointer finds the entry; the handle rules out a dead component whose address a
    // new one has taken over.
    for (const auto& [key, call] : calls_)
        if (call.owner == &target && call.operation == operation && call.target) return true;
    return false;
}

bool Runtime::isScheduled(const Component& target) const {
    for (const auto& [key, call] : calls_)
        if (call.owner == &target && call.target) return true;
    return false;
}

void Runtime::cancel(const Component& target, std::string_view operation) {
    std::erase_if(calls_, [&](const auto& kv) { return kv.second.owner == &target && kv.second.operation == operation; });
}

void Runtime::cancelAll(const Component& target) {
    std::erase_if(calls_, [&](const auto& kv) { return kv.second.owner == &target; });
}

// Takes due calls in order of time. live_ is not tested, so a disabled component still receives
// its calls.
void Runtime::runDueCalls() {
    const double now = time_.time() + kTimeSlack;
    const unsigned long long passStart = callOrder_;  // calls made during the pass wait for the next frame
    int fired = 0;
    for (;;) {
        auto it = calls_.begin();
        while (it != calls_.end() && it->first.first <= now && it->first.second >= passStart) ++it;
        if (it == calls_.end() || it->first.first > now) break;
        auto key = it->first;
        // Moved out and erased before the call, so the operation is free to schedule or cancel
        // without disturbing this loop.
        ScheduledCall call = std::move(it->second);
        calls_.erase(it);
        Component* c = call.target.get();
        if (!c || c->removed_) continue;
        // Entered again before the call, so an operation can cancel its own repetition. The next
        // time counts from the due time, not from now: due at 1.0 with period 0.25 and a clock at
        // 1.6, it fires for 1.0, 1.25 and 1.5, then waits for 1.75. Keeping the old order number
        // lets it catch up within this pass.
        if (call.period > 0) calls_.emplace(std::make_pair(key.first + call.period, key.second), call);
        if (const Operation* op = c->operations().find(call.operation))
            guarded(call.operation, c->typeName(), [&] { op->call(*c, Arg{}); });
        // Keeps a tiny period from holding the frame up indefinitely.
        if (++fired == kMaxCallsPerFrame) {
            logError("more than " + std::to_string(kMaxCallsPerFrame) + " delayed calls due in one frame; the rest wait");
            break;
        }
    }
}

// ---------------------------------------------------------------------------
// Sequences

void Runtime::startSequence(Component& owner, std::string_view name, Sequence sequence) {
    if (!sequence.valid()) return;
    sequences_.push_back(RunningSequence{Handle<Component>(owner), &owner, std::string(name), std::move(sequence)});
    // Runs at once up to its first wait. The vector may grow meanwhile, so the
    // sequence is found again by position afterwards.
    size_t index = sequences_.size() - 1;
    Sequence::HandleType h = sequences_[index].sequence.handle();
    h.resume();
    // Matched by coroutine handle, which stays the same when the vector reallocates during the
    // resume.
    for (auto& s : sequences_) {
        if (s.sequence.handle() == h) {
            afterResume(s);
            break;
        }
    }
}

// Called right after a coroutine suspended or finished: records errors and
// turns its wait into something runSequences can test.
bool Runtime::afterResume(RunningSequence& s) {
    auto h = s.sequence.handle();
    auto& promise = h.promise();
    if (promise.error) {
        // Rethrown here just to get at the message; the sequence ends and its owner carries on.
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& e) {
            logError("exception in sequence '" + s.name + "': " + e.what());
        } catch (...) {
            logError("unknown exception in sequence '" + s.name + "'");
        }
        promise.error = nullptr;
        s.stopped = true;
        return false;
    }
    if (h.done()) {
        s.stopped = true;
        return false;
    }
    auto& w = promise.wait;
    // The deadline is fixed once, at the moment of suspension: a wait of 0.5 s begun at 2.0 is due
    // at 2.5 on the scaled clock.
    if (w.kind == SequenceWait::Kind::Seconds && !w.armed) {
        w.due = time_.time() + w.seconds;
        w.armed = true;
    } else if (w.kind == SequenceWait::Kind::NextFrame && !w.armed) {
        w.frame = time_.frameCount();
        w.armed = true;
    }
    return true;
}

void Runtime::runSequences() {
    const double now = time_.time() + kTimeSlack;
    // The size is read anew at each turn, so sequences started by a resumed one are visited in
    // this pass too; their NextFrame waits carry the current frame number and hold until the next.
    for (size_t i = 0; i < sequences_.size(); ++i) {
        if (sequences_[i].stopped) continue;
        Component* owner = sequences_[i].owner.get();
        if (!owner || owner->removed_) {
            sequences_[i].stopped = true;
            continue;
        }
        auto h = sequences_[i].sequence.handle();
        auto& w = h.promise().wait;
        bool ready = false;
        switch (w.kind) {
            case SequenceWait::Kind::None: ready = true; break;
            case SequenceWait::Kind::Seconds: ready = w.due <= now; break;
            case SequenceWait::Kind::NextFrame: ready = time_.frameCount() > w.frame; break;
            case SequenceWait::Kind::Until: {
                bool ok = false;
                // A condition that throws is logged and counts as not met, so it is asked again
                // next frame. An empty one is never met.
                guarded("waitUntil", owner->typeName(), [&] { ok = w.condition && w.condition(); });
                ready = ok;
                break;
            }
        }
        if (!ready) continue;
        // Cleared before resuming, so an old armed deadline cannot be taken for the next wait's.
        // The wait belongs to the coroutine's promise, so growth of the vector does not move it.
        w = SequenceWait{};
        h.resume();
        // The vector may have grown during the resume: index again.
        afterResume(sequences_[i]);
    }
    // Entries leave at the end of the pass, when no index is in use and none of the sequences
    // resumed here is still running.
    std::erase_if(sequences_, [](const RunningSequence& s) { return s.stopped; });
}

// Marks every sequence of that name and leaves removal to runSequences, so a sequence may stop
// itself: it runs on to its next wait and is not resumed again.
void Runtime::stopSequence(const Component& owner, std::string_view name) {
    for (auto& s : sequences_)
        if (s.ownerId == &owner && s.name == name) s.stopped = true;
}

void Runtime::stopAllSequences(const Component& owner) {
    for (auto& s : sequences_)
        if (s.ownerId == &owner) s.stopped = true;
}

bool Runtime::isSequenceRunning(const Component& owner, std::string_view name) const {
    // A stopped entry can linger until the next cleanup, so the flag is tested along with the
    // name.
    for (const auto& s : sequences_)
        if (s.ownerId == &owner && s.name == name && !s.stopped && s.owner) return true;
    return false;
}

// ---------------------------------------------------------------------------
// Store

PreferenceStore& Runtime::store() {
    // Without a store from setStore, the first use opens one in memory.
    if (!store_) store_ = PreferenceStore::openInMemory();
    return *store_;
}

// The previous store is destroyed here, so references obtained earlier from store() must not be
// used afterwards. Passing null brings the in-memory store back on next use.
void Runtime::setStore(std::unique_ptr<PreferenceStore> store) { store_ = std::move(store); }

}  // namespace kb
