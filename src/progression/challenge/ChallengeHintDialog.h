#pragma once

#include <utility>

#include "app/guide/UIGuide.h"
#include "app/screen/ScreenComponent.h"
#include "app/stack/AwaitedDialog.h"
#include "app/stack/UIDialogResult.h"
#include "app/toolkit/ProgressBar.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/task/Task.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "playerdata/progression/ChallengeCellData.h"
#include "shop/reward/ItemIcon.h"

// How to advance a total challenge: its hint, title, reward and progress, over the challenge window. Its
// close button (Ok), the back key and a tap beside it (Cancel) close it.
class ChallengeHintDialog final : public ScreenComponent, public AwaitedDialog<UIDialogResult> {
public:
    struct Parts {
        engine::Ref<engine::Text> hint;
        engine::Ref<engine::Text> challengeDesc;
        engine::Ref<ProgressBar> progressBar;
        engine::Ref<engine::Text> progressCount;
        engine::Ref<ItemIcon> itemIcon;
        engine::Ref<engine::Button> close;
    };

    ChallengeHintDialog() = default;
    explicit ChallengeHintDialog(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    // Pushes the dialog on the global stack filled from the row, awaits its closing and pops it. With
    // guideAtClose (the tutorial's) an arrow points at the close button; the tutorial goes on once the
    // dialog is gone.
    static engine::Task<UIDialogResult> ShowAsync(ChallengeCellData data, bool guideAtClose = false);
    // Fills the dialog from the row.
    void SetData(const ChallengeCellData& data);
    UIGuide* Guide() const { return _uiGuide.Get(); }

    void OnBackKey() override { Answer(UIDialogResult::Cancel); }

    // The template under its slot of the window register, a dimmed area around it.
    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void Awake() override;

private:
    void ShowGuideAtClose();

    Parts _parts;
    engine::Ref<UIGuide> _uiGuide;
};
