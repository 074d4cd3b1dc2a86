/*
 * Joins the location skin model to its view and registers the window's template. Clicks go from
 * the view to the model, and the model's focus and change events come back to redraw the detail
 * and the grid. Show supplies the location and current skin before the window starts to appear.
 */
#include "town/skin/LocationSkinPresenter.h"

#include <memory>
#include <string>
#include <utility>

#include "app/screen/UIBuilder.h"
#include "app/stack/PrefabRegister.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void LocationSkinPresenter::Show(std::int32_t locationId, std::int32_t skinId) {
    // The model reads these values in Init, so they are written before the show begins.
    if (LocationSkinModel* model = Model()) {
        model->LocationId = locationId;
        model->CurrentSkinId = skinId;
    }
    ViewAnimation().Show();
}

// The list's data source is a shared pointer that points at Grid but shares ownership of the whole
// model, so the list can't outlive the adapter it reads.
void LocationSkinPresenter::SubscribeEvent() {
    LocationSkinModel* model = Model();
    LocationSkinView& view = *View();
    if (!model) return;
    Subscribe(view.OnClickClose(), [this] { Hide(); });
    Subscribe(view.OnClickChange(), [model] { model->ChangeSkin(); });
    // The grid adapter lives in the model, which this presenter shares.
    view.SetScrollerDelegate(std::shared_ptr<engine::IListDataSource>(_baseModel, &model->Grid));
    view.SetCellViewInstantiated([model](engine::RecycledList& list, engine::ListCell& cell) {
        model->Grid.CellViewInstantiated(list, cell);
    });
    // The first focus event also loads the list, so the data source and the cell callback are set
    // before this subscription.
    Subscribe(model->OnSelectSkin(), [&view](const LocationSkinCellData& data) { view.SelectSkin(data); });
    Subscribe(model->OnChangeSkin(), [&view](const LocationSkinCellData& data) { view.ChangeSkin(data); });
}

void LocationSkinPresenter::RegisterTemplate(engine::TemplateRegistry& templates) {
    const std::string name = Nimbel::UI::PrefabRegister().LocationSkinWindow;
    templates.Register(name, [name] {
        using engine::GameObject;
        using Nimbel::UI::UIBuilder;
        auto root = std::make_unique<GameObject>(name);
        GameObject& window = UIBuilder::DialogContainer(*root, {1600, 900});
        LocationSkinView::Parts parts;
        // Three columns of 247 plus a margin of 10 each give a width of 771.
        const float width =
            LocationSkinModel::Columns * (LocationSkinModel::CellSize + LocationSkinModel::Margin);
        GameObject& list = UIBuilder::Panel(window, "List", {width, 760}, {-350, -40});
        parts.scroller = &list.AddComponent<engine::RecycledList>();
        LocationSkinContentView& content = LocationSkinContentView::Create(window, "Content", {620, 760});
        engine::RectTransform::Of(content.GetGameObject())->SetAnchoredPosition({440, -40});
        parts.contentView = &content;
        UIBuilder::ButtonParts close = UIBuilder::MakeButton(window, "Close", {720, 390}, {120, 90});
        UIBuilder::Localize(*close.label, "ui_close");
        parts.closeButton = close.button;
        // The view takes the finished Parts, so all the widgets are created before this.
        root->AddComponent<LocationSkinView>(std::move(parts));
        root->AddComponent<LocationSkinPresenter>();
        return root;
    });
}
