/*
 * Connects the quest window's view to its model and decides how the window is left. SubscribeEvent
 * binds either the normal model or, once ShowTutorial has replaced it, the tutorial's, and the
 * list reads its rows straight from the bound model. A seek or a deco signal queues the opener's
 * callback and starts the hide; OnHidden then pops the window and runs the queue. RegisterTemplate
 * builds the window's object tree with its view and presenter.
 */
#include "progression/quest/QuestPresenter.h"

#include <memory>
#include <string>
#include <utility>

#include "app/screen/UIBuilder.h"
#include "app/stack/PrefabRegister.h"
#include "app/stack/TouchBlocker.h"
#include "app/toolkit/ExtensionMethod.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progression/ProgressionServices.h"
#include "progression/quest/QuestCell.h"

void QuestPresenter::Show(std::function<void(std::int32_t spotId)> onSeekMaterial) {
    OnSeekMaterial = std::move(onSeekMaterial);
    ViewAnimation().Show();
}

// Queues onPostHide without hiding; it runs at the end of whichever hide comes first. With no
// tutorial service the model is replaced by null.
void QuestPresenter::ShowTutorial(std::int32_t targetQuestId, std::function<void()> onPostHide) {
    ITutorialQuestModels* models = ProgressionServices::TutorialQuests.Get();
    ReplaceModel(models ? models->Create(targetQuestId) : nullptr);
    if (onPostHide) _afterHide.push_back(std::move(onPostHide));
    ViewAnimation().Show();
}

// Queued before the hide starts, because OnHidden empties the list once and a later call would
// miss it.
void QuestPresenter::HideThen(std::function<void()> afterHide) {
    _afterHide.push_back(std::move(afterHide));
    Hide();
}

void QuestPresenter::OnHidden() {
    // The pop destroys this window: the calls are taken out first.
    std::vector<std::function<void()>> calls = std::move(_afterHide);
    _afterHide.clear();
    PopFromStack();
    for (const auto& call : calls) call();
}

void QuestPresenter::SubscribeEvent() {
    // The tutorial branch returns before the close button, the tap beside the window, the seek and
    // the deco are bound, which helps keep the player in the window until the reward is received.
    if (ModelReplaced()) {
        if (auto tutorial = std::dynamic_pointer_cast<ITutorialQuestModel>(_baseModel))
            SubscribeTutorial(*tutorial);
        return;
    }
    QuestModel* model = Model();
    QuestView& view = *View();
    if (!model) return;
    Subscribe(view.OnClickClose(), [this] { Hide(); });
    // The list shares the model with this presenter.
    view.SetScrollerDelegate(std::shared_ptr<engine::IListDataSource>(_baseModel, model));
    view.SetCellViewInstantiated([model](engine::RecycledList& list, engine::ListCell& cell) {
        model->CellViewInstantiated(list, cell);
    });
    Subscribe(model->OnReloadData(), [&view](bool hasQuest) { view.ReloadData(hasQuest); });
    Subscribe(model->OnSeekMaterial(), [this](std::int32_t spotId) {
        // The callback is copied into the queued call, as this window is gone by the time it runs.
        HideThen([callback = OnSeekMaterial, spotId] {
            if (callback) callback(spotId);
        });
    });
    Subscribe(model->OnGetProductionDeco(), [this](std::int32_t decoId) {
        HideThen([callback = OnGetProductionDeco, decoId] {
            if (callback) callback(decoId);
        });
    });
    if (Nimbel::UI::TouchBlocker* blocker = Nimbel::ExtensionMethod::GetTouchBlocker(GetGameObject()))
        Subscribe(blocker->OnClick(), [this] { Hide(); });
}

void QuestPresenter::SubscribeTutorial(ITutorialQuestModel& model) {
    QuestView& view = *View();
    // This shared_ptr points at the list interface but shares ownership with _baseModel, so
    // holding it keeps the model alive.
    view.SetScrollerDelegate(std::shared_ptr<engine::IListDataSource>(_baseModel, &model));
    view.SetCellViewInstantiated([&model](engine::RecycledList& list, engine::ListCell& cell) {
        model.CellViewInstantiated(list, cell);
    });
    Subscribe(model.OnReloadData(), [&view](bool hasQuest) { view.ReloadData(hasQuest); });
    Subscribe(model.OnReceiveReward(), [this] { Hide(); });
}

void QuestPresenter::RegisterTemplate(engine::TemplateRegistry& templates) {
    const std::string name = Nimbel::UI::PrefabRegister().QuestWindow;
    // The name is captured by value because the builder can run after this function has returned.
    templates.Register(name, [name] {
        using engine::GameObject;
        using Nimbel::UI::UIBuilder;
        auto root = std::make_unique<GameObject>(name);
        GameObject& window = *UIBuilder::DimmedDialogContainer(*root, {1600, 1000}).window;
        engine::Text& title = UIBuilder::LocalizedLabel(window, "Title", {800, 80}, "ui_quest_title");
        engine::RectTransform::Ensure(title.GetGameObject()).SetAnchoredPosition({0, 450});
        QuestView::Parts parts;
        // 820 high against rows of 340: two full rows and part of a third fit.
        GameObject& list = UIBuilder::Panel(window, "List", {QuestCell::Width, 820}, {0, -40});
        parts.scroller = &list.AddComponent<engine::RecycledList>();
        GameObject& empty = UIBuilder::Panel(window, "NoQuests", {1200, 120}, {0, -40});
        UIBuilder::LocalizedLabel(empty, "Text", {1200, 120}, "ui_quest_empty");
        parts.noQuests = &empty;
        UIBuilder::ButtonParts close = UIBuilder::MakeButton(window, "Close", {720, 450}, {120, 90});
        UIBuilder::Localize(*close.label, "ui_close");
        parts.closeButton = close.button;
        root->AddComponent<QuestView>(std::move(parts));
        root->AddComponent<QuestPresenter>();
        return root;
    });
}
