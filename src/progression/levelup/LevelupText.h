#pragma once

#include <cstdint>
#include <utility>

#include "app/screen/ScreenComponent.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// The old and the new level of a level-up popup, each as "ui_level".
class LevelupText final : public ScreenComponent {
public:
    struct Parts {
        engine::Ref<engine::Text> from;
        engine::Ref<engine::Text> to;
    };

    LevelupText() = default;
    explicit LevelupText(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    void SetLevel(int32_t from, int32_t to);

private:
    Parts _parts;
};
