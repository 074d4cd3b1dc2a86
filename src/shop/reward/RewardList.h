#pragma once

#include <cstdint>
#include <utility>

#include "app/screen/ScreenComponent.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shop/reward/ItemIconList.h"

// What a puzzle stage can drop, before it is played: its materials in one list, its other items (but
// presents) in the other, with the name and icon of the spot's resident, who receives the presents.
class RewardList final : public ScreenComponent {
public:
    struct Parts {
        engine::Ref<ItemIconList> materials;
        engine::Ref<ItemIconList> others;
        engine::Ref<engine::Image> characterIcon;
        engine::Ref<engine::Text> characterName;
    };

    RewardList() = default;
    explicit RewardList(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    // Adds the stage's drops to the lists (it does not clear them first) and shows its spot's resident.
    void SetStage(int32_t stageId);

private:
    Parts _parts;
};
