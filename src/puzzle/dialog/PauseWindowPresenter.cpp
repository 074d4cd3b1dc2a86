#include "puzzle/dialog/PauseWindowPresenter.h"

#include <memory>

#include "app/screen/UIBuilder.h"
#include "app/stack/GlobalCanvas.h"
#include "app/stack/PrefabRegister.h"
#include "app/toolkit/CallbackChain.h"
#include "engine/core/TemplateRegistry.h"

void PauseWindowPresenter::AddOnResume(std::function<void(bool restart)> handler) {
    Nimbel::ChainCallback(_onResume, std::move(handler));
}

void PauseWindowPresenter::Hide() {
    if (auto* stack = _belongingStack.Get()) stack->Pop();
}

void PauseWindowPresenter::Resume(bool restart) {
    _result = restart;
    if (restart) {
        // The pop action tells the openers, while the window is leaving.
        Hide();
        return;
    }
    if (_onResume) _onResume(false);
}

void PauseWindowPresenter::OnPopFromStack() {
    if (_onResume) _onResume(_result);
}

void PauseWindowPresenter::OnBackKey() {
    if (PauseWindowModel* model = Model()) model->GiveUp();
}

void PauseWindowPresenter::SubscribeEvent() {
    PauseWindowModel& model = *Model();
    PauseWindowView& view = *View();
    Subscribe(view.OnClickRestart(), [&model](const engine::Unit&) { model.Restart(); });
    Subscribe(view.OnClickGiveUp(), [&model](const engine::Unit&) { model.GiveUp(); });
    Subscribe(model.OnResume(), [this](bool restart) { Resume(restart); });
}

PauseWindowPresenter& PauseWindowPresenter::Push() {
    using Nimbel::UI::GlobalCanvas;
    // The pop action needs the window, which exists only once the stack has made it.
    auto window = std::make_shared<engine::Ref<PauseWindowPresenter>>();
    PauseWindowPresenter& made = GlobalCanvas::UIStack().PushPrefab<PauseWindowPresenter>(
        GlobalCanvas::Prefabs().PauseWindow, [window] {
            if (PauseWindowPresenter* target = window->Get()) target->OnPopFromStack();
        });
    *window = &made;
    return made;
}

void PauseWindowPresenter::RegisterTemplate(engine::TemplateRegistry& templates, const std::string& name) {
    templates.Register(name, [name] {
        using Nimbel::UI::UIBuilder;
        auto root = UIBuilder::DialogRoot(name, {900, 600});
        engine::GameObject& window = UIBuilder::Window(*root);
        UIBuilder::LocalizedLabel(window, "Title", {860, 80}, "ui_puzzle_pause_title");
        PauseWindowView::Parts parts;
        UIBuilder::ButtonParts restart = UIBuilder::MakeButton(window, "Restart", {0, 40}, {400, 100});
        UIBuilder::Localize(*restart.label, "ui_puzzle_restart");
        UIBuilder::ButtonParts giveUp = UIBuilder::MakeButton(window, "GiveUp", {0, -120}, {400, 100});
        UIBuilder::Localize(*giveUp.label, "ui_puzzle_giveup");
        parts.restartButton = restart.button;
        parts.giveUpButton = giveUp.button;
        root->AddComponent<PauseWindowView>(std::move(parts));
        root->AddComponent<PauseWindowPresenter>();
        return root;
    });
}
