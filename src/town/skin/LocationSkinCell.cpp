/*
 * Builds the grid cell for one look of a location and shows its mark when that look is current.
 * The registered factory makes the tree through GridCellTemplate, and SetData later refills the
 * same cell for whichever look it is given.
 */
#include "town/skin/LocationSkinCell.h"

#include <memory>
#include <string>

#include "app/grid/GridCell.h"
#include "app/stack/PrefabRegister.h"
#include "town/skin/GridCellTemplate.h"

void LocationSkinCell::SetData(const LocationSkinCellData& data) {
    if (engine::GameObject* mark = _parts.selectMark.Get()) mark->SetActive(data.IsSelected);
}

void LocationSkinCell::RegisterTemplate(engine::TemplateRegistry& templates) {
    GridCell::RegisterTemplate(templates, RowTemplate);
    const std::string name = Nimbel::UI::PrefabRegister().LocationSkinCellPrefab;
    // The factory runs after this function has returned, so it captures the name by value.
    GridContentCell::RegisterTemplate(
        templates, name,
        [name] {
            town::GridCellTemplate cell(name, {Size, Size});
            Parts parts;
            parts.skinImage = &cell.Image("SkinImage", {Size - 20, Size - 20});
            engine::GameObject& mark = cell.Image("SelectMark", {60, 60}).GetGameObject();
            engine::RectTransform::Of(mark)->SetAnchoredPosition({80, 80});
            parts.selectMark = &mark;
            // The component is added while the template still owns the root; Finish then gives the
            // tree away.
            return cell.Finish(cell.Root().AddComponent<LocationSkinCell>(std::move(parts)));
        },
        RowTemplate);
}
