#pragma once
// Game time and frame time as components read them.

namespace kb {

/// Clocks of the runtime. Game time is real time times the time scale, kept in
/// double precision (at a scale of 0.00001 a 60 fps frame adds ~1.7e-7 s).
class Time {
public:
    /// Length of one physics step in game seconds.
    static constexpr double kFixedDeltaTime = 0.02;
    /// Longest real frame the runtime accepts; longer frames are cut to this.
    static constexpr double kMaxFrameDelta = 0.25;

    /// Game time: of the frame, or of the physics step while one runs.
    double time() const { return inFixedStep_ ? fixedTime_ : time_; }
    /// Game seconds of this frame, or the fixed step length while a step runs.
    double deltaTime() const { return inFixedStep_ ? kFixedDeltaTime : deltaTime_; }
    double fixedDeltaTime() const { return kFixedDeltaTime; }
    /// Game time of the last physics step.
    double fixedTime() const { return fixedTime_; }
    /// Real seconds of this frame.
    double unscaledDeltaTime() const { return unscaledDeltaTime_; }
    /// Real seconds since the runtime began.
    double unscaledTime() const { return unscaledTime_; }
    double timeScale() const { return timeScale_; }
    /// Sets the time scale; negative or non-finite values are refused with an error line.
    void setTimeScale(double scale);
    /// Frames advanced so far.
    long long frameCount() const { return frameCount_; }
    bool inFixedStep() const { return inFixedStep_; }

private:
    friend class Runtime;
    double time_ = 0;
    double deltaTime_ = 0;
    double fixedTime_ = 0;
    long long fixedSteps_ = 0;
    double unscaledDeltaTime_ = 0;
    double unscaledTime_ = 0;
    double timeScale_ = 1;
    long long frameCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace kb
