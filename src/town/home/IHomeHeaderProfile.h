#pragma once

#include <cstdint>
#include <string>

namespace engine {
class Component;
class GameObject;
}  // namespace engine

// The player's level, experience, name and icon as the home header shows them.
class IProfileStrip {
public:
    virtual ~IProfileStrip() = default;
    virtual void SetLevel(std::int32_t level) = 0;
    virtual void SetXp(std::int32_t current, std::int32_t max) = 0;
    virtual void SetProfile(const std::string& userName, std::int32_t iconId) = 0;
};

// Builds the profile part of the home header. The folder that owns the player icons fills the slot
// (TownServices::HomeHeaderProfile) in its registration.
class IHomeHeaderProfile {
public:
    virtual ~IHomeHeaderProfile() = default;
    // A strip under the parent. The strip is a component, so that the header keeps a weak handle to it.
    virtual IProfileStrip& CreateProfile(engine::GameObject& parent) = 0;
};
