#pragma once

#include "app/screen/Presenter.h"
#include "app/stack/StackedDialog.h"
#include "engine/core/TemplateRegistry.h"
#include "progression/challenge/ChallengeModel.h"
#include "progression/challenge/ChallengeView.h"

// The challenge window on the global stack. It opens on the Daily tab; its close button, the back key and
// a tap beside it close it, and it leaves its stack once its hide has played.
//
//     GlobalCanvas::UIStack().Open<ChallengePresenter>(GlobalCanvas::Prefabs().ChallengeWindow);
class ChallengePresenter : public Presenter<ChallengeModel, ChallengeView>, public StackedGroup {
public:
    void Show() { ViewAnimation().Show(); }
    void Hide() { Close(); }
    void OnBackKey() override { Hide(); }

    // The window's template under its slot of the window register, a dimmed area around it.
    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void SubscribeEvent() override;
};
