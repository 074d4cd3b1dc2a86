#pragma once

#include "app/screen/Presenter.h"
#include "app/stack/StackedDialog.h"
#include "engine/core/TemplateRegistry.h"
#include "social/profile/ProfileModel.h"
#include "social/profile/ProfileView.h"

// The profile window on the global stack; its close button, the back key and a tap beside it close it,
// and it leaves its stack once its hide has played.
//
//     GlobalCanvas::UIStack().Open<ProfilePresenter>(GlobalCanvas::Prefabs().ProfileWindow);
class ProfilePresenter : public Presenter<ProfileModel, ProfileView>, public StackedGroup {
public:
    void Show() { ViewAnimation().Show(); }
    void Hide() { Close(); }
    void OnBackKey() override { Hide(); }

    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void SubscribeEvent() override;
};
