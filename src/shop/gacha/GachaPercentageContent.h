#pragma once

#include <utility>
#include <vector>

#include "app/screen/ScreenComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/ui/ListCell.h"
#include "engine/ui/RectTransform.h"
#include "shop/gacha/GachaData.h"
#include "shop/gacha/GachaPercentageCell.h"

// The whole odds table as the one cell of the odds list: a row per rarity with its summed chance, highest
// first, then the block of a row per prize in the event's order, moved below the rarity rows. The base's
// height grows with the rows, and is the cell's height.
class GachaPercentageContent final : public ScreenComponentOn<engine::ListCell> {
public:
    // The row template's template, made under the rarities and the prizes.
    static constexpr const char* RowTemplate = "GachaPercentageCell";
    // The base's height without rows, and the row template's height, as the templates build them.
    static constexpr float BaseHeight = 120;
    static constexpr float RowHeight = 80;
    static constexpr float Width = 1200;

    struct Parts {
        engine::Ref<engine::GameObject> rarities;
        engine::Ref<engine::RectTransform> itemsRoot;
        engine::Ref<engine::GameObject> items;
        engine::Ref<engine::RectTransform> base;
        // The row inside the content that the rows copy; hidden once measured.
        engine::Ref<GachaPercentageCell> cellPrefab;
    };

    explicit GachaPercentageContent(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    // Builds the table afresh for the event.
    void SetData(const GachaData& data);
    // The rarity rows, returning how many.
    int CreateRarityCells(const GachaData& data);
    void CreateItemCells(const GachaData& data);
    // The base's height.
    float GetContentHeight() const;
    // The height SetData gives the content for the event, known before any content exists.
    static float ContentHeightFor(const GachaData& data);

    // The row measured on the last fill.
    float CellHeight = 0;

    // The content's template under its slot of the window register, and the row's.
    static void RegisterTemplate(engine::TemplateRegistry& templates);

private:
    GachaPercentageCell& MakeRow(engine::GameObject& parent, float lowered);

    Parts _parts;
    std::vector<engine::Ref<engine::GameObject>> _rows;
    // The block's place and the base's size before the first fill.
    bool _measured = false;
    engine::Vector2 _itemsRootAt;
    engine::Vector2 _baseSize;
};
