#pragma once

#include <cstdint>
#include <utility>

#include "engine/core/Component.h"

// The result test scene: on its first frame it opens the result screen with a made-up result of the
// stage, its presents, drops drawn from the stage's drop group and, when asked, a treasure. Only the stage,
// the presents, the drop count and the treasure reach the result; the other settings are kept for the
// scene's author.
class TestResult final : public engine::Component {
public:
    struct Settings {
        std::int32_t stageId = 0;
        std::int32_t userLevelMax = 0;
        std::int32_t level = 0;
        std::int32_t xp = 0;
        std::int32_t getXp = 0;
        std::int32_t characterId = 0;
        std::int32_t presentCount = 0;
        std::int32_t addPresentCount = 0;
        std::int32_t spotLevelMax = 0;
        std::int32_t spotLevel = 0;
        std::int32_t spotPlayCount = 0;
        bool spotLevelup = false;
        std::int32_t itemCount = 0;
        bool addTreasure = false;
    };

    explicit TestResult(Settings settings) : _settings(std::move(settings)) {}

protected:
    void Start() override;

private:
    Settings _settings;
};
