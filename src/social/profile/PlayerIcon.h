#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "app/screen/ScreenComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "social/profile/PlayerIconImage.h"

// A player's icon on its round base, as the profile, the home header and the friend lists show it.
class PlayerIcon final : public ScreenComponent {
public:
    struct Parts {
        engine::Ref<engine::Image> base;
        engine::Ref<PlayerIconImage> icon;
    };

    PlayerIcon() = default;
    explicit PlayerIcon(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    void SetIcon(std::int32_t iconId);

    // The base and the picture under the parent, a square of that size.
    static PlayerIcon& Create(engine::GameObject& parent, const std::string& name, float size);

private:
    Parts _parts;
};
