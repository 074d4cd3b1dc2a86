#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shop/gacha/GachaData.h"

// The chances of a gacha event's prizes, read and written the same way whatever the process locale.
namespace GachaRatio {

// A ratio text that is, blanks aside, one finite decimal number; 0 for any other text.
float Parse(std::string_view text);
// The percentage in general format with at most 7 significant digits and a "." point, then "%".
std::string Format(float percentage);
// The summed chance of each rarity, highest rarity first.
std::vector<std::pair<std::int32_t, float>> RarityTotals(const GachaData& data);

}  // namespace GachaRatio
