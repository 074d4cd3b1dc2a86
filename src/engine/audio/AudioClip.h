#pragma once

#include <memory>
#include <string>

namespace engine {

// A sound asset: nothing is decoded or heard, so a clip is its name and its length in seconds.
struct AudioClip {
    std::string name;
    float length = 0;
};

// Clip assets by name, as the game's resources provide them. Cleared at engine reset.
class AudioClips {
public:
    // Registers (or replaces) a clip and returns it.
    static std::shared_ptr<const AudioClip> Register(std::string name, float length);
    // Null for an unknown name.
    static std::shared_ptr<const AudioClip> Find(const std::string& name);
};

}  // namespace engine
