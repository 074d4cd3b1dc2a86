/*
 * Carries the player's choice from the buttons or the back key through the model to the openers'
 * handlers. A resume closes the window and is reported by the pop action, while a give-up is
 * reported directly and leaves the window where it is.
 */
#include "puzzle/dialog/PauseWindowPresenter.h"

#include <string>

#include "app/screen/UIBuilder.h"
#include "app/stack/PrefabRegister.h"
#include "app/toolkit/CallbackChain.h"

void PauseWindowPresenter::AddOnResume(std::function<void(bool restart)> handler) {
    Nimbel::ChainCallback(_onResume, std::move(handler));
}

void PauseWindowPresenter::Resume(bool restart) {
    // Stored before Hide, because the pop action reads it. Set later, a resume could reach the
    // openers as the initial false.
    _result = restart;
    if (restart) {
        // The pop action tells the openers, while the window is leaving.
        Hide();
        return;
    }
    // No pop follows a give-up, so it is reported here. Doing the same for a resume would tell the
    // openers twice.
    if (_onResume) _onResume(false);
}

void PauseWindowPresenter::OnPopFromStack() {
    // A window popped without a resume reports false, even if a give-up has already reported it.
    if (_onResume) _onResume(_result);
}

void PauseWindowPresenter::OnBackKey() {
    // Goes through the model like the button, so both inputs reach Resume by one path.
    if (PauseWindowModel* model = Model()) model->GiveUp();
}

void PauseWindowPresenter::SubscribeEvent() {
    PauseWindowModel& model = *Model();
    PauseWindowView& view = *View();
    Subscribe(view.OnClickRestart(), [&model](const engine::Unit&) { model.Restart(); });
    Subscribe(view.OnClickGiveUp(), [&model](const engine::Unit&) { model.GiveUp(); });
    Subscribe(model.OnResume(), [this](bool restart) { Resume(restart); });
}

void PauseWindowPresenter::RegisterTemplate(engine::TemplateRegistry& templates) {
    using Nimbel::UI::UIBuilder;
    UIBuilder::RegisterDialog(
        templates, Nimbel::UI::PrefabRegister().PauseWindow, {900, 600},
        [](engine::GameObject& root, engine::GameObject& window) {
            UIBuilder::LocalizedLabel(window, "Title", {860, 80}, "ui_puzzle_pause_title");
            PauseWindowView::Parts parts;
            UIBuilder::ButtonParts restart = UIBuilder::MakeButton(window, "Restart", {0, 40}, {400, 100});
            UIBuilder::Localize(*restart.label, "ui_puzzle_restart");
            UIBuilder::ButtonParts giveUp = UIBuilder::MakeButton(window, "GiveUp", {0, -120}, {400, 100});
            UIBuilder::Localize(*giveUp.label, "ui_puzzle_giveup");
            parts.restartButton = restart.button;
            parts.giveUpButton = giveUp.button;
            root.AddComponent<PauseWindowView>(std::move(parts));
            root.AddComponent<PauseWindowPresenter>();
        });
}
