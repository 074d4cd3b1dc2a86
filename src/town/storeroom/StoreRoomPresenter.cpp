/*
 * Joins the store room's model to its view, carries the chosen deco out of the window, and builds
 * the window's object tree. A tap on the place button goes to the model, which answers with a deco
 * id; the id is kept while the window hides and is published in OnHidden. The other model events
 * go straight to the view, which alone changes what is shown.
 */
#include "town/storeroom/StoreRoomPresenter.h"

#include <memory>
#include <string>
#include <utility>

#include "app/screen/UIBuilder.h"
#include "app/stack/PrefabRegister.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "town/storeroom/StoreRoomCell.h"

// The model gets the counts before the show animation starts. With no model the window still
// appears, but the counts go nowhere.
void StoreRoomPresenter::Show(const ItemCount::Map& allDeco, const ItemCount::Map& availableDeco) {
    if (StoreRoomModel* model = Model()) {
        model->AllDeco = allDeco;
        model->AvailableDeco = availableDeco;
    }
    ViewAnimation().Show();
}

// The id is stored before the close begins, since OnHidden reads it at the end. A plain Hide
// leaves it at -1.
void StoreRoomPresenter::HideWithId(std::int32_t decoId) {
    _targetDecoId = decoId;
    Hide();
}

// Only an id above zero is published, so a window closed without a choice just completes. The pop
// comes last: subscribers still find the window on its stack when the id reaches them.
void StoreRoomPresenter::OnHidden() {
    if (_targetDecoId > 0) _onPostHide.OnNext(_targetDecoId);
    _onPostHide.OnCompleted();
    PopFromStack();
}

// With no model nothing is connected. The list's data source points at the model's Grid but shares
// ownership through _baseModel, so the list keeps the whole model alive and not a separate grid.
void StoreRoomPresenter::SubscribeEvent() {
    StoreRoomModel* model = Model();
    StoreRoomView& view = *View();
    if (!model) return;
    Subscribe(view.OnClickClose(), [this] { Hide(); });
    Subscribe(view.OnClickPlace(), [model] { model->StartPlace(); });
    Subscribe(view.OnClickTab(), [model](const std::string& tab) { model->ChangeTab(tab); });
    Subscribe(view.OnClickChangeSkin(), [model] { model->ChangeSkin(); });
    // The grid adapter lives in the model, which this presenter shares.
    view.SetScrollerDelegate(std::shared_ptr<engine::IListDataSource>(_baseModel, &model->Grid));
    // Rows are created by the list, and the grid adapter has to hear of each one.
    view.SetCellViewInstantiated([model](engine::RecycledList& list, engine::ListCell& cell) {
        model->Grid.CellViewInstantiated(list, cell);
    });
    Subscribe(model->OnStartPlace(), [this](std::int32_t decoId) { HideWithId(decoId); });
    Subscribe(model->OnChangeTab(), [&view](const StoreRoomModel::TabData& tab) { view.TabChanged(tab); });
    Subscribe(model->OnSelectCell(),
              [&view](const std::optional<StoreRoomModel::StoreRoomData>& data) { view.SelectDeco(data); });
    Subscribe(model->OnSelectLocationCell(),
              [&view](const std::optional<LocationSkinCellData>& data) { view.SelectLocationSkin(data); });
}

// The builder runs later, after this function has returned, so it holds its own copy of the name.
// The object names given inside matter too: taps by path, such as Information/PlaceButton, depend
// on them.
void StoreRoomPresenter::RegisterTemplate(engine::TemplateRegistry& templates) {
    const std::string name = Nimbel::UI::PrefabRegister().StoreRoomWindow;
    templates.Register(name, [name] {
        using engine::GameObject;
        using Nimbel::UI::UIBuilder;
        const auto place = [](GameObject& object, engine::Vector2 position) {
            engine::RectTransform::Ensure(object).SetAnchoredPosition(position);
        };
        auto root = std::make_unique<GameObject>(name);
        GameObject& window = UIBuilder::DialogContainer(*root, {1800, 980});
        StoreRoomView::Parts parts;
        GameObject& tabs = UIBuilder::Panel(window, StoreRoomView::TabsName, {1200, 90}, {-250, 420});
        // Each button is named after its tab, and that name is what a tab click hands to
        // ChangeTab; the second string is only the label's text key.
        const std::pair<const char*, const char*> tabList[] = {
            {StoreRoomModel::TabNameField, "ui_map_store_tab_field"},
            {StoreRoomModel::TabNameWater, "ui_map_store_tab_water"},
            {StoreRoomModel::TabNameBuilding, "ui_map_store_tab_location"},
        };
        // The centres fall at -400, 0 and 400; buttons 380 wide leave gaps of 20 and fit the bar's
        // 1200.
        float x = -400;
        for (const auto& [tab, label] : tabList) {
            UIBuilder::ButtonParts button = UIBuilder::MakeButton(tabs, tab, {x, 0}, {380, 90});
            UIBuilder::Localize(*button.label, label);
            x += 400;
        }
        parts.tabGroup = &tabs.AddComponent<ButtonGroup>();
        // Each column takes its cell and one margin: 5 * (247 + 15) = 1310.
        const float gridWidth = StoreRoomModel::Columns * (StoreRoomModel::CellSize + StoreRoomModel::Margin);
        GameObject& list = UIBuilder::Panel(window, "List", {gridWidth, 800}, {-250, -60});
        parts.scroller = &list.AddComponent<engine::RecycledList>();
        // Same place and size as the list, because TabChanged shows one or the other.
        GameObject& empty = UIBuilder::Panel(window, "Empty", {gridWidth, 800}, {-250, -60});
        parts.empty = &empty;
        parts.emptyText = &UIBuilder::Label(empty, "Text", {1000, 120});

        GameObject& information = UIBuilder::Panel(window, "Information", {480, 800}, {640, -60});
        parts.information = &information;
        // Holds the detail but not the place button, so hiding it when nothing is in focus leaves
        // the button in view.
        GameObject& container = UIBuilder::Panel(information, "Container", {480, 640}, {0, 80});
        parts.container = &container;
        // This panel and the location panel below fill the same area of the container; the open
        // tab decides which is active.
        GameObject& deco = UIBuilder::Panel(container, "Deco", {480, 640});
        parts.deco = &deco;
        engine::Image& decoImage = UIBuilder::ImagePanel(deco, "DecoImage", {300, 300});
        decoImage.SetRaycastTarget(false);
        place(decoImage.GetGameObject(), {0, 150});
        parts.decoImage = &decoImage.GetGameObject().AddComponent<IconImage>();
        parts.title = &UIBuilder::Label(deco, "Title", {440, 60}, {0, -40});
        parts.count = &UIBuilder::Label(deco, "Count", {200, 50}, {-110, -110});
        parts.size = &UIBuilder::Label(deco, "Size", {200, 50}, {110, -110});
        parts.bonus = &UIBuilder::Label(deco, "Bonus", {440, 100}, {0, -200});
        LocationSkinContentView& skin = LocationSkinContentView::Create(container, "Location", {480, 640});
        parts.location = &skin;
        UIBuilder::ButtonParts placeButton =
            UIBuilder::MakeButton(information, "PlaceButton", {0, -330}, {300, 100});
        UIBuilder::Localize(*placeButton.label, "ui_map_store_place");
        parts.placeButton = placeButton.button;
        UIBuilder::ButtonParts close = UIBuilder::MakeButton(window, "Close", {820, 420}, {120, 90});
        UIBuilder::Localize(*close.label, "ui_close");
        parts.close = close.button;
        // The parts are moved into the view here, so every one of them has to be set above.
        root->AddComponent<StoreRoomView>(std::move(parts));
        root->AddComponent<StoreRoomPresenter>();
        return root;
    });
}
