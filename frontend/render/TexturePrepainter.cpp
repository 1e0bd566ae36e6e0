/*
 * Hands textures out to threads so that one thread paints each. A job's atomic state decides who
 * paints it: workers walk the list through next_, while waitFor and finish may claim queued jobs
 * themselves. jobs_ and byTexture_ are read without a lock, so they change only while no worker
 * runs; start, waitFor and finish therefore belong on one thread.
 */
#include "frontend/render/TexturePrepainter.h"

#include <algorithm>
#include <unordered_set>

#include "platform/core/Runtime.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/WorldLabel.h"
#include "platform/ui/Image.h"

namespace kb::frontend {

TexturePrepainter::~TexturePrepainter() { finish(); }

void TexturePrepainter::start(const std::vector<TexturePtr>& textures, unsigned workers) {
    finish();
    for (const TexturePtr& t : textures) {
        if (!t || t->painted() || byTexture_.count(t.get())) continue;
        auto job = std::make_unique<Job>();
        job->texture = t;
        byTexture_.emplace(t.get(), job.get());
        jobs_.push_back(std::move(job));
    }
    if (workers == 0) {
        // hardware_concurrency may return 0 when it cannot tell; that and a single core both give
        // no workers, 4 cores give 3, and 16 give 8.
        const unsigned cores = std::thread::hardware_concurrency();
        workers = std::min(cores > 1 ? cores - 1 : 0u, kMaxWorkers);
    }
    workers = std::min<unsigned>(workers, static_cast<unsigned>(jobs_.size()));
    for (unsigned i = 0; i < workers; ++i) workers_.emplace_back([this] { work(); });
}

bool TexturePrepainter::paint(Job& job) {
    int queued = kQueued;
    // One thread wins the exchange; false may also mean another is still painting.
    if (!job.state.compare_exchange_strong(queued, kPainting)) return false;
    (void)job.texture->pixels();  // runs the painter
    {
        // Set under the lock, or a waiter that has just checked the state and not yet gone to
        // sleep would miss the notify.
        std::lock_guard<std::mutex> lock(mutex_);
        job.state = kDone;
    }
    painted_.notify_all();
    return true;
}

void TexturePrepainter::work() {
    for (size_t i = next_++; i < jobs_.size(); i = next_++) paint(*jobs_[i]);
}

void TexturePrepainter::waitFor(const Texture* texture) {
    auto it = byTexture_.find(texture);
    if (it == byTexture_.end()) return;
    Job& job = *it->second;
    if (paint(job)) return;
    std::unique_lock<std::mutex> lock(mutex_);
    painted_.wait(lock, [&] { return job.state == kDone; });
}

void TexturePrepainter::finish() {
    // What no worker has reached yet is painted here rather than waited for.
    for (auto& job : jobs_) paint(*job);
    // A job claimed by a worker may still be painting, so join before the jobs are freed.
    for (std::thread& w : workers_) w.join();
    workers_.clear();
    jobs_.clear();
    byTexture_.clear();
    next_ = 0;
}

std::vector<TexturePtr> unpaintedSceneTextures(Runtime& runtime) {
    std::vector<TexturePtr> out;
    std::unordered_set<const Texture*> seen;
    auto add = [&](const TexturePtr& t) {
        if (t && !t->painted() && seen.insert(t.get()).second) out.push_back(t);
    };
    for (MeshRenderer* r : runtime.componentsOfType<MeshRenderer>())
        for (const MaterialPtr& m : r->materials)
            if (m) add(m->mainTexture);
    for (Image* image : runtime.componentsOfType<Image>())
        if (image->sprite) add(image->sprite->texture);
    for (WorldLabel* label : runtime.componentsOfType<WorldLabel>())
        if (label->sprite) add(label->sprite->texture);
    return out;
}

}  // namespace kb::frontend
