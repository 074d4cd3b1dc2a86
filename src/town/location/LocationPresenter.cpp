/*
 * Connects the location window's view to its model and builds the window's template. A Show method
 * first puts its arguments on the model, or swaps in a tutorial model, and then starts the
 * animation. SubscribeEvent takes one of two paths by _tutorial: button clicks go to the model,
 * and the model's events go back to the view. The handlers hold plain pointers or references to
 * the model, so _baseModel has to keep it alive as long as they can run.
 */
#include "town/location/LocationPresenter.h"

#include <memory>
#include <string>
#include <utility>

#include "app/screen/UIBuilder.h"
#include "app/stack/PrefabRegister.h"
#include "app/stack/TouchBlocker.h"
#include "app/toolkit/ExtensionMethod.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "town/TownServices.h"
#include "town/location/LocationCell.h"

// The id is set ahead of the animation because Init builds its cells from it.
void LocationPresenter::Show(std::int32_t locationId) {
    if (LocationModel* model = Model()) model->LocationId = locationId;
    ViewAnimation().Show();
}

void LocationPresenter::ShowWithMarkSpot(std::int32_t locationId, std::int32_t spotId) {
    // Set before Show for the same reason: Init reads the mark when it picks the first cell.
    if (LocationModel* model = Model()) model->MarkSpotId = spotId;
    Show(locationId);
}

void LocationPresenter::ShowTutorial(std::int32_t locationId, std::int32_t targetSpot,
                                     std::int32_t ruleNumber, bool isNewSpot) {
    // Raised before the model is replaced, so that SubscribeEvent takes the tutorial path for it.
    _tutorial = true;
    ITutorialLocationModels* models = TownServices::TutorialLocations.Get();
    // Without a tutorial service the model becomes null; the cast in SubscribeEvent then fails and
    // nothing is wired.
    ReplaceModel(models ? models->Create(locationId, targetSpot, ruleNumber, isNewSpot) : nullptr);
    ViewAnimation().Show();
}

void LocationPresenter::Hide() {
    if (LocationView* view = View()) view->OnHide();
    Close();
}

void LocationPresenter::OnBackKey() {
    // A tutorial step swallows the key, so it cannot be left this way.
    if (!_tutorial) Hide();
}

// Needs a view, which it dereferences at once, and must run before the model's Init, or the
// opening events would be missed.
void LocationPresenter::SubscribeEvent() {
    LocationView& view = *View();
    if (_tutorial) {
        // The tutorial model is reached through its interface, not through Model(). The cast
        // pointer ends with this statement, while _baseModel goes on owning the object that the
        // handlers refer to.
        if (auto tutorial = std::dynamic_pointer_cast<ITutorialLocationModel>(_baseModel))
            SubscribeTutorial(*tutorial);
        return;
    }
    LocationModel* model = Model();
    if (!model) return;
    Subscribe(view.OnClickGo(), [model] { model->EnterStage(); });
    Subscribe(view.OnClickReward(), [model] { model->ShowReward(); });
    Subscribe(view.OnClickClose(), [this] { Hide(); });
    // The list shares the model with this presenter.
    view.SetScrollerDelegate(std::shared_ptr<engine::IListDataSource>(_baseModel, model));
    // Passes new list cells on to the model, which wires their taps and selection.
    view.SetCellViewInstantiated([model](engine::RecycledList& list, engine::ListCell& cell) {
        model->CellViewInstantiated(list, cell);
    });
    Subscribe(model->OnInit(), [&view](std::int32_t locationId) { view.Init(locationId); });
    Subscribe(model->OnMarkSpot(), [&view](std::int32_t index) { view.MarkSpot(index); });
    Subscribe(model->OnSelectSpot(), [&view](const LocationCellData& data) { view.SelectSpot(data); });
    // A window without a touch blocker simply has no closing by a tap outside.
    if (Nimbel::UI::TouchBlocker* blocker = Nimbel::ExtensionMethod::GetTouchBlocker(GetGameObject()))
        Subscribe(blocker->OnClick(), [this] { Hide(); });
}

// Wires neither the reward button, the close button, the touch blocker nor the mark, so here the
// go button is the one button that acts.
void LocationPresenter::SubscribeTutorial(ITutorialLocationModel& model) {
    LocationView& view = *View();
    Subscribe(view.OnClickGo(), [&model] { model.EnterStage(); });
    // The pointer shares ownership with _baseModel but points at its list interface, so the list
    // keeps the whole model alive.
    view.SetScrollerDelegate(std::shared_ptr<engine::IListDataSource>(_baseModel, &model));
    view.SetCellViewInstantiated([&model](engine::RecycledList& list, engine::ListCell& cell) {
        model.CellViewInstantiated(list, cell);
    });
    Subscribe(model.OnInit(), [&view](std::int32_t locationId) { view.TutorialInit(locationId); });
    Subscribe(model.OnSelectSpot(), [&view](const LocationCellData& data) { view.SelectSpot(data); });
    Subscribe(model.OnShowGuide(), [&view] { view.ShowTutorialGuide(); });
}

// Registers a factory, not a finished window. The name is captured by copy because the factory
// outlives this call.
void LocationPresenter::RegisterTemplate(engine::TemplateRegistry& templates) {
    const std::string name = Nimbel::UI::PrefabRegister().LocationWindow;
    templates.Register(name, [name] {
        using engine::GameObject;
        using Nimbel::UI::UIBuilder;
        const auto place = [](GameObject& object, engine::Vector2 position) {
            engine::RectTransform::Ensure(object).SetAnchoredPosition(position);
        };
        // For pictures that must not catch taps: the raycast target is switched off so that a tap
        // reaches what lies behind.
        const auto image = [&place](GameObject& parent, const std::string& part, engine::Vector2 size,
                                    engine::Vector2 position) -> GameObject& {
            engine::Image& made = UIBuilder::ImagePanel(parent, part, size);
            made.SetRaycastTarget(false);
            place(made.GetGameObject(), position);
            return made.GetGameObject();
        };
        auto root = std::make_unique<GameObject>(name);
        GameObject& window = *UIBuilder::DimmedDialogContainer(*root, {1600, 960}).window;
        LocationView::Parts parts;
        parts.locationTitle = &UIBuilder::Label(window, "LocationTitle", {800, 80}, {0, 420});
        // The panel is exactly as wide as a cell; a change of LocationCell::Width carries over to
        // it.
        GameObject& list = UIBuilder::Panel(window, "List", {LocationCell::Width, 780}, {-480, -40});
        parts.scroller = &list.AddComponent<engine::RecycledList>();

        GameObject& detail = UIBuilder::Panel(window, "Detail", {900, 780}, {300, -40});
        parts.stageImage = image(detail, "StageImage", {520, 300}, {0, 220}).GetComponent<engine::Image>();
        parts.stageTitle = &UIBuilder::Label(detail, "StageTitle", {700, 60}, {0, 30});
        parts.stageLevel = &UIBuilder::Label(detail, "StageLevel", {200, 50}, {-300, -30});
        GameObject& fill = image(detail, "StageProgress", {460, 30}, {80, -30});
        auto& bar = fill.AddComponent<ProgressBar>();
        // The bar works on the image of its own object, so both components sit on the fill.
        bar.SetProgressImage(fill.GetComponent<engine::Image>());
        parts.stageProgress = &bar;
        // The three type pictures share one size and position, so they cover each other when more
        // than one is visible.
        parts.typeWord = &image(detail, "TypeWord", {100, 60}, {360, 30});
        parts.typeSilhouette = &image(detail, "TypeSilhouette", {100, 60}, {360, 30});
        parts.typeDarkness = &image(detail, "TypeDarkness", {100, 60}, {360, 30});
        const ItemIconList::Parts settings{.iconSize = 120, .iconSizeMulti = 100, .margin = 12};
        ItemIconList& rewards = ItemIconList::Create(detail, "RewardItemList", {700, 140}, settings);
        place(rewards.GetGameObject(), {-60, -140});
        parts.rewardItemList = &rewards;
        // MakeButton takes the position before the size, the reverse of Label and Panel: this
        // button is 140 by 90 at (360, -140).
        UIBuilder::ButtonParts reward = UIBuilder::MakeButton(detail, "RewardButton", {360, -140}, {140, 90});
        UIBuilder::Localize(*reward.label, "ui_location_reward");
        parts.rewardButton = reward.button;
        image(detail, "CostIcon", {60, 60}, {-120, -300});
        parts.cost = &UIBuilder::Label(detail, "Cost", {120, 60}, {-40, -300});
        UIBuilder::ButtonParts go = UIBuilder::MakeButton(detail, "GoButton", {200, -300}, {300, 110});
        UIBuilder::Localize(*go.label, "ui_location_go");
        parts.goButton = go.button;
        UIBuilder::ButtonParts close = UIBuilder::MakeButton(window, "Close", {720, 420}, {120, 90});
        UIBuilder::Localize(*close.label, "ui_close");
        parts.closeButton = close.button;
        // Comes after the last part is set, since the parts are moved away here and later changes
        // to them would not reach the view.
        root->AddComponent<LocationView>(std::move(parts));
        root->AddComponent<LocationPresenter>();
        return root;
    });
}
