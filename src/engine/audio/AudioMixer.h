#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

// A group of a mixer that sources send their sound to, known by its path from the root ("Master/BGM").
struct AudioMixerGroup {
    std::string name;
    std::string path;
    std::string mixer;
};

// A mixer asset: a tree of groups under "Master" and exposed float parameters (volumes in decibels). Every
// parameter set and clear is recorded.
class AudioMixer {
public:
    // Group paths below the root, such as "BGM" or "SE/Voice"; the parents of a path are made as needed.
    // Parameters are exposed with their starting values.
    AudioMixer(std::string name, const std::vector<std::string>& groupPaths,
               std::vector<std::pair<std::string, float>> exposedParameters);

    const std::string& Name() const { return _name; }

    // The groups whose path holds the sub-path's names as a run ("BGM" finds "Master/BGM" and
    // "Master/BGM/Jingle"), in tree order, parents first. An empty sub-path gives every group.
    std::vector<std::shared_ptr<const AudioMixerGroup>> FindMatchingGroups(std::string_view subPath) const;

    // False, changing nothing, for a parameter the mixer does not expose.
    bool SetFloat(const std::string& name, float value);
    bool GetFloat(const std::string& name, float& value) const;
    // Back to the starting value.
    bool ClearFloat(const std::string& name);

private:
    struct Parameter {
        std::string name;
        float initial = 0;
        float value = 0;
    };
    Parameter* FindParameter(const std::string& name);
    void AddGroup(const std::string& path);

    std::string _name;
    std::vector<std::shared_ptr<const AudioMixerGroup>> _groups;
    std::vector<Parameter> _parameters;
};

}  // namespace engine
