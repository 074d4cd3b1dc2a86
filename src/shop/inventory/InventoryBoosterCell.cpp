/*
 * Fills a booster's row from an item and registers the template that such rows are built from. The
 * template's factory makes the widgets first and hands references to them to the cell, so SetItem
 * can later write straight into them.
 */
#include "shop/inventory/InventoryBoosterCell.h"

#include <memory>
#include <string>

#include "app/screen/UIBuilder.h"
#include "app/stack/PrefabRegister.h"
#include "app/text/Word.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "shop/inventory/InventoryModel.h"

void InventoryBoosterCell::SetItem(const ItemData& item) {
    if (ItemIcon* icon = _parts.itemIcon.Get()) icon->SetItem(item);
    const Word::NameData name = Word::ItemName(item.Type, item.Id);
    // A missing name or description becomes an empty text, so nothing of an earlier item stays in
    // the row.
    if (engine::Text* title = _parts.title.Get()) title->SetText(name.Name.value_or(""));
    if (engine::Text* description = _parts.description.Get())
        description->SetText(name.Description.value_or(""));
}

void InventoryBoosterCell::RegisterTemplate(engine::TemplateRegistry& templates) {
    const std::string name = Nimbel::UI::PrefabRegister().InventoryBoosterCell;
    // The factory holds its own copy of the name, since it can run after this function has
    // returned.
    templates.Register(name, [name] {
        using engine::GameObject;
        using Nimbel::UI::UIBuilder;
        auto root = std::make_unique<GameObject>(name);
        engine::RectTransform::Ensure(*root).SetSizeDelta({Width, InventoryModel::BoosterCellHeight});
        Parts parts;
        ItemIcon& icon = ItemIcon::Create(*root, "Icon", {170, 170});
        engine::RectTransform::Ensure(icon.GetGameObject()).SetAnchoredPosition({-590, 0});
        parts.itemIcon = &icon;
        parts.title = &UIBuilder::Label(*root, "Title", {1000, 60}, {100, 45});
        parts.description = &UIBuilder::Label(*root, "Description", {1000, 100}, {100, -30});
        root->AddComponent<InventoryBoosterCell>(std::move(parts));
        return root;
    });
}
