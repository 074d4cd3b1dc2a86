#pragma once

#include <string>
#include <utility>

#include "app/screen/ScreenComponent.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"
#include "progression/levelup/LevelupRewardData.h"
#include "shop/reward/ItemIcon.h"

// One reward row of a level-up popup: the item's icon (its count only for an item received) and the
// row's text. A centring row sizes the block of icon and text to the text, so that they sit centred as
// one in the row.
class LevelupReward final : public ScreenComponent {
public:
    struct Parts {
        engine::Ref<ItemIcon> icon;
        engine::Ref<engine::Text> text;
        bool centering = false;
    };

    LevelupReward() = default;
    explicit LevelupReward(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    void SetData(const LevelupRewardData& data);

    // The row's text key; "" for a type the popup does not know.
    static std::string TextKey(LevelupRewardData::RewardType type);

private:
    Parts _parts;
};
