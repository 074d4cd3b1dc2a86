#pragma once

#include <utility>

#include "app/screen/ScreenComponent.h"
#include "app/stack/StackedDialog.h"
#include "app/stack/ViewAnimation.h"
#include "app/toolkit/ProgressBar.h"
#include "app/widgets/ItemIcon.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "playerdata/progression/ChallengeCellData.h"

// How to advance a total challenge: its hint, title, reward and progress, over the challenge window. Its
// close button, the back key and a tap beside it close it.
class ChallengeHintDialog final : public ScreenComponent, public StackedGroup {
public:
    struct Parts {
        engine::Ref<engine::Text> hint;
        engine::Ref<engine::Text> challengeDesc;
        engine::Ref<ProgressBar> progressBar;
        engine::Ref<engine::Text> progressCount;
        engine::Ref<ItemIcon> itemIcon;
        engine::Ref<engine::Button> close;
    };

    explicit ChallengeHintDialog(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    // Fills the dialog from the row and plays its show.
    void Show(const ChallengeCellData& data);
    void Hide() { Close(); }
    void OnBackKey() override { Hide(); }

protected:
    void Awake() override;

private:
    Parts _parts;
    engine::Ref<Nimbel::UI::ViewAnimation> _viewAnimation;
};
