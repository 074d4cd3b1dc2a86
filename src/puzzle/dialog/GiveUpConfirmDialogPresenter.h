#pragma once

#include <cstdint>
#include <string>

#include "app/screen/Presenter.h"
#include "app/stack/StackedDialog.h"
#include "app/stack/UIDialogResult.h"
#include "puzzle/dialog/GiveUpConfirmDialogModel.h"
#include "puzzle/dialog/GiveUpConfirmDialogView.h"

namespace engine {
class TemplateRegistry;
}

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

    // Pushes the warning on the global stack over the dialog that opens it, and shows it; onClosed
    // receives its answer once it has gone.
    static GiveUpConfirmDialogPresenter& Open(std::int32_t challengeId, ClosedCallback onClosed);
    static void RegisterTemplate(engine::TemplateRegistry& templates, const std::string& name);

protected:
    void SubscribeEvent() override;
};
