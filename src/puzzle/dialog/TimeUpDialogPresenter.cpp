/*
 * Wires the time-up dialog together and registers its template. Clicks go from the view to the
 * model; the model's streams come back to fill the view, refresh the stock and answer the dialog.
 * With one booster in stock, a tap on use runs UseExtendItem, which emits Ok, and CloseDialog
 * passes that to whoever opened the dialog.
 */
#include "puzzle/dialog/TimeUpDialogPresenter.h"

#include "app/screen/UIBuilder.h"
#include "app/stack/GlobalCanvas.h"
#include "app/stack/PrefabRegister.h"
#include "engine/ui/RectTransform.h"
#include "puzzle/dialog/GiveUpConfirmDialogPresenter.h"

void TimeUpDialogPresenter::Show(const std::vector<ItemData>& itemList, std::int32_t timeExtendCount,
                                 std::int32_t onGoingChallenge) {
    TimeUpDialogModel& model = *Model();
    // These values have to be in the model before its Init, because the view reads the item list
    // and the stock from the model when OnInit fires.
    model.ItemList = itemList;
    model.ExtendItemCount = timeExtendCount;
    model.OnGoingChallenge = onGoingChallenge;
    // Given to the model as a function so that the model can ask for the warning without knowing
    // the dialog stack. It captures nothing of this presenter, and the challenge id is copied into
    // the inner lambda, so neither depends on this call's locals.
    model.ConfirmGiveUp = [](std::int32_t challengeId, std::function<void(UIDialogResult)> onClosed) {
        // Over the dialog that asks it.
        Nimbel::UI::GlobalCanvas::UIStack().Open<GiveUpConfirmDialogPresenter>(
            Nimbel::UI::GlobalCanvas::Prefabs().GiveUpConfirmDialog, std::move(onClosed),
            [challengeId](GiveUpConfirmDialogPresenter& dialog) { dialog.Show(challengeId); });
    };
    ViewAnimation().Show();
}

void TimeUpDialogPresenter::SubscribeEvent() {
    TimeUpDialogModel& model = *Model();
    TimeUpDialogView& view = *View();
    // The handlers hold the model and the view by reference, so both must live as long as these
    // subscriptions.
    Subscribe(view.OnClickGiveUp(), [&model] { model.GiveUp(); });
    Subscribe(view.OnClickUseItem(), [&model] { model.UseExtendItem(); });
    Subscribe(model.OnInit(), [&view](TimeUpDialogModel* shown) { view.Init(*shown); });
    Subscribe(model.OnClose(), [this](UIDialogResult result) { CloseDialog(result); });
    // Fires after a visit to the shop and redraws only the booster's count; the item list stays as
    // Init drew it.
    Subscribe(model.OnUpdateCount(), [&view](std::int32_t count) { view.UpdateCount(count); });
}

void TimeUpDialogPresenter::RegisterTemplate(engine::TemplateRegistry& templates) {
    using Nimbel::UI::UIBuilder;
    UIBuilder::RegisterDialog(
        templates, Nimbel::UI::PrefabRegister().TimeUpDialog, {1000, 700},
        [](engine::GameObject& root, engine::GameObject& window) {
            TimeUpDialogView::Parts parts;
            // The title has no slot in Parts because its text comes from the localization key and
            // is not touched again.
            engine::Text& title =
                UIBuilder::LocalizedLabel(window, "Title", {960, 80}, "ui_puzzle_timeup_title");
            engine::RectTransform::Ensure(title.GetGameObject()).SetAnchoredPosition({0, 290});
            parts.timeText = &UIBuilder::LocalizedLabel(window, "Time", {960, 70}, "ui_puzzle_timeup_body");
            engine::RectTransform::Ensure(parts.timeText->GetGameObject()).SetAnchoredPosition({0, 210});
            engine::GameObject& icons = UIBuilder::Panel(window, "IconList", {900, 140});
            engine::RectTransform::Ensure(icons).SetAnchoredPosition({0, 80});
            parts.iconList = &icons.AddComponent<ItemIconList>(ItemIconList::Parts{&icons.GetTransform()});
            // Kept apart from the icon list so that its count can change on its own, for example
            // from 0 to 1 after a purchase.
            ItemIcon& extend = ItemIcon::Create(window, "ExtendTimeIcon", {120, 120}, true);
            engine::RectTransform::Ensure(extend.GetGameObject()).SetAnchoredPosition({0, -50});
            parts.extendTimeIcon = &extend;
            UIBuilder::ButtonParts giveUp = UIBuilder::MakeButton(window, "GiveUp", {-180, -250});
            UIBuilder::Localize(*giveUp.label, "ui_puzzle_giveup");
            // PuzzleModelDialogsTest finds the buttons by the names GiveUp and UseItem.
            UIBuilder::ButtonParts use = UIBuilder::MakeButton(window, "UseItem", {180, -250});
            UIBuilder::Localize(*use.label, "ui_puzzle_use_item");
            parts.giveUpButton = giveUp.button;
            parts.useItemButton = use.button;
            // The view is added before the presenter, which reaches it through View().
            root.AddComponent<TimeUpDialogView>(std::move(parts));
            root.AddComponent<TimeUpDialogPresenter>();
        });
}
