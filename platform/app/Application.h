#pragma once
// The application as the game sees it: quitting, opening outside addresses,
// screen captures, frame-rate policy and the graphics-quality level. Headless,
// requests are recorded; the window frontend carries them out (it opens
// addresses with openUrlWithoutShell and writes captures as PNG files).

#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "platform/core/Subsystem.h"

namespace kb {

class Runtime;

/// A request to save the screen as an image.
struct CaptureRequest {
    std::string fileName;         ///< as the game asked for it
    std::filesystem::path path;   ///< confined to the data folder
    int sizeMultiplier = 1;       ///< 2 = twice the screen size in each direction
};

class Application : public Subsystem {
public:
    explicit Application(Runtime&);

    // Quitting -----------------------------------------------------------------
    /// Asks the application to close after this frame.
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    // Outside addresses ---------------------------------------------------------
    /// Asks for an address to be opened. Only http, https and mailto addresses
    /// are accepted; others are an error line and false.
    bool openURL(std::string_view url);
    /// Every address accepted so far (the record tests read).
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }
    /// Addresses accepted since the last call (the frontend opens them).
    std::vector<std::string> takePendingUrls();

    // Clipboard -------------------------------------------------------------------
    /// Asks for the system clipboard's text (the frontend reads it and hands it
    /// back with deliverClipboardText; headless, nothing comes back).
    void requestClipboardText() { clipboardRequested_ = true; }
    /// True once per request (the frontend's question).
    bool takeClipboardRequest() { return std::exchange(clipboardRequested_, false); }
    /// The clipboard's text, from the frontend or a test.
    void deliverClipboardText(std::string text) { clipboardText_ = std::move(text); }
    /// Text delivered since the last call (the focused field pastes it).
    std::optional<std::string> takeClipboardText() { return std::exchange(clipboardText_, std::nullopt); }

    // Screen capture --------------------------------------------------------------
    /// The folder captures go to (the persistent-data folder).
    void setDataFolder(std::filesystem::path folder) { dataFolder_ = std::move(folder); }
    const std::filesystem::path& dataFolder() const { return dataFolder_; }
    /// Asks for the screen to be saved under fileName inside the data folder at
    /// sizeMultiplier times the screen size. A name that would leave the folder,
    /// or no data folder, is an error line and false.
    bool captureScreenshot(std::string_view fileName, int sizeMultiplier = 1);
    const std::vector<CaptureRequest>& captureRequests() const { return captures_; }
    /// Captures asked for since the last call (the frontend writes them).
    std::vector<CaptureRequest> takePendingCaptures();

    // Platform ------------------------------------------------------------------
    /// "Linux".
    static std::string_view platformName();
    /// The game's version ("0.1.0").
    static std::string_view version();

    // Frame rate ----------------------------------------------------------------
    /// Frames per second asked for; -1 = as fast as the platform goes.
    int targetFrameRate() const { return targetFrameRate_; }
    /// Sets the target; 0 and values below -1 mean -1, with a warning line.
    void setTargetFrameRate(int fps);
    /// Display refreshes per frame: 0 (no vertical sync; the target applies), 1 or 2.
    int vSyncCount() const { return vSyncCount_; }
    /// Sets the vertical-sync count; outside 0..4 is an error line and clamped.
    void setVSyncCount(int count);

    // Graphics quality ----------------------------------------------------------
    const std::vector<std::string>& qualityNames() const { return qualityNames_; }
    int qualityLevel() const { return qualityLevel_; }
    /// Sets the level by index; outside the list is an error line and false.
    bool setQualityLevel(int index, bool applyExpensiveChanges = true);
    /// Replaces the list of levels (engine configuration); keeps the level in range.
    void setQualityNames(std::vector<std::string> names);
    /// Bumped on every change of level, so the renderer knows to re-apply it.
    int qualityVersion() const { return qualityVersion_; }

private:
    bool quitRequested_ = false;
    std::vector<std::string> openedUrls_;
    bool clipboardRequested_ = false;
    std::optional<std::string> clipboardText_;
    std::vector<std::string> pendingUrls_;
    std::filesystem::path dataFolder_;
    std::vector<CaptureRequest> captures_;
    std::vector<CaptureRequest> pendingCaptures_;
    int targetFrameRate_ = -1;
    int vSyncCount_ = 1;
    std::vector<std::string> qualityNames_;
    int qualityLevel_;
    int qualityVersion_ = 0;
};

}  // namespace kb
