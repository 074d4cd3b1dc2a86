#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "app/screen/ScreenComponent.h"
#include "app/toolkit/ProgressBar.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "social/profile/PlayerIcon.h"
#include "town/home/IHomeHeaderProfile.h"

// A player's level, experience bar, name and icon in one strip: the home header shows the player's own,
// the friend lists and the friend town another player's. A strip made without experience hides its
// experience text and bar.
class ProfileHeader final : public ScreenComponent, public IProfileStrip {
public:
    struct Parts {
        engine::Ref<engine::Text> xp;
        engine::Ref<engine::Text> level;
        engine::Ref<engine::Text> playerName;
        engine::Ref<ProgressBar> xpBar;
        engine::Ref<PlayerIcon> playerIcon;
        bool hideXp = false;
    };

    ProfileHeader() = default;
    explicit ProfileHeader(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    void SetLevel(std::int32_t level) override;
    // "current/max", and the bar filled by current / max (empty when max is 0).
    void SetXp(std::int32_t current, std::int32_t max) override;
    void SetProfile(const std::string& userName, std::int32_t iconId) override;

    // The strip under the parent, laid out left to right: icon, level, name, experience.
    static ProfileHeader& Create(engine::GameObject& parent, const std::string& name, bool hideXp = false);

protected:
    void Awake() override;

private:
    Parts _parts;
};
