#pragma once

#include <cstdint>

// The player's two sound volumes in per cent (0 silent, 100 full), kept inside the user save. The
// record does not limit them; the audio code keeps them in 0 to 100. Setting one does not save.
class SettingSave {
public:
    std::int32_t SoundEffectVolume = 100;
    std::int32_t BackgroundMusicVolume = 100;

    bool operator==(const SettingSave&) const = default;
};
