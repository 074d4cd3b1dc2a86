/*
 * Keeps the clips in one map by name and hands out shared pointers, so a clip that is replaced or
 * cleared here lives on for whoever still holds it.
 */
#include "engine/audio/AudioClip.h"

#include <unordered_map>

#include "engine/core/Engine.h"

namespace engine {

namespace {

std::unordered_map<std::string, std::shared_ptr<const AudioClip>>& Clips() {
    // This initializer runs once, on first use, so the reset hook is added once however often
    // clips are registered or looked up.
    static std::unordered_map<std::string, std::shared_ptr<const AudioClip>> clips = [] {
        Engine::Instance().AddResetHook([] { Clips().clear(); });
        return std::unordered_map<std::string, std::shared_ptr<const AudioClip>>{};
    }();
    return clips;
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClips::Register(std::string name, float length) {
    auto clip = std::make_shared<const AudioClip>(AudioClip{name, length});
    Clips()[std::move(name)] = clip;
    return clip;
}

std::shared_ptr<const AudioClip> AudioClips::Find(const std::string& name) {
    auto& clips = Clips();
    auto it = clips.find(name);
    return it == clips.end() ? nullptr : it->second;
}

}  // namespace engine
