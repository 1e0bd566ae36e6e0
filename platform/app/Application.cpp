/*
 * Keeps the application's requests and settings for a frontend to act on; nothing here opens an
 * address or writes an image. Accepted addresses and captures go into two lists: a lasting record,
 * and a pending list that the take methods empty. Frame-rate and quality setters check their input
 * first, so the stored values stay in range.
 */
#include "platform/app/Application.h"

#include <algorithm>

#include "platform/app/CapturePath.h"
#include "platform/app/UrlOpener.h"
#include "platform/core/Log.h"

#ifndef KERBSIDE_VERSION
// Fallback for builds that do not define the version.
#define KERBSIDE_VERSION "0.0.0"
#endif

namespace kb {

// Levels count from 0, so 3 is "High".
Application::Application(Runtime&)
    : qualityNames_{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"}, qualityLevel_(3) {}

bool Application::openURL(std::string_view url) {
    if (!isOpenableUrl(url)) {
        logError("refused to open address \"" + std::string(url) + "\": only http, https and mailto addresses are opened");
        return false;
    }
    openedUrls_.emplace_back(url);
    pendingUrls_.emplace_back(url);
    return true;
}

std::vector<std::string> Application::takePendingUrls() {
    std::vector<std::string> out;
    // Swapping with an empty list hands each request over once and leaves the pending list ready
    // for more.
    out.swap(pendingUrls_);
    return out;
}

bool Application::captureScreenshot(std::string_view fileName, int sizeMultiplier) {
    auto path = resolveCapturePath(dataFolder_, fileName);
    // A refused name returns before either list is touched, whereas a bad multiplier is merely
    // clamped and the capture goes ahead.
    if (!path) return false;
    if (sizeMultiplier < 1 || sizeMultiplier > 8) {
        logWarning("screen capture \"" + std::string(fileName) + "\": size multiplier " + std::to_string(sizeMultiplier) +
                   " outside 1..8, clamped");
        sizeMultiplier = std::clamp(sizeMultiplier, 1, 8);
    }
    CaptureRequest r{std::string(fileName), *path, sizeMultiplier};
    captures_.push_back(r);
    pendingCaptures_.push_back(std::move(r));
    return true;
}

std::vector<CaptureRequest> Application::takePendingCaptures() {
    std::vector<CaptureRequest> out;
    out.swap(pendingCaptures_);
    return out;
}

std::string_view Application::platformName() { return "Linux"; }
std::string_view Application::version() { return KERBSIDE_VERSION; }

void Application::setTargetFrameRate(int fps) {
    // -1 is the normal "no target" value and passes without a warning.
    if (fps == 0 || fps < -1) {
        logWarning("target frame rate " + std::to_string(fps) + " means no target (-1)");
        fps = -1;
    }
    targetFrameRate_ = fps;
}

void Application::setVSyncCount(int count) {
    if (count < 0 || count > 4) {
        logError("vertical-sync count " + std::to_string(count) + " outside 0..4, clamped");
        count = std::clamp(count, 0, 4);
    }
    vSyncCount_ = count;
}

bool Application::setQualityLevel(int index, bool /*applyExpensiveChanges*/) {
    // Unlike the vertical-sync count, a bad index is refused and not clamped, so the current level
    // stays.
    if (index < 0 || index >= static_cast<int>(qualityNames_.size())) {
        logError("quality level " + std::to_string(index) + " outside 0.." + std::to_string(int(qualityNames_.size()) - 1));
        return false;
    }
    // Setting the same level again succeeds without a bump, which spares the renderer a needless
    // re-apply.
    if (index != qualityLevel_) ++qualityVersion_;
    qualityLevel_ = index;
    return true;
}

void Application::setQualityNames(std::vector<std::string> names) {
    if (names.empty()) {
        logError("the quality list needs at least one level; kept the old list");
        return;
    }
    qualityNames_ = std::move(names);
    // A shorter list can leave the level past its end: level 3 with two names becomes 1 and bumps
    // the version. If the index still fits, the version stays, even though the names changed.
    const int clamped = std::clamp(qualityLevel_, 0, static_cast<int>(qualityNames_.size()) - 1);
    if (clamped != qualityLevel_) ++qualityVersion_;
    qualityLevel_ = clamped;
}

}  // namespace kb
