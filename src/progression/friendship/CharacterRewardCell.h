#pragma once

#include <utility>

#include "app/widgets/IconImage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/ui/ListCell.h"
#include "engine/ui/Text.h"
#include "progression/friendship/CharacterRewardModel.h"

// One reward in the friendship dialog's list: the level that unlocks it, the mark once it is reached, and
// what it is (an item with its name and icon, the profile, the walk in the town, an emote).
class CharacterRewardCell final : public engine::ListCell {
public:
    struct Parts {
        engine::Ref<engine::Text> level;
        engine::Ref<engine::GameObject> get;
        engine::Ref<engine::Text> text;
        engine::Ref<IconImage> picture;
    };

    static constexpr float Height = 155;

    CharacterRewardCell() = default;
    explicit CharacterRewardCell(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    void SetData(const CharacterRewardCellData& data);

    static void RegisterTemplate(engine::TemplateRegistry& templates);

private:
    Parts _parts;
};
