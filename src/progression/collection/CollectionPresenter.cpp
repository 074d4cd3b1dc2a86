/*
 * Joins the collection window's view to its model and builds the window's template. Clicks travel
 * from the view to the model, and the model's subjects bring the result back to the view, so a tab
 * or pane changes in answer to the model and not to the click. The grid skips the subjects: the
 * list takes the model's adapter as its source and passes new cells to it. The template puts the
 * view and this presenter on the same root, with the tabs, the grid and four panes beneath.
 */
#include "progression/collection/CollectionPresenter.h"

#include <memory>
#include <string>
#include <string_view>

#include "app/screen/UIBuilder.h"
#include "app/stack/PrefabRegister.h"
#include "app/stack/TouchBlocker.h"
#include "app/toolkit/ExtensionMethod.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "progression/collection/CollectionTab.h"

void CollectionPresenter::SubscribeEvent() {
    // The lambdas below hold this as a bare pointer, which stays good while the presenter keeps
    // its share of the model.
    CollectionModel* model = Model();
    CollectionView& view = *View();
    if (!model) return;
    Subscribe(view.OnClickClose(), [this] { Hide(); });
    Subscribe(view.OnClickCharacterInfo(), [model] { model->ShowCharacterInfo(); });
    // Passes the tab's name on as text; the model turns it into a type and publishes the same name
    // back.
    Subscribe(view.OnChangeTab(), [model](const std::string& tab) { model->ChangeTab(tab); });
    // The grid's adapter is the list's source; it lives in the model this presenter shares.
    view.SetScrollerDelegate(std::shared_ptr<engine::IListDataSource>(_baseModel, &model->Grid()));
    // New cells go to the adapter, where Init has hung the model's own hook that subscribes them.
    view.SetCellViewInstantiated([model](engine::RecycledList& list, engine::ListCell& cell) {
        model->Grid().CellViewInstantiated(list, cell);
    });
    // From here on the direction is reversed, from model to view. One tab has one entry type, so
    // each gets its own subscription and pane.
    Subscribe(model->OnChangeTab(), [&view](const std::string& tab) { view.ChangeTab(tab); });
    Subscribe(model->OnSelectPuzzleItem(),
              [&view](const CollectionCellData::PuzzleItem& data) { view.SelectPuzzleItem(data); });
    Subscribe(model->OnSelectDeco(),
              [&view](const CollectionCellData::Deco& data) { view.SelectDeco(data); });
    Subscribe(model->OnSelectLocation(),
              [&view](const CollectionCellData::Location& data) { view.SelectLocation(data); });
    Subscribe(model->OnSelectCharacter(),
              [&view](const CollectionCellData::Character& data) { view.SelectCharacter(data); });
    // A window without a blocker can still be closed by its button; with one, a tap on the blocker
    // hides it too.
    if (Nimbel::UI::TouchBlocker* blocker = Nimbel::ExtensionMethod::GetTouchBlocker(GetGameObject()))
        Subscribe(blocker->OnClick(), [this] { Hide(); });
}

void CollectionPresenter::RegisterTemplate(engine::TemplateRegistry& templates) {
    const std::string name = Nimbel::UI::PrefabRegister().CollectionWindow;
    // The name is copied into the builder, which is called later, when a window is wanted.
    templates.Register(name, [name] {
        using engine::GameObject;
        using Nimbel::UI::UIBuilder;
        // For pictures made by helpers that take a size but no position.
        const auto place = [](GameObject& object, engine::Vector2 position) {
            engine::RectTransform::Ensure(object).SetAnchoredPosition(position);
        };
        // The root owns the tree; the parts gathered below merely refer into it.
        auto root = std::make_unique<GameObject>(name);
        GameObject& window = *UIBuilder::DimmedDialogContainer(*root, {1800, 1000}).window;
        engine::Text& title = UIBuilder::LocalizedLabel(window, "Title", {800, 80}, "ui_collection_title");
        place(title.GetGameObject(), {0, 450});
        CollectionView::Parts parts;
        // In the 1800 by 1000 window, measured from its centre, the button reaches 880 to the
        // right and 495 up, just inside the edges at 900 and 500.
        UIBuilder::ButtonParts close = UIBuilder::MakeButton(window, "Close", {820, 450}, {120, 90});
        UIBuilder::Localize(*close.label, "ui_close");
        parts.closeButton = close.button;

        GameObject& tabs = UIBuilder::Panel(window, CollectionView::TabsName, {1700, 90}, {0, 360});
        // The buttons' objects carry these names, and they are the same strings that the model's
        // ChangeTab turns into a type, so they must come from CollectionTab.
        const std::pair<std::string_view, const char*> tabList[] = {
            {CollectionTab::PuzzleItem, "ui_collection_tab_puzzle_item"},
            {CollectionTab::Deco, "ui_collection_tab_deco"},
            {CollectionTab::Location, "ui_collection_tab_location"},
            {CollectionTab::Character, "ui_collection_tab_character"}};
        // The centres fall at -600, -200, 200 and 600. With buttons 380 wide that leaves gaps of
        // 20 and a row from -790 to 790, inside the 1700 wide panel. A fifth tab would need new
        // numbers.
        float x = -600;
        for (const auto& [tabName, label] : tabList) {
            UIBuilder::ButtonParts button =
                UIBuilder::MakeButton(tabs, std::string(tabName), {x, 0}, {380, 90});
            UIBuilder::Localize(*button.label, label);
            x += 400;
        }
        parts.tabGroup = &tabs.AddComponent<ButtonGroup>();

        // Counts one margin for each cell: 5 * (247 + 10) = 1285. Taken from the model's constants
        // so that the panel follows the row the adapter lays out.
        const float gridWidth =
            CollectionModel::GridCount * (CollectionModel::CellSize + CollectionModel::Margin);
        GameObject& list = UIBuilder::Panel(window, "Grid", {gridWidth, 760}, {-300, -80});
        parts.scroller = &list.AddComponent<engine::RecycledList>();

        // The four panes lie on the same spot and none is switched off here, so which one is seen
        // is left to the view.
        GameObject& panes = UIBuilder::Panel(window, "Panes", {520, 760}, {600, -80});
        {
            GameObject& pane = UIBuilder::Panel(panes, "PuzzleItem", {520, 760});
            CollectionPuzzleItem::Parts item;
            // The parts are complete before the component is added, because they are moved into
            // it. The other panes are built the same way.
            item.image = &CollectionImage::Create(pane, "Image", {300, 300});
            place(item.image->GetGameObject(), {0, 180});
            item.title = &UIBuilder::Label(pane, "Title", {500, 60}, {0, -20});
            item.description = &UIBuilder::Label(pane, "Description", {500, 200}, {0, -160});
            engine::Image& found = UIBuilder::ImagePanel(pane, "Found", {80, 80});
            found.SetRaycastTarget(false);
            // Puts the mark in the upper right corner: its edges come to 240 and 360, 20 inside
            // the pane's 260 and 380.
            place(found.GetGameObject(), {200, 320});
            item.foundMark = &found.GetGameObject();
            parts.puzzleItem = &pane.AddComponent<CollectionPuzzleItem>(std::move(item));
        }
        {
            GameObject& pane = UIBuilder::Panel(panes, "Deco", {520, 760});
            CollectionDeco::Parts deco;
            deco.image = &CollectionImage::Create(pane, "Image", {300, 300});
            place(deco.image->GetGameObject(), {0, 180});
            deco.title = &UIBuilder::Label(pane, "Title", {500, 60}, {0, -20});
            // Lower than in the other panes' 200 to make room: it ends at -210, the bonus line
            // takes -220 to -280 and the button -295 to -365, above the pane's bottom at -380.
            deco.description = &UIBuilder::Label(pane, "Description", {500, 160}, {0, -130});
            deco.bonus = &UIBuilder::Label(pane, "Bonus", {500, 60}, {0, -250});
            deco.rarity = &UIBuilder::ImagePanel(pane, "Rarity", {120, 40});
            deco.rarity->SetRaycastTarget(false);
            // The upper left corner, with the same inset of 20 on both sides.
            place(deco.rarity->GetGameObject(), {-180, 340});
            deco.eventButton = UIBuilder::MakeButton(pane, "Event", {0, -330}, {240, 70}).button;
            parts.deco = &pane.AddComponent<CollectionDeco>(std::move(deco));
        }
        {
            GameObject& pane = UIBuilder::Panel(panes, "Location", {520, 760});
            CollectionLocation::Parts location;
            location.image = &CollectionImage::Create(pane, "Image", {300, 300});
            place(location.image->GetGameObject(), {0, 180});
            location.title = &UIBuilder::Label(pane, "Title", {500, 60}, {0, -20});
            location.description = &UIBuilder::Label(pane, "Description", {500, 200}, {0, -160});
            parts.location = &pane.AddComponent<CollectionLocation>(std::move(location));
        }
        {
            GameObject& pane = UIBuilder::Panel(panes, "Character", {520, 760});
            CollectionCharacter::Parts character;
            // Spans 350 down to -50, so the name line, whose top is at -60, stays clear of it.
            character.stand = &UIBuilder::ImagePanel(pane, "Stand", {300, 400});
            character.stand->SetRaycastTarget(false);
            place(character.stand->GetGameObject(), {0, 150});
            // Shares its line with the level: the name runs from -240 to 120 and the level from
            // 150 to 250.
            character.title = &UIBuilder::Label(pane, "Title", {360, 60}, {-60, -90});
            character.level = &UIBuilder::Label(pane, "Level", {100, 60}, {200, -90});
            character.description = &UIBuilder::Label(pane, "Description", {500, 160}, {0, -200});
            UIBuilder::ButtonParts info = UIBuilder::MakeButton(pane, "Info", {0, -330}, {240, 70});
            UIBuilder::Localize(*info.label, "ui_collection_info");
            // Has to be set, since the pane's OnClickInfo reads it without a check.
            character.infoButton = info.button;
            parts.character = &pane.AddComponent<CollectionCharacter>(std::move(character));
        }
        // Comes after all the panes, since the view takes the finished parts over by move.
        root->AddComponent<CollectionView>(std::move(parts));
        root->AddComponent<CollectionPresenter>();
        return root;
    });
}
