#pragma once

#include <functional>

#include "app/screen/Presenter.h"
#include "app/stack/StackedDialog.h"
#include "engine/core/TemplateRegistry.h"
#include "progression/challenge/ChallengeModel.h"
#include "progression/challenge/ChallengeView.h"
#include "progression/challenge/ITutorialChallengeModel.h"

// The challenge window on the global stack. It opens on the Daily tab; its close button, the back key and
// a tap beside it close it, and it leaves its stack once its hide has played.
//
//     GlobalCanvas::UIStack().Open<ChallengePresenter>(GlobalCanvas::Prefabs().ChallengeWindow);
//
// In a tutorial step it runs the tutorial's model instead, which closes the window only at the end of its
// walk; the window then pops and runs the step's callback.
class ChallengePresenter : public Presenter<ChallengeModel, ChallengeView>, public StackedGroup {
public:
    void Show() { ViewAnimation().Show(); }
    // Installs the tutorial's model; onPostHide (when given) runs once the window has left its stack.
    void ShowTutorial(std::function<void()> onPostHide);
    void Hide() { Close(); }
    void OnBackKey() override {
        if (!ModelReplaced()) Hide();
    }

    // The window's template under its slot of the window register, a dimmed area around it.
    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void SubscribeEvent() override;
    // Pops, then runs the tutorial step's callback.
    void OnHidden() override;

private:
    void SubscribeTutorial(ITutorialChallengeModel& model);

    std::function<void()> _onPostHide;
};
