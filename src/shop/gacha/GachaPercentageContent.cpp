/*
 * Lays out the odds table from copies of a row template. SetData drops the rows of the last fill,
 * restores the layout remembered from the first, then hangs the rarity rows, moves the prize block
 * down by their height and fills it. MakeRow places each row and records it in _rows, which the
 * next fill destroys. SetData sizes the base by the measured row and ContentHeightFor by the
 * constants, so the two agree as long as the templates are built with those constants.
 */
#include "shop/gacha/GachaPercentageContent.h"

#include <memory>
#include <stdexcept>
#include <string>

#include "app/screen/UIBuilder.h"
#include "app/stack/PrefabRegister.h"
#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "shop/gacha/GachaRatio.h"

void GachaPercentageContent::SetData(const GachaData& data) {
    engine::RectTransform* itemsRoot = _parts.itemsRoot.Get();
    engine::RectTransform* base = _parts.base.Get();
    GachaPercentageCell* prefab = _parts.cellPrefab.Get();
    if (!itemsRoot || !base || !prefab) return;
    // Remembered once, before anything moves: a fill shifts the block and stretches the base, so
    // measuring again later would add the last table's height to the next.
    if (!_measured) {
        _measured = true;
        _itemsRootAt = itemsRoot->AnchoredPosition();
        _baseSize = base->SizeDelta();
    }
    // A second fill starts again from the template's layout.
    for (const auto& row : _rows)
        if (engine::GameObject* object = row.Get()) engine::Engine::Instance().Destroy(*object);
    _rows.clear();
    itemsRoot->SetAnchoredPosition(_itemsRootAt);
    base->SetSizeDelta(_baseSize);

    CellHeight = engine::RectTransform::Ensure(prefab->GetGameObject()).GetRect().height;
    prefab->GetGameObject().SetActive(false);
    const int rarities = CreateRarityCells(data);
    // With 3 rarities and rows of 80 the block drops by 240, from -80 to -320. The last rarity row
    // ends at -300, so the gap of 20 stays.
    itemsRoot->SetAnchoredPosition({_itemsRootAt.x, _itemsRootAt.y - CellHeight * static_cast<float>(rarities)});
    CreateItemCells(data);
    const auto rows = static_cast<float>(rarities) + static_cast<float>(data.Items.size());
    // 3 rarities and 10 prizes make 13 rows: 120 + 80 * 13 = 1160.
    base->SetSizeDelta({_baseSize.x, _baseSize.y + CellHeight * rows});
}

// Copies the row template under the parent and lowers it from the place the template gives it; y
// grows upwards, so lowering subtracts. Throws when no cell comes back.
GachaPercentageCell& GachaPercentageContent::MakeRow(engine::GameObject& parent, float lowered) {
    auto* row = engine::Engine::Instance().Instantiate<GachaPercentageCell>(RowTemplate, &parent.GetTransform());
    if (!row) throw std::logic_error("the odds row template carries no GachaPercentageCell");
    engine::RectTransform& rect = engine::RectTransform::Ensure(row->GetGameObject());
    const engine::Vector2 at = rect.AnchoredPosition();
    rect.SetAnchoredPosition({at.x, at.y - lowered});
    _rows.emplace_back(&row->GetGameObject());
    return *row;
}

int GachaPercentageContent::CreateRarityCells(const GachaData& data) {
    const auto totals = GachaRatio::RarityTotals(data);
    engine::GameObject* parent = _parts.rarities.Get();
    // The count is returned even without a parent, because SetData sizes the table by it.
    if (!parent) return static_cast<int>(totals.size());
    for (std::size_t b = 0; b < totals.size(); ++b)
        MakeRow(*parent, RowHeight * static_cast<float>(b)).SetData(totals[b].first, ItemData::Empty, totals[b].second, false);
    return static_cast<int>(totals.size());
}

void GachaPercentageContent::CreateItemCells(const GachaData& data) {
    engine::GameObject* parent = _parts.items.Get();
    if (!parent) return;
    for (std::size_t a = 0; a < data.Items.size(); ++a) {
        const GachaData::GachaItemData& prize = data.Items[a];
        MakeRow(*parent, CellHeight * static_cast<float>(a))
            .SetData(prize.Rarity, prize.Item, GachaRatio::Parse(prize.RatioString), true);
    }
}

float GachaPercentageContent::GetContentHeight() const {
    const engine::RectTransform* base = _parts.base.Get();
    return base ? base->SizeDelta().y : 0;
}

// Takes the rarity count from the same totals as CreateRarityCells, so several prizes of one
// rarity add one rarity row: prizes of rarity 5, 3 and 3 give 2 + 3 rows and 120 + 80 * 5 = 520.
float GachaPercentageContent::ContentHeightFor(const GachaData& data) {
    const auto rows = GachaRatio::RarityTotals(data).size() + data.Items.size();
    return BaseHeight + RowHeight * static_cast<float>(rows);
}

namespace {

std::unique_ptr<engine::GameObject> BuildRow(const std::string& name) {
    using Nimbel::UI::UIBuilder;
    auto root = std::make_unique<engine::GameObject>(name);
    engine::RectTransform& rect = engine::RectTransform::Ensure(*root);
    rect.SetSizeDelta({GachaPercentageContent::Width, GachaPercentageContent::RowHeight});
    // Rows hang from the top of their parent.
    rect.SetAnchors({0.5f, 1}, {0.5f, 1});
    rect.SetPivot({0.5f, 1});
    GachaPercentageCell::Parts parts;
    parts.rarity = &UIBuilder::Label(*root, "Rarity", {200, 70}, {-480, 0});
    parts.itemName = &UIBuilder::Label(*root, "ItemName", {600, 70}, {-50, 0});
    parts.percentage = &UIBuilder::Label(*root, "Percentage", {300, 70}, {420, 0});
    root->AddComponent<GachaPercentageCell>(std::move(parts));
    return root;
}

}  // namespace

void GachaPercentageContent::RegisterTemplate(engine::TemplateRegistry& templates) {
    templates.Register(RowTemplate, [] { return BuildRow(RowTemplate); });
    const std::string name = Nimbel::UI::PrefabRegister().GachaPercentageContent;
    templates.Register(name, [name] {
        using engine::GameObject;
        using Nimbel::UI::UIBuilder;
        auto root = std::make_unique<GameObject>(name);
        engine::RectTransform::Ensure(*root).SetSizeDelta({Width, BaseHeight});
        Parts parts;
        GameObject& base = UIBuilder::ImagePanel(*root, "Base", {Width, BaseHeight}).GetGameObject();
        engine::RectTransform& baseRect = engine::RectTransform::Ensure(base);
        // Hung by its top edge, the base grows downwards when SetData raises its height, and its
        // top stays where it is.
        baseRect.SetAnchors({0.5f, 1}, {0.5f, 1});
        baseRect.SetPivot({0.5f, 1});
        parts.base = &baseRect;
        const auto topBlock = [&](GameObject& parent, const char* blockName, float y) -> GameObject& {
            GameObject& block = UIBuilder::Panel(parent, blockName, {Width, RowHeight});
            engine::RectTransform& rect = engine::RectTransform::Ensure(block);
            rect.SetAnchors({0.5f, 1}, {0.5f, 1});
            rect.SetPivot({0.5f, 1});
            rect.SetAnchoredPosition({0, y});
            return block;
        };
        GameObject& rarities = topBlock(*root, "Rarities", -BaseHeight / 2);
        parts.rarities = &rarities;
        // Starts 20 below the rarities' top; SetData adds the height of the rarity rows to that.
        GameObject& itemsRoot = topBlock(*root, "ItemsRoot", -BaseHeight / 2 - 20);
        parts.itemsRoot = engine::RectTransform::Of(itemsRoot);
        // A child of the moved block, so shifting ItemsRoot carries the prize rows along.
        parts.items = &topBlock(itemsRoot, "Items", 0);
        // A real row inside the content, there to be measured; the rows of the table come from
        // RowTemplate.
        GameObject& sample = engine::Engine::Instance().Instantiate(BuildRow("Row"), &rarities.GetTransform());
        parts.cellPrefab = sample.GetComponent<GachaPercentageCell>();
        root->AddComponent<GachaPercentageContent>(std::move(parts));
        return root;
    });
}
