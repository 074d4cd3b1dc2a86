#pragma once

#include <cstdint>

#include "engine/world/Layers.h"

// Game constants, and the engine layers the town map's touch test and the hidden objects live on.
class Constant {
public:
    static constexpr int32_t NameLength = 12;
    static constexpr int32_t GachaMultipleDrawCount = 6;
    static constexpr int32_t SRRarity = 5;

    class Layer {
    public:
        static inline const int32_t HiddenObject = engine::Layers::NameToLayer("HiddenObject");
        static inline const int32_t MapClickable = engine::Layers::NameToLayer("MapClickable");
    };

    class LayerMask {
        static int32_t Bit(int32_t layer) {
            return static_cast<int32_t>(1u << (static_cast<uint32_t>(layer) & 31u));
        }

    public:
        static inline const int32_t HiddenObject = Bit(Layer::HiddenObject);
        static inline const int32_t MapClickable = Bit(Layer::MapClickable);
    };
};
