#pragma once
// Paints a newly opened scene's textures on worker threads while its first
// frame is drawn. Procedural textures paint on first read (see Texture.h);
// read one by one by the uploads of a scene's first frames they held that
// frame for tens of milliseconds (a cockpit dial alone took 20-30 ms).
//
// Only the frontend reads a texture while workers paint: the upload asks
// `waitFor` first (a texture no worker has taken yet is painted by the
// caller), and `finish` joins every worker before the game runs again, so
// game code (sprite hit tests) never meets a texture being painted.

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "platform/render/Texture.h"

namespace kb {
class Runtime;
}

namespace kb::frontend {

class TexturePrepainter {
public:
    /// Workers to paint with: one less than the cores (the drawing thread keeps one), at most `kMaxWorkers`.
    static constexpr unsigned kMaxWorkers = 8;

    TexturePrepainter() = default;
    ~TexturePrepainter();
    TexturePrepainter(const TexturePrepainter&) = delete;
    TexturePrepainter& operator=(const TexturePrepainter&) = delete;

    /// Starts painting the textures not painted yet (duplicates and nullptr
    /// are skipped); finishes an earlier start first. `workers` 0: the
    /// machine's choice; with no worker every texture is painted by `waitFor`.
    void start(const std::vector<TexturePtr>& textures, unsigned workers = 0);
    /// Returns once the texture's pixels may be read on this thread: at once
    /// for a texture that is not in the started set.
    void waitFor(const Texture* texture);
    /// Paints what is left and joins the workers.
    void finish();

    /// Textures in the current set (for tests).
    size_t size() const { return jobs_.size(); }

private:
    enum State : int { kQueued, kPainting, kDone };
    struct Job {
        TexturePtr texture;
        std::atomic<int> state{kQueued};
    };
    /// Paints the job if nobody has taken it; true when this call painted it.
    bool paint(Job& job);
    void work();

    std::vector<std::unique_ptr<Job>> jobs_;
    std::unordered_map<const Texture*, Job*> byTexture_;
    std::atomic<size_t> next_{0};
    std::vector<std::thread> workers_;
    std::mutex mutex_;
    std::condition_variable painted_;
};

/// The scene's textures that are not painted yet: its active renderers'
/// materials, images and world labels.
std::vector<TexturePtr> unpaintedSceneTextures(Runtime& runtime);

}  // namespace kb::frontend
