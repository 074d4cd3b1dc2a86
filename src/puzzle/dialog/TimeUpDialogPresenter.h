#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/screen/Presenter.h"
#include "app/stack/StackedDialog.h"
#include "app/stack/UIDialogResult.h"
#include "engine/core/TemplateRegistry.h"
#include "puzzle/dialog/TimeUpDialogModel.h"
#include "puzzle/dialog/TimeUpDialogView.h"
#include "store/ItemData.h"

// Opened when the clock has run out: Ok plays on with one extend-time booster, Cancel gives the game up.
// The back key does nothing here.
class TimeUpDialogPresenter : public Presenter<TimeUpDialogModel, TimeUpDialogView>,
                              public StackedDialog<UIDialogResult> {
public:
    // In the frame of the push. onGoingChallenge: the running streak challenge, 0 for none.
    void Show(const std::vector<ItemData>& itemList, std::int32_t timeExtendCount,
              std::int32_t onGoingChallenge);
    void CloseDialog(UIDialogResult result) { Answer(result); }
    void OnBackKey() override {}

    // The template under its slot of the window register.
    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void SubscribeEvent() override;
};
