#pragma once

#include "app/screen/Presenter.h"
#include "app/stack/StackedDialog.h"
#include "engine/core/TemplateRegistry.h"
#include "title/support/SupportMenuModel.h"
#include "title/support/SupportMenuView.h"

// The title's support menu on the global stack: joins its view to its model, closes by its hide animation
// and pops itself when that has finished. A tap around the menu closes it as the close button does.
class SupportMenuPresenter final : public Presenter<SupportMenuModel, SupportMenuView>, public StackedGroup {
public:
    void Show() { ViewAnimation().Show(); }
    void Hide() { Close(); }
    void OnBackKey() override { Hide(); }

    // The template under its slot of the window register.
    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void SubscribeEvent() override;
};
