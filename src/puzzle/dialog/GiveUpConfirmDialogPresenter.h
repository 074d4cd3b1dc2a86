#pragma once

#include <cstdint>
#include <string>

#include "app/screen/Presenter.h"
#include "app/stack/StackedDialog.h"
#include "app/stack/UIDialogResult.h"
#include "engine/core/TemplateRegistry.h"
#include "puzzle/dialog/GiveUpConfirmDialogModel.h"
#include "puzzle/dialog/GiveUpConfirmDialogView.h"

// The warning between a give-up and a running continuous-clear streak: Ok is back (the dialog under it
// stays), Cancel gives up anyway.
class GiveUpConfirmDialogPresenter : public Presenter<GiveUpConfirmDialogModel, GiveUpConfirmDialogView>,
                                     public StackedDialog<UIDialogResult> {
public:
    // In the frame of the push.
    void Show(std::int32_t challengeId);
    void CloseDialog(UIDialogResult result) { Answer(result); }
    // As the back button.
    void OnBackKey() override { Answer(UIDialogResult::Ok); }

    // The template under its slot of the window register.
    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void SubscribeEvent() override;
};
