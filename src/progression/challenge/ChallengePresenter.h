#pragma once

#include "app/screen/Presenter.h"
#include "app/stack/StackedDialog.h"
#include "progression/challenge/ChallengeModel.h"
#include "progression/challenge/ChallengeView.h"

// The challenge window on the global stack. It opens on the Daily tab; its close button, the back key and
// a tap beside it close it, and it leaves its stack once its hide has played.
//
//     auto& window = GlobalCanvas::UIStack().PushPrefab<ChallengePresenter>(
//         GlobalCanvas::Prefabs().ChallengeWindow);
//     window.Show();
class ChallengePresenter : public Presenter<ChallengeModel, ChallengeView>, public StackedGroup {
public:
    static constexpr const char* Template = "ChallengeWindow";

    void Show() { ViewAnimation().Show(); }
    void Hide() { Close(); }
    void OnBackKey() override { Hide(); }

protected:
    void SubscribeEvent() override;
};
