#pragma once

#include <cstdint>

#include "app/screen/Presenter.h"
#include "app/stack/StackedDialog.h"
#include "engine/core/TemplateRegistry.h"
#include "progression/friendship/CharacterRewardModel.h"
#include "progression/friendship/CharacterRewardView.h"

// A resident's friendship dialog on the global stack: its level, its presents toward the next level and
// its rewards. The close button, the back key and a tap around the window hide it, and it leaves the
// stack when the hide has ended. A screen opens it with the stack's opener:
//
//     GlobalCanvas::UIStack().Open<CharacterRewardDialog>(
//         GlobalCanvas::Prefabs().CharacterRewardDialog,
//         [id](CharacterRewardDialog& dialog) { dialog.Show(id); });
class CharacterRewardDialog final : public Presenter<CharacterRewardModel, CharacterRewardView>,
                                    public StackedGroup {
public:
    // Before the first frame, in the frame of the push.
    void Show(int32_t characterId);
    void Hide() { Close(); }
    void OnBackKey() override { Hide(); }

    // The dialog's and its cell's templates, under their register slots.
    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void SubscribeEvent() override;
};
