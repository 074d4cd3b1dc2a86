#pragma once

#include "app/screen/Presenter.h"
#include "app/stack/StackedDialog.h"
#include "engine/core/TemplateRegistry.h"
#include "social/friend/FriendMenuModel.h"
#include "social/friend/FriendMenuView.h"

// The friend menu window on the global stack. It opens on the Recommended tab; the back key and a tap
// beside it close it, and it leaves its stack once its hide has played.
//
//     GlobalCanvas::UIStack().Open<FriendMenuPresenter>(GlobalCanvas::Prefabs().FriendMenu, onPop);
class FriendMenuPresenter : public Presenter<FriendMenuModel, FriendMenuView>, public StackedGroup {
public:
    void Show() { ViewAnimation().Show(); }
    void Hide() { Close(); }
    void OnBackKey() override { Hide(); }

    // The window's template under its slot of the window register, a dimmed area around it.
    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void SubscribeEvent() override;
};
