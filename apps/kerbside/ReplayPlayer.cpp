/*
 * Rebuilds the recorded starting conditions in a private runtime and drives it one recorded frame
 * at a time. create() refuses a replay of another version or other data before it sets anything
 * up. step() feeds a frame's screen size and actions to the runtime, advances it and compares
 * digests; the first mismatch is kept in diverged_ and ends the play. compareEnding() reads the
 * runtime's present state, so it is meant for when the frames have been played.
 */
#include "apps/kerbside/ReplayPlayer.h"

#include "app/PreferenceKeys.h"
#include "app/QENTApplication.h"
#include "autoplay/RunDigest.h"
#include "content/ContentError.h"
#include "content/ContentPaths.h"
#include "content/ContentRegistry.h"
#include "platform/app/Application.h"
#include "platform/app/LocalClock.h"
#include "platform/app/Screen.h"
#include "platform/input/Input.h"
#include "platform/input/Key.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/EventSystem.h"

namespace kerbside::replay {

std::unique_ptr<ReplayPlayer> ReplayPlayer::create(Replay replay, std::string& error) {
    const Header& h = replay.header;
    if (h.gameVersion != kb::Application::version()) {
        error = "it was recorded by Kerbside " + h.gameVersion + ", and this is Kerbside " +
                std::string(kb::Application::version());
        return nullptr;
    }
    try {
        if (h.contentId != contentIdentity(content::dataDir())) {
            error = "it was recorded with other game data (levels, city, buses or settings differ from " +
                    content::dataDir().string() + ")";
            return nullptr;
        }
    } catch (const content::ContentError& e) {
        error = e.what();
        return nullptr;
    }
    std::unique_ptr<ReplayPlayer> p(new ReplayPlayer(std::move(replay)));
    kb::Runtime& rt = p->runtime_;
    rt.setStore(kb::PreferenceStore::openInMemory());
    // The rows come from p->replay_ because the move above took the vector that h still refers to.
    // The seed and screen size are plain integers, which the move leaves readable through h.
    for (const kb::StoreRow& row : p->replay_.header.store) rt.store().setRow(row);
    rt.random().setSeed(h.seed);
    rt.get<kb::LocalClock>().setFixedNow(h.clock);
    // Captures are asked for as in the recorded run (and accepted), but a
    // replay never writes them: the watcher drops them.
    rt.get<kb::Application>().setDataFolder(std::filesystem::temp_directory_path() / "kerbside-replay");
    kb::Screen& screen = rt.get<kb::Screen>();
    screen.width = h.screenWidth;
    screen.height = h.screenHeight;
    try {
        // Store, seed, clock and screen are set before this, so whatever registration reads of
        // them is already the recorded value.
        content::registerAll(rt);
    } catch (const std::exception& e) {
        error = std::string("the game's content could not be loaded: ") + e.what();
        return nullptr;
    }
    return p;
}

// With levels (1, 0) and (2, 900) this gives 900, where the scene of level 2 starts.
size_t ReplayPlayer::lastLevelStart() const { return replay_.levels.empty() ? 0 : replay_.levels.back().second; }

void ReplayPlayer::apply(const Action& action) {
    kb::Runtime& rt = runtime_;
    if (action.isCommand) {
        const Command& c = action.command;
        switch (c.kind) {
            case Command::Kind::OpenScene: rt.openScene(c.text); break;
            case Command::Kind::LoadScene: rt.loadScene(c.text); break;
            case Command::Kind::ChooseLevel:
                // The choice is stored before the load begins, so code run by LoadLevel() finds
                // the recorded level.
                rt.store().setInt(keys::SelectedLevel, c.level);
                QENTApplication::LoadLevel(rt, c.text);
                break;
        }
        return;
    }
    const kb::InputEvent& e = action.input;
    kb::Input& in = rt.get<kb::Input>();
    using K = kb::InputEvent::Kind;
    // The fields change meaning with the kind: a is a key, a mouse button or a touch, text is an
    // axis name or typed text, and x is an axis value or part of a position.
    switch (e.kind) {
        case K::KeyDown: in.pressKey(static_cast<kb::Key>(e.a)); break;
        case K::KeyUp: in.releaseKey(static_cast<kb::Key>(e.a)); break;
        case K::KeyRepeat: in.repeatKey(static_cast<kb::Key>(e.a)); break;
        case K::MouseButton: in.setMouseButton(e.a, e.b != 0); break;
        case K::MousePosition: in.setMousePosition({e.x, e.y}); break;
        case K::Scroll: in.addScroll({e.x, e.y}); break;
        case K::AxisOverride: in.setAxisOverride(e.text, e.x); break;
        case K::AxisClear: in.clearAxisOverride(e.text); break;
        case K::Text: in.typeText(e.text); break;
        case K::Acceleration: in.setAcceleration({e.x, e.y, e.z}); break;
        case K::TouchBegin: in.beginTouch(e.a, {e.x, e.y}); break;
        case K::TouchMove: in.moveTouch(e.a, {e.x, e.y}); break;
        case K::TouchEnd: in.endTouch(e.a); break;
        case K::ReleaseAll: in.releaseAll(); break;
        case K::Click: rt.get<kb::EventSystem>().clickAt({e.x, e.y}); break;
    }
}

bool ReplayPlayer::step() {
    if (finished()) return false;
    const Frame& f = replay_.frames[next_];
    if (f.screen) {
        kb::Screen& screen = runtime_.get<kb::Screen>();
        screen.width = f.screen->first;
        screen.height = f.screen->second;
    }
    // Size and actions come before the frame and the digest after it, as they were recorded. An
    // action applied after advanceFrame() would act one frame late and could change the digest.
    for (const Action& a : f.actions) apply(a);
    runtime_.advanceFrame(f.delta);
    const uint64_t state = observer_.afterFrame(runtime_);
    // Here next_ still names the frame just played. If frame 7 differs, diverged_ becomes 7, next_
    // moves to 8 and the call returns false. A matching last frame still returns true; the call
    // after it returns false.
    if (state != f.state) diverged_ = next_;
    ++next_;
    return !diverged_;
}

std::string ReplayPlayer::compareEnding() {
    if (diverged_) return "the replay diverged at frame " + std::to_string(*diverged_);
    // A crashed run has no recorded ending, so matching frames are all that can be checked.
    if (!replay_.ending) return "";
    const Ending& e = *replay_.ending;
    const auto& stages = observer_.stages();
    // The loop below indexes both lists with one i, so the counts must agree first. Stage times
    // are then compared exactly, with no tolerance.
    if (stages.size() != e.stages.size()) return "it reached " + std::to_string(stages.size()) + " stages, the recorded run " + std::to_string(e.stages.size());
    for (size_t i = 0; i < stages.size(); ++i)
        if (stages[i].text != e.stages[i].text || stages[i].gameTime != e.stages[i].gameTime)
            return "stage " + std::to_string(i + 1) + " differs: " + autoplay::formatStage(stages[i]) + " against " +
                   autoplay::formatStage(e.stages[i]);
    const int coins = runtime_.store().getInt(keys::TotalCoins);
    if (coins != e.coins) return "coins " + std::to_string(coins) + " against " + std::to_string(e.coins);
    const uint64_t digest = autoplay::finalRunDigest(runtime_, stages);
    if (digest != e.digest)
        return "final digest " + autoplay::digestText(digest) + " against " + autoplay::digestText(e.digest);
    return "";
}

}  // namespace kerbside::replay
