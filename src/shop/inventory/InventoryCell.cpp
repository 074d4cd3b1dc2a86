/*
 * Passes an item on to its icon and registers the template of a grid cell. Taps land on a button
 * as large as the cell, which the factory gives the cell as its touch area.
 */
#include "shop/inventory/InventoryCell.h"

#include <memory>
#include <string>

#include "app/screen/UIBuilder.h"
#include "app/stack/PrefabRegister.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "shop/inventory/InventoryModel.h"

void InventoryCell::SetItem(const ItemData& item) {
    if (ItemIcon* icon = _parts.icon.Get()) icon->SetItem(item);
}

void InventoryCell::RegisterTemplate(engine::TemplateRegistry& templates) {
    const std::string name = Nimbel::UI::PrefabRegister().InventoryCell;
    templates.Register(name, [name] {
        using engine::GameObject;
        using Nimbel::UI::UIBuilder;
        constexpr float size = InventoryModel::GridCellSize;
        auto root = std::make_unique<GameObject>(name);
        engine::RectTransform& rect = engine::RectTransform::Ensure(*root);
        rect.SetSizeDelta({size, size});
        // The row places its cells from its left edge.
        rect.SetAnchors({0, 0.5f}, {0, 0.5f});
        Parts parts;
        // Ten smaller than the cell both ways, which keeps a gap between the icons of neighbouring
        // cells.
        parts.icon = &ItemIcon::Create(*root, "Icon", {size - 10, size - 10});
        // Over the icon, so that it takes the tap.
        UIBuilder::ButtonParts touch = UIBuilder::MakeButton(*root, "Touch", {0, 0}, {size, size});
        auto& cell = root->AddComponent<InventoryCell>(std::move(parts));
        // The button is not among the parts, so it is handed over once the component exists.
        cell.SetTouchArea(touch.button);
        return root;
    });
}
