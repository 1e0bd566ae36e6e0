#pragma once
// The audio mixer: named output groups whose volume follows an exposed
// parameter, and the exposed float parameters themselves (set and read by name,
// as the music and effects sliders do).

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace kb {

/// Output groups and exposed parameters. Volumes are attenuations in decibels:
/// 0 dB is full volume, -80 dB and below is silence.
class AudioMixer {
public:
    /// Decibels at or below which a group is silent.
    static constexpr float kSilentDb = -80.f;
    /// Loudest boost a group may apply.
    static constexpr float kMaxDb = 20.f;

    /// Declares an exposed parameter with its starting value (re-declaring keeps
    /// the current value and changes only the starting one).
    void exposeParameter(const std::string& name, float initial = 0.f);
    /// Declares an output group; its volume follows volumeParameter (decibels)
    /// when that is non-empty, and it feeds parent (empty: the master output).
    void addGroup(const std::string& name, const std::string& volumeParameter = "",
                  const std::string& parent = "");

    /// Sets an exposed parameter. Unknown name or a non-finite value: an error
    /// line and false.
    bool setFloat(std::string_view name, float value);
    /// The parameter's value; unknown name: an error line and nothing.
    std::optional<float> getFloat(std::string_view name) const;
    /// Returns a parameter to its starting value; unknown name: error line, false.
    bool clearFloat(std::string_view name);
    bool hasParameter(std::string_view name) const { return params_.find(name) != params_.end(); }
    bool hasGroup(std::string_view name) const { return groups_.find(name) != groups_.end(); }
    std::vector<std::string> parameterNames() const;

    /// Linear gain of a group, including its parents. The empty name is the
    /// master output (gain 1). An unknown group plays at full gain and is
    /// reported once per name.
    float groupGain(std::string_view group) const;

    /// 0 dB -> 1, -6 dB -> about 0.5, kSilentDb and below -> 0.
    static float decibelsToGain(float db);

private:
    struct Parameter {
        float value = 0.f;
        float initial = 0.f;
    };
    struct Group {
        std::string volumeParameter;
        std::string parent;
    };

    std::map<std::string, Parameter, std::less<>> params_;
    std::map<std::string, Group, std::less<>> groups_;
    mutable std::set<std::string, std::less<>> reportedGroups_;
};

}  // namespace kb
