#pragma once

#include "app/screen/Presenter.h"
#include "app/stack/StackedDialog.h"
#include "engine/core/TemplateRegistry.h"
#include "shop/gacha/GachaModel.h"
#include "shop/gacha/GachaView.h"

// The gacha screen on the global stack. Its back button and the back key close it, and it leaves its
// stack once its hide has played.
//
//     GlobalCanvas::UIStack().Open<GachaPresenter>(GlobalCanvas::Prefabs().GachaWindow);
class GachaPresenter : public Presenter<GachaModel, GachaView>, public StackedGroup {
public:
    void Show() { ViewAnimation().Show(); }
    void Hide() { Close(); }
    void OnBackKey() override { Hide(); }

    // The screen's template and those of its dialogs under their slots of the window register.
    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void SubscribeEvent() override;
};
