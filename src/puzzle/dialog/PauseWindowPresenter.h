#pragma once

#include <functional>
#include <string>

#include "app/screen/Presenter.h"
#include "app/stack/IUIGroup.h"
#include "app/stack/UIStack.h"
#include "engine/core/Ref.h"
#include "puzzle/dialog/PauseWindowModel.h"
#include "puzzle/dialog/PauseWindowView.h"

namespace engine {
class TemplateRegistry;
}

// The window over a paused game. It decides nothing: it tells its openers whether the player resumes
// (the window has left the stack by then) or gives up (the window stays, and the opener lays the give-up
// dialog over it). It is on screen from its push; it plays no show animation.
class PauseWindowPresenter : public Presenter<PauseWindowModel, PauseWindowView>,
                             public Nimbel::UI::IUIGroup {
public:
    Nimbel::UI::UIStack* BelongingStack() const override { return _belongingStack.Get(); }
    void SetBelongingStack(Nimbel::UI::UIStack* stack) override { _belongingStack = stack; }

    // Adds an opener's handler after those already added.
    void AddOnResume(std::function<void(bool restart)> handler);

    // Nothing: the window shows from its push.
    void Show() {}
    // Leaves the stack.
    void Hide();
    void Resume(bool restart);
    // The pop action the opener hands to the stack: the last choice goes to the openers.
    void OnPopFromStack();
    // As the give-up button.
    void OnBackKey() override;

    // Pushes the window's template on the global stack with its pop action; the caller adds its handler.
    static PauseWindowPresenter& Push();
    static void RegisterTemplate(engine::TemplateRegistry& templates, const std::string& name);

protected:
    void SubscribeEvent() override;

private:
    bool _result = false;
    engine::Ref<Nimbel::UI::UIStack> _belongingStack;
    std::function<void(bool)> _onResume;
};
