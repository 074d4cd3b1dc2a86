#pragma once

#include <functional>
#include <string>

#include "app/screen/Presenter.h"
#include "app/stack/StackedDialog.h"
#include "engine/core/TemplateRegistry.h"
#include "puzzle/dialog/PauseWindowModel.h"
#include "puzzle/dialog/PauseWindowView.h"

// The window over a paused game. It decides nothing: it tells its openers whether the player resumes
// (the window has left the stack by then) or gives up (the window stays, and the opener lays the give-up
// dialog over it). It is on screen from its push and leaves its stack at once: it plays no show or hide
// animation.
class PauseWindowPresenter : public Presenter<PauseWindowModel, PauseWindowView>, public StackedGroup {
public:
    PauseWindowPresenter() : StackedGroup(Leave::AtOnce) {}

    // Adds an opener's handler after those already added.
    void AddOnResume(std::function<void(bool restart)> handler);

    // Nothing: the window shows from its push.
    void Show() {}
    // Leaves the stack.
    void Hide() { Close(); }
    void Resume(bool restart);
    // The pop action: the last choice goes to the openers.
    void OnPopFromStack() override;
    // As the give-up button.
    void OnBackKey() override;

    // The template under its slot of the window register.
    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void SubscribeEvent() override;

private:
    bool _result = false;
    std::function<void(bool)> _onResume;
};
