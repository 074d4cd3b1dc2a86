#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/screen/Presenter.h"
#include "app/stack/StackedDialog.h"
#include "app/stack/UIDialogResult.h"
#include "engine/core/TemplateRegistry.h"
#include "puzzle/dialog/GiveUpDialogModel.h"
#include "puzzle/dialog/GiveUpDialogView.h"
#include "store/ItemData.h"

// Asked from the pause window: Ok plays on (the pause window stays), Cancel gives the game up.
class GiveUpDialogPresenter : public Presenter<GiveUpDialogModel, GiveUpDialogView>,
                              public StackedDialog<UIDialogResult> {
public:
    // In the frame of the push. onGoingChallenge: the running streak challenge, 0 for none.
    void Show(const std::vector<ItemData>& items, std::int32_t onGoingChallenge);
    void Close(UIDialogResult result) { Answer(result); }
    // As the continue button.
    void OnBackKey() override { Answer(UIDialogResult::Ok); }

    // The template under its slot of the window register.
    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void SubscribeEvent() override;
};
