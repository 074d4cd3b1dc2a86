/*
 * Connects the give-up dialog's model and view and turns their events into its answer. Show gives
 * the model the drops, the streak id and the means to open the warning. A give-up tap goes to the
 * model, which may ask the warning first and then reports through OnGiveUp, while continue answers
 * Ok directly.
 */
#include "puzzle/dialog/GiveUpDialogPresenter.h"

#include "app/screen/UIBuilder.h"
#include "app/stack/GlobalCanvas.h"
#include "app/stack/PrefabRegister.h"
#include "engine/ui/RectTransform.h"
#include "puzzle/dialog/GiveUpConfirmDialogPresenter.h"

void GiveUpDialogPresenter::Show(const std::vector<ItemData>& items, std::int32_t onGoingChallenge) {
    GiveUpDialogModel& model = *Model();
    model.OnGoingChallenge = onGoingChallenge;
    model.ItemList = items;
    // Handing the opener in keeps the model free of the dialog stack and of the warning's
    // presenter. It captures nothing, so it does not depend on this dialog's lifetime.
    model.ConfirmGiveUp = [](std::int32_t challengeId, std::function<void(UIDialogResult)> onClosed) {
        // Over the dialog that asks it.
        Nimbel::UI::GlobalCanvas::UIStack().Open<GiveUpConfirmDialogPresenter>(
            Nimbel::UI::GlobalCanvas::Prefabs().GiveUpConfirmDialog, std::move(onClosed),
            [challengeId](GiveUpConfirmDialogPresenter& dialog) { dialog.Show(challengeId); });
    };
    ViewAnimation().Show();
}

void GiveUpDialogPresenter::SubscribeEvent() {
    GiveUpDialogModel& model = *Model();
    GiveUpDialogView& view = *View();
    // Not answered here: with id 0 the model reports Cancel at once, with id 1 it opens the
    // warning, and an Ok from there leaves this dialog open.
    Subscribe(view.OnClickGiveUp(), [&model] { model.GiveUp(); });
    Subscribe(view.OnClickContinue(), [this] { Answer(UIDialogResult::Ok); });
    // The model sends itself, so the view reads the drops that Show stored.
    Subscribe(model.OnInit(), [&view](GiveUpDialogModel* shown) { view.Init(*shown); });
    Subscribe(model.OnGiveUp(), [this](UIDialogResult result) { Close(result); });
}

void GiveUpDialogPresenter::RegisterTemplate(engine::TemplateRegistry& templates) {
    using Nimbel::UI::UIBuilder;
    UIBuilder::RegisterDialog(
        templates, Nimbel::UI::PrefabRegister().GiveUpDialog, {1000, 600},
        [](engine::GameObject& root, engine::GameObject& window) {
            UIBuilder::LocalizedLabel(window, "Title", {960, 80}, "ui_puzzle_giveup_title");
            UIBuilder::LocalizedLabel(window, "Body", {960, 80}, "ui_puzzle_giveup_body");
            GiveUpDialogView::Parts parts;
            engine::GameObject& icons = UIBuilder::Panel(window, "IconList", {900, 140});
            engine::RectTransform::Ensure(icons).SetAnchoredPosition({0, 30});
            parts.iconList = &icons.AddComponent<ItemIconList>(ItemIconList::Parts{&icons.GetTransform()});
            UIBuilder::ButtonParts keepOn = UIBuilder::MakeButton(window, "Continue", UIBuilder::OkPosition);
            UIBuilder::Localize(*keepOn.label, "ui_puzzle_continue");
            UIBuilder::ButtonParts giveUp =
                UIBuilder::MakeButton(window, "GiveUp", UIBuilder::CancelPosition);
            UIBuilder::Localize(*giveUp.label, "ui_puzzle_giveup");
            parts.continueButton = keepOn.button;
            parts.giveUp = giveUp.button;
            // The parts are moved away here, so the list and both buttons have to be filled in
            // above.
            root.AddComponent<GiveUpDialogView>(std::move(parts));
            root.AddComponent<GiveUpDialogPresenter>();
        });
}
