/*
 * Gives the palette's colours their values from channels of 0 to 255 and turns a palette number
 * into its colour.
 */
#include "app/stack/UIConstant.h"

namespace {

// Colour channels are divided by 255, while alpha is taken as it is and defaults to opaque:
// Rgb(61, 79, 149) gives about 0.239, 0.310, 0.584 and 1. Nothing is clamped, so a channel above
// 255 would come out above 1.
constexpr engine::Color Rgb(int r, int g, int b, float a = 1) {
    return {static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f, static_cast<float>(b) / 255.0f,
            a};
}

}  // namespace

const engine::Color UIConstant::White = Rgb(255, 255, 255);
const engine::Color UIConstant::DeepBlue = Rgb(61, 79, 149);
const engine::Color UIConstant::LightBlue = Rgb(104, 121, 186);
const engine::Color UIConstant::WaterBlue = Rgb(184, 213, 216);
const engine::Color UIConstant::Gray = Rgb(68, 68, 68);
const engine::Color UIConstant::Beige = Rgb(253, 247, 241);
const engine::Color UIConstant::Orange = Rgb(255, 81, 75);
const engine::Color UIConstant::BlueGreen = Rgb(71, 160, 170);
const engine::Color UIConstant::Pink = Rgb(235, 121, 138);
const engine::Color UIConstant::Yellow = Rgb(252, 202, 0);
// Black at alpha 0.2; its channels are 0, not the 68 of Gray.
const engine::Color UIConstant::GrayTransparent20 = Rgb(0, 0, 0, 0.2f);
const engine::Color UIConstant::FontWhite = Rgb(255, 255, 255);
// The same 68, 68, 68 as Gray, not pure black.
const engine::Color UIConstant::FontBlack = Rgb(68, 68, 68);
const engine::Color UIConstant::FontRed = Rgb(246, 64, 58);
const engine::Color UIConstant::FontBlue = Rgb(61, 79, 149);
// FontRed's channels at half alpha, written out again, so a change to one does not reach the
// other.
const engine::Color UIConstant::TileRed = Rgb(246, 64, 58, 0.5f);
const engine::Color UIConstant::TileBlue = Rgb(61, 79, 149, 0.5f);

// Without a default case, a compiler that warns about switches can point out an enumerator that
// has no colour yet.
engine::Color UIConstant::GetUIColor(UIColor color) {
    switch (color) {
        case UIColor::White:
            return White;
        case UIColor::DeepBlue:
            return DeepBlue;
        case UIColor::LightBlue:
            return LightBlue;
        case UIColor::WaterBlue:
            return WaterBlue;
        case UIColor::Gray:
            return Gray;
        case UIColor::Beige:
            return Beige;
        case UIColor::Orange:
            return Orange;
        case UIColor::BlueGreen:
            return BlueGreen;
        case UIColor::Pink:
            return Pink;
        case UIColor::Yellow:
            return Yellow;
        case UIColor::GrayTransparent20:
            return GrayTransparent20;
        case UIColor::FontWhite:
            return FontWhite;
        case UIColor::FontBlack:
            return FontBlack;
        case UIColor::FontRed:
            return FontRed;
        case UIColor::FontBlue:
            return FontBlue;
        case UIColor::TileRed:
            return TileRed;
        case UIColor::TileBlue:
            return TileBlue;
    }
    // Reached by a number cast to UIColor that matches no enumerator, such as 17.
    return engine::Color::White();
}
