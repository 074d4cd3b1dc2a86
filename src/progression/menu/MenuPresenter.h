#pragma once

#include <cstdint>

#include "app/screen/Presenter.h"
#include "app/stack/StackedDialog.h"
#include "engine/core/TemplateRegistry.h"
#include "progression/menu/MenuModel.h"
#include "progression/menu/MenuView.h"

// The home menu on the global stack. It answers 1 when the friend menu was asked for and 0 for every
// other way of closing (its close button, the back key), once its hide has played. While the inventory,
// the profile or the collection book stands over it, it is hidden; it comes back with its show animation.
//
//     GlobalCanvas::UIStack().Open<MenuPresenter>(GlobalCanvas::Prefabs().MenuWindow,
//                                                 [](int32_t result) { ... });
class MenuPresenter : public Presenter<MenuModel, MenuView>, public StackedDialog<std::int32_t> {
public:
    void Show() { ViewAnimation().Show(); }
    void Hide(std::int32_t result) { Answer(result); }
    void OnBackKey() override { Hide(0); }
    // The menu is the top again: it shows itself once more.
    void OnShow();

    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void SubscribeEvent() override;
};
