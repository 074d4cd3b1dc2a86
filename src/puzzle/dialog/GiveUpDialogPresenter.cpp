#include "puzzle/dialog/GiveUpDialogPresenter.h"

#include "app/screen/UIBuilder.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/ui/RectTransform.h"
#include "puzzle/dialog/GiveUpConfirmDialogPresenter.h"

void GiveUpDialogPresenter::Show(const std::vector<ItemData>& items, std::int32_t onGoingChallenge) {
    GiveUpDialogModel& model = *Model();
    model.OnGoingChallenge = onGoingChallenge;
    model.ItemList = items;
    model.ConfirmGiveUp = [](std::int32_t challengeId, std::function<void(UIDialogResult)> onClosed) {
        GiveUpConfirmDialogPresenter::Open(challengeId, std::move(onClosed));
    };
    ViewAnimation().Show();
}

void GiveUpDialogPresenter::SubscribeEvent() {
    GiveUpDialogModel& model = *Model();
    GiveUpDialogView& view = *View();
    Subscribe(view.OnClickGiveUp(), [&model] { model.GiveUp(); });
    Subscribe(view.OnClickContinue(), [this] { Answer(UIDialogResult::Ok); });
    Subscribe(model.OnInit(), [&view](GiveUpDialogModel* shown) { view.Init(*shown); });
    Subscribe(model.OnGiveUp(), [this](UIDialogResult result) { Close(result); });
}

void GiveUpDialogPresenter::RegisterTemplate(engine::TemplateRegistry& templates, const std::string& name) {
    templates.Register(name, [name] {
        using Nimbel::UI::UIBuilder;
        auto root = UIBuilder::DialogRoot(name, {1000, 600});
        engine::GameObject& window = UIBuilder::Window(*root);
        UIBuilder::LocalizedLabel(window, "Title", {960, 80}, "ui_puzzle_giveup_title");
        UIBuilder::LocalizedLabel(window, "Body", {960, 80}, "ui_puzzle_giveup_body");
        GiveUpDialogView::Parts parts;
        engine::GameObject& icons = UIBuilder::Panel(window, "IconList", {900, 140});
        engine::RectTransform::Ensure(icons).SetAnchoredPosition({0, 30});
        parts.iconList = &icons.AddComponent<ItemIconList>(ItemIconList::Parts{&icons.GetTransform()});
        UIBuilder::ButtonParts keepOn = UIBuilder::MakeButton(window, "Continue", UIBuilder::OkPosition);
        UIBuilder::Localize(*keepOn.label, "ui_puzzle_continue");
        UIBuilder::ButtonParts giveUp = UIBuilder::MakeButton(window, "GiveUp", UIBuilder::CancelPosition);
        UIBuilder::Localize(*giveUp.label, "ui_puzzle_giveup");
        parts.continueButton = keepOn.button;
        parts.giveUp = giveUp.button;
        root->AddComponent<GiveUpDialogView>(std::move(parts));
        root->AddComponent<GiveUpDialogPresenter>();
        return root;
    });
}
