/*
 * Offers each palette colour twice, as a constant and as an enum number that GetUIColor turns into
 * the constant of the same name. The colours are only declared here, so changing a shade leaves
 * the header alone, while the font sizes are compile-time values.
 */
#pragma once

#include <cstdint>

#include "engine/core/Color.h"

// The game's palette of named UI colours and its dialog font sizes.
class UIConstant {
public:
    static constexpr int32_t DialogTitle = 55;
    // Equal to DialogBody38 but a constant of its own, so the two can change apart.
    static constexpr int32_t DialogCommonBody = 38;
    static constexpr int32_t DialogBody45 = 45;
    static constexpr int32_t DialogBody42 = 42;
    static constexpr int32_t DialogBody40 = 40;
    static constexpr int32_t DialogBody38 = 38;
    static constexpr int32_t DialogBody35 = 35;
    static constexpr int32_t DialogBody30 = 30;

    // The numbers are written out, so reordering the lines changes no value. A new name also needs
    // a constant below and a case in GetUIColor.
    enum class UIColor : int32_t {
        White = 0,
        DeepBlue = 1,
        LightBlue = 2,
        WaterBlue = 3,
        Gray = 4,
        Beige = 5,
        Orange = 6,
        BlueGreen = 7,
        Pink = 8,
        Yellow = 9,
        GrayTransparent20 = 10,
        FontWhite = 11,
        FontBlack = 12,
        FontRed = 13,
        FontBlue = 14,
        TileRed = 15,
        TileBlue = 16,
    };

    static const engine::Color White;
    static const engine::Color DeepBlue;
    static const engine::Color LightBlue;
    static const engine::Color WaterBlue;
    static const engine::Color Gray;
    static const engine::Color Beige;
    static const engine::Color Orange;
    static const engine::Color BlueGreen;
    static const engine::Color Pink;
    static const engine::Color Yellow;
    static const engine::Color GrayTransparent20;
    static const engine::Color FontWhite;
    static const engine::Color FontBlack;
    static const engine::Color FontRed;
    static const engine::Color FontBlue;
    static const engine::Color TileRed;
    static const engine::Color TileBlue;

    // The colour of the name; opaque white for a value outside the palette.
    static engine::Color GetUIColor(UIColor color);
};
