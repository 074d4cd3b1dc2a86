/*
 * Runs the streak warning: Show stores the challenge id in the model and starts the animation, the
 * model's row goes on to the view, and the two buttons become the dialog's answer. The id has to
 * be in the model before its Init, which uses it for the lookup. The template builder creates the
 * widgets and adds the view and this presenter to the dialog's root.
 */
#include "puzzle/dialog/GiveUpConfirmDialogPresenter.h"

#include "app/screen/UIBuilder.h"
#include "app/stack/PrefabRegister.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void GiveUpConfirmDialogPresenter::Show(std::int32_t challengeId) {
    Model()->ChallengeId = challengeId;
    ViewAnimation().Show();
}

void GiveUpConfirmDialogPresenter::SubscribeEvent() {
    GiveUpConfirmDialogModel& model = *Model();
    GiveUpConfirmDialogView& view = *View();
    // The answers are meant for the dialog underneath, whose model acts on Cancel alone. Swapping
    // the two would make the back button end the game.
    Subscribe(view.OnClickBack(), [this] { Answer(UIDialogResult::Ok); });
    Subscribe(view.OnClickGiveup(), [this] { Answer(UIDialogResult::Cancel); });
    Subscribe(model.OnInit(), [&view](const ChallengeCellData& data) { view.Init(data); });
}

void GiveUpConfirmDialogPresenter::RegisterTemplate(engine::TemplateRegistry& templates) {
    using Nimbel::UI::UIBuilder;
    UIBuilder::RegisterDialog(
        templates, Nimbel::UI::PrefabRegister().GiveUpConfirmDialog, {1000, 700},
        [](engine::GameObject& root, engine::GameObject& window) {
            UIBuilder::LocalizedLabel(window, "Title", {960, 80}, "ui_puzzle_giveup_confirm_title");
            UIBuilder::LocalizedLabel(window, "Body", {960, 100}, "ui_puzzle_giveup_confirm_body");
            // Collects the widgets as they are made. It is moved into the view at the end, so a
            // part filled in after that would not reach the view.
            GiveUpConfirmDialogView::Parts parts;
            engine::Text& challengeTitle = UIBuilder::Label(window, "ChallengeTitle", {700, 60});
            engine::RectTransform::Ensure(challengeTitle.GetGameObject()).SetAnchoredPosition({60, 110});
            parts.challengeTitle = &challengeTitle;
            ItemIcon& icon = ItemIcon::Create(window, "ChallengeIcon", {120, 120});
            engine::RectTransform::Ensure(icon.GetGameObject()).SetAnchoredPosition({-380, 60});
            parts.challengeIcon = &icon;
            engine::Image& fill = UIBuilder::ImagePanel(window, "ChallengeProgress", {600, 30});
            engine::RectTransform::Ensure(fill.GetGameObject()).SetAnchoredPosition({60, 40});
            // The bar only displays, so it takes no taps.
            fill.SetRaycastTarget(false);
            // The bar component sits on the same object as the image it fills, so the fill amount
            // can be read from that object.
            auto& bar = fill.GetGameObject().AddComponent<ProgressBar>();
            bar.SetProgressImage(&fill);
            parts.challengeProgress = &bar;
            engine::Text& count = UIBuilder::Label(window, "ChallengeProgressCount", {200, 50});
            engine::RectTransform::Ensure(count.GetGameObject()).SetAnchoredPosition({60, -10});
            parts.challengeProgressCount = &count;
            // Back sits at the Ok position and give-up at the Cancel position, in line with what
            // they answer.
            UIBuilder::ButtonParts back = UIBuilder::MakeButton(window, "Back", UIBuilder::OkPosition);
            UIBuilder::Localize(*back.label, "ui_puzzle_back");
            UIBuilder::ButtonParts giveUp =
                UIBuilder::MakeButton(window, "GiveUp", UIBuilder::CancelPosition);
            UIBuilder::Localize(*giveUp.label, "ui_puzzle_giveup");
            parts.backButton = back.button;
            parts.giveUpButton = giveUp.button;
            root.AddComponent<GiveUpConfirmDialogView>(std::move(parts));
            root.AddComponent<GiveUpConfirmDialogPresenter>();
        });
}
