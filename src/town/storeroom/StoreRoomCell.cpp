/*
 * Builds the store room's deco cell and fills its icon. The registered factory makes the tree once
 * per cell, with the icon under the selection frame, and SetData sets the deco and its stock each
 * time the cell is given a row.
 */
#include "town/storeroom/StoreRoomCell.h"

#include <string>

#include "app/grid/GridCell.h"
#include "app/stack/PrefabRegister.h"
#include "town/skin/GridCellTemplate.h"

void StoreRoomCell::SetData(const StoreRoomModel::StoreRoomData& data) {
    // Without an icon or a master row the cell is left as it was.
    if (ItemIcon* icon = _parts.image.Get(); icon && data.Master)
        icon->SetItem(ItemType::Deco, data.Master->id, data.Stock);
}

void StoreRoomCell::RegisterTemplate(engine::TemplateRegistry& templates) {
    GridCell::RegisterTemplate(templates, RowTemplate);
    const std::string name = Nimbel::UI::PrefabRegister().StoreRoomCellPrefab;
    GridContentCell::RegisterTemplate(
        templates, name,
        [name] {
            const float size = StoreRoomModel::CellSize;
            town::GridCellTemplate cell(name, {size, size});
            Parts parts;
            ItemIcon& icon = ItemIcon::Create(cell.Root(), "Image", {size - 27, size - 27});
            parts.image = &icon;
            // The component joins the root before Finish hands over the tree.
            return cell.Finish(cell.Root().AddComponent<StoreRoomCell>(std::move(parts)));
        },
        RowTemplate);
}
