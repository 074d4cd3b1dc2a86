/*
 * Joins the inventory's model to its view and builds the window's template. A tapped tab goes from
 * the view to the model, which publishes the change, and only then does the view show it. The
 * lists get their cells from the model, the grid by way of the model's adapter. The tab buttons
 * are named with the model's own tab constants, and that name is what ChangeTab compares.
 */
#include "shop/inventory/InventoryPresenter.h"

#include <memory>
#include <string>
#include <string_view>

#include "app/screen/UIBuilder.h"
#include "app/stack/PrefabRegister.h"
#include "app/stack/TouchBlocker.h"
#include "app/toolkit/ExtensionMethod.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "shop/inventory/InventoryBoosterCell.h"

void InventoryPresenter::SubscribeEvent() {
    InventoryModel* model = Model();
    InventoryView& view = *View();
    // With no model nothing below is bound, not even the close button; the back key still works,
    // as OnBackKey calls Hide directly.
    if (!model) return;
    Subscribe(view.OnClickTab(), [model](const std::string& tab) { model->ChangeTab(tab); });
    Subscribe(view.OnClickClose(), [this] { Hide(); });
    // The lists share the model with this presenter.
    if (engine::RecycledList* list = view.Scroller())
        list->SetDataSource(std::shared_ptr<engine::IListDataSource>(_baseModel, model));
    if (engine::RecycledList* grid = view.ScrollerMulti()) {
        // This shared_ptr points at the adapter but shares ownership of the model, which in turn
        // owns the adapter, so both last as long as the grid holds its source.
        grid->SetDataSource(std::shared_ptr<engine::IListDataSource>(_baseModel, model->Grid()));
        // The lambda's bare adapter pointer stays good while the grid keeps the source set above.
        grid->SetCellCreated([adapter = model->Grid()](engine::RecycledList& list, engine::ListCell& cell) {
            adapter->CellViewInstantiated(list, cell);
        });
    }
    // Bound after the data sources, because the view reloads the list it shows and that list must
    // already have its source.
    Subscribe(model->OnReloadData(),
              [&view](const InventoryModel::InventoryData& data) { view.ChangeTab(data); });
    if (Nimbel::UI::TouchBlocker* blocker = Nimbel::ExtensionMethod::GetTouchBlocker(GetGameObject()))
        Subscribe(blocker->OnClick(), [this] { Hide(); });
}

void InventoryPresenter::RegisterTemplate(engine::TemplateRegistry& templates) {
    const std::string name = Nimbel::UI::PrefabRegister().Inventory;
    // The factory keeps its own copy of name, since it can run after this function has returned.
    templates.Register(name, [name] {
        using engine::GameObject;
        using Nimbel::UI::UIBuilder;
        auto root = std::make_unique<GameObject>(name);
        GameObject& window = *UIBuilder::DimmedDialogContainer(*root, {1600, 1000}).window;
        engine::Text& title = UIBuilder::LocalizedLabel(window, "Title", {800, 80}, "ui_inventory_title");
        engine::RectTransform::Ensure(title.GetGameObject()).SetAnchoredPosition({0, 450});

        GameObject& tabs = UIBuilder::Panel(window, InventoryView::TabsName, {1500, 90}, {0, 360});
        struct Tab {
            std::string_view name;
            const char* label;
            float x;
        };
        // Tabs 460 wide stand 500 apart, which leaves gaps of 40; the three take 2 * 500 + 460 =
        // 1460 of the bar's 1500.
        const Tab tabList[] = {
            {InventoryModel::TabBooster, "ui_inventory_tab_booster", -500},
            {InventoryModel::TabMaterial, "ui_inventory_tab_material", 0},
            {InventoryModel::TabEvent, "ui_inventory_tab_event", 500},
        };
        for (const Tab& tab : tabList) {
            UIBuilder::ButtonParts button =
                UIBuilder::MakeButton(tabs, std::string(tab.name), {tab.x, 0}, {460, 90});
            UIBuilder::Localize(*button.label, tab.label);
        }
        InventoryView::Parts parts;
        parts.tabGroup = &tabs.AddComponent<ButtonGroup>();
        GameObject& list = UIBuilder::Panel(window, "List", {InventoryBoosterCell::Width, 760}, {0, -60});
        parts.scroller = &list.AddComponent<engine::RecycledList>();
        // Six cells and the five gaps between them: 6 * 180 + 5 * 16 = 1160.
        const float gridWidth = InventoryModel::GridCount * InventoryModel::GridCellSize +
                                (InventoryModel::GridCount - 1) * InventoryModel::GridMargin;
        GameObject& grid = UIBuilder::Panel(window, "Grid", {gridWidth, 760}, {0, -60});
        parts.scrollerMulti = &grid.AddComponent<engine::RecycledList>();
        // List, grid and notice share the position {0, -60}; they don't cover each other because
        // InventoryView::ChangeTab leaves one of them active.
        GameObject& empty = UIBuilder::Panel(window, "Empty", {1200, 120}, {0, -60});
        UIBuilder::LocalizedLabel(empty, "Text", {1200, 120}, "ui_inventory_empty");
        parts.emptyContents = &empty;
        UIBuilder::ButtonParts close = UIBuilder::MakeButton(window, "Close", {720, 450}, {120, 90});
        UIBuilder::Localize(*close.label, "ui_close");
        parts.close = close.button;
        root->AddComponent<InventoryView>(std::move(parts));
        root->AddComponent<InventoryPresenter>();
        return root;
    });
}
