#pragma once

#include <cstdint>
#include <utility>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "store/ItemData.h"

// One row of the odds table: a rarity with its chance, and the prize's name on a prize's row.
class GachaPercentageCell final : public engine::Component {
public:
    // The colour of a rarity above 4.
    static constexpr engine::Color DefaultSRColor{0.8867924f, 0.731147f, 0.1045746f, 1};

    struct Parts {
        engine::Ref<engine::Text> rarity;
        engine::Ref<engine::Text> itemName;
        engine::Ref<engine::Text> percentage;
        engine::Color srColor = DefaultSRColor;
    };

    explicit GachaPercentageCell(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    void SetData(std::int32_t rarity, const ItemData& item, float percentage, bool displayItemName);

private:
    Parts _parts;
};
