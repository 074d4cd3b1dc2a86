/*
 * Connects the challenge window's view to its model and builds the window's template. Clicks go
 * from the view to the model, and the model's streams come back as redraws, with the list reading
 * its rows straight from the model. SubscribeEvent chooses between two sets of connections,
 * depending on whether a tutorial's model was put in place of the usual one, so that replacement
 * has to come before the subscriptions. Closing ends in OnHidden, which takes the window off its
 * stack and then runs the tutorial's callback, if there is one.
 */
#include "progression/challenge/ChallengePresenter.h"

#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "app/buttons/ButtonGroup.h"
#include "app/screen/UIBuilder.h"
#include "app/stack/PrefabRegister.h"
#include "app/stack/TouchBlocker.h"
#include "app/toolkit/ExtensionMethod.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progression/ProgressionServices.h"
#include "progression/challenge/ChallengeCell.h"
#include "progression/challenge/ChallengeTab.h"
#include "progression/challenge/ChallengeTabButton.h"

// The model comes from the registered tutorial factory, or is null when none is registered. Model
// and callback are set before Show, since SubscribeEvent picks its connections by the replaced
// model and OnHidden reads the callback.
void ChallengePresenter::ShowTutorial(std::function<void()> onPostHide) {
    ITutorialChallengeModels* models = ProgressionServices::TutorialChallenges.Get();
    ReplaceModel(models ? models->Create() : nullptr);
    _onPostHide = std::move(onPostHide);
    Show();
}

void ChallengePresenter::OnHidden() {
    // The pop destroys this window: the callback is taken out first.
    std::function<void()> onPostHide = std::move(_onPostHide);
    // A moved-from function is left in an unspecified state, so the member is emptied explicitly.
    _onPostHide = nullptr;
    PopFromStack();
    // Only the local copy is used after the pop, as members are gone by then. A window opened
    // outside a tutorial has no callback, hence the check.
    if (onPostHide) onPostHide();
}

void ChallengePresenter::SubscribeEvent() {
    if (ModelReplaced()) {
        // A replaced model that is not a tutorial model connects nothing; the return keeps the
        // usual connections from being made in either case.
        if (auto tutorial = std::dynamic_pointer_cast<ITutorialChallengeModel>(_baseModel))
            SubscribeTutorial(*tutorial);
        return;
    }
    ChallengeModel* model = Model();
    ChallengeView& view = *View();
    if (!model) return;
    Subscribe(view.OnClickClose(), [this] { Hide(); });
    Subscribe(view.OnClickTab(), [model](const std::string& tab) { model->ChangeTab(tab); });
    // The list shares the model with this presenter.
    view.SetScrollerDelegate(std::shared_ptr<engine::IListDataSource>(_baseModel, model));
    // Called for a cell the list has just made, so the cell's buttons are connected once and not
    // again each time it is reused for another row.
    view.SetCellViewInstantiated([model](engine::RecycledList& list, engine::ListCell& cell) {
        model->CellViewInstantiated(list, cell);
    });
    Subscribe(model->OnChangeTab(), [&view](const std::string& tab) { view.UpdateTab(tab); });
    Subscribe(model->OnReloadData(), [&view](bool hasData) { view.ReloadContents(hasData); });
    Subscribe(model->OnReceivedReward(), [&view](std::int32_t index) { view.OnReceivedReward(index); });
    Subscribe(model->OnOpenReward(), [&view] { view.OnOpenReward(); });
    // Without a touch blocker on the window, a tap beside it does nothing.
    if (Nimbel::UI::TouchBlocker* blocker = Nimbel::ExtensionMethod::GetTouchBlocker(GetGameObject()))
        Subscribe(blocker->OnClick(), [this] { Hide(); });
}

// The tutorial decides when the window closes: a press of the close button only tells the model,
// and Hide runs when the model publishes OnClose. No tap beside the window is connected here.
void ChallengePresenter::SubscribeTutorial(ITutorialChallengeModel& model) {
    ChallengeView& view = *View();
    // This shared pointer points at the model's data source side but shares ownership with
    // _baseModel, so the list keeps the whole model alive while it holds it.
    view.SetScrollerDelegate(std::shared_ptr<engine::IListDataSource>(_baseModel, &model));
    view.SetCellViewInstantiated([&model](engine::RecycledList& list, engine::ListCell& cell) {
        model.CellViewInstantiated(list, cell);
    });
    Subscribe(view.OnClickTab(), [&model](const std::string& tab) { model.ChangeTab(tab); });
    Subscribe(view.OnClickClose(), [&model] { model.Close(); });
    Subscribe(model.OnInitTutorial(), [&view] { view.InitTutorial(); });
    Subscribe(model.OnHideGuide(), [&view] { view.HideTutorial(); });
    Subscribe(model.OnGuideClose(), [&view] { view.GuideClose(); });
    Subscribe(model.OnChangeTab(), [&view](const std::string& tab) { view.UpdateTab(tab); });
    Subscribe(model.OnReloadData(), [&view](bool hasData) { view.ReloadContents(hasData); });
    Subscribe(model.OnClose(), [this] { Hide(); });
}

void ChallengePresenter::RegisterTemplate(engine::TemplateRegistry& templates) {
    const std::string name = Nimbel::UI::PrefabRegister().ChallengeWindow;
    // The builder may run after this function has returned, so it keeps its own copy of the name.
    templates.Register(name, [name] {
        using engine::GameObject;
        using Nimbel::UI::UIBuilder;
        auto root = std::make_unique<GameObject>(name);
        GameObject& window = *UIBuilder::DimmedDialogContainer(*root, {1600, 1000}).window;
        engine::Text& title = UIBuilder::LocalizedLabel(window, "Title", {800, 80}, "ui_challenge_title");
        engine::RectTransform::Ensure(title.GetGameObject()).SetAnchoredPosition({0, 450});

        GameObject& tabs = UIBuilder::Panel(window, ChallengeView::TabsName, {1500, 90}, {0, 360});
        struct Tab {
            std::string_view name;
            ChallengeTab::TabType type;
            const char* label;
            float x;
        };
        // Buttons 460 wide at -500, 0 and 500 leave gaps of 40 and span -730 to 730, inside the
        // 1500 wide panel. The Event tab gets no button.
        const Tab tabList[] = {
            {ChallengeTab::TabNameDaily, ChallengeTab::TabType::Daily, "ui_challenge_tab_daily", -500},
            {ChallengeTab::TabNameWeekly, ChallengeTab::TabType::Weekly, "ui_challenge_tab_weekly", 0},
            {ChallengeTab::TabNameAchievement, ChallengeTab::TabType::Achievement,
             "ui_challenge_tab_achievement", 500},
        };
        for (const Tab& tab : tabList) {
            UIBuilder::ButtonParts button =
                UIBuilder::MakeButton(tabs, std::string(tab.name), {tab.x, 0}, {460, 90});
            UIBuilder::Localize(*button.label, tab.label);
            GameObject& object = button.button->GetGameObject();
            engine::Image& normal = UIBuilder::ImagePanel(object, "NormalBase", {460, 90});
            engine::Image& selected = UIBuilder::ImagePanel(object, "SelectedBase", {460, 90});
            // Both images lie over the button, so they let touches through to it.
            normal.SetRaycastTarget(false);
            selected.SetRaycastTarget(false);
            // The button starts in its normal look, with the selected image hidden.
            selected.GetGameObject().SetActive(false);
            object.AddComponent<ChallengeTabButton>(ChallengeTabButton::Parts{&normal, &selected, tab.type});
        }

        ChallengeView::Parts parts;
        parts.tabGroup = &tabs.AddComponent<ButtonGroup>();
        // At 190 for each row, a height of 760 shows four whole rows.
        GameObject& list = UIBuilder::Panel(window, "List", {ChallengeCell::Width, 760}, {0, -60});
        parts.scroller = &list.AddComponent<engine::RecycledList>();
        // The notice is centred where the list is, to stand in its place when a tab has no rows.
        GameObject& empty = UIBuilder::Panel(window, "NoChallenges", {1200, 120}, {0, -60});
        parts.noChallenges = &empty;
        parts.noChallengesText = &UIBuilder::Label(empty, "Text", {1200, 120});
        UIBuilder::ButtonParts close = UIBuilder::MakeButton(window, "Close", {720, 450}, {120, 90});
        UIBuilder::Localize(*close.label, "ui_close");
        parts.closeButton = close.button;
        parts.rewardSe = engine::AudioClips::Register(ChallengeView::RewardSe, 1);
        // The pointers in parts refer to objects under root, so they stay valid when root is
        // returned to the registry.
        root->AddComponent<ChallengeView>(std::move(parts));
        root->AddComponent<ChallengePresenter>();
        return root;
    });
}
