#pragma once

#include <cstdint>
#include <utility>

#include "app/screen/ScreenComponent.h"
#include "app/stack/AwaitedDialog.h"
#include "app/stack/UIDialogResult.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/task/Task.h"
#include "engine/ui/Button.h"
#include "shop/reward/RewardList.h"

// The larger preview of what a stage can drop, over the location window. Its close button and the back
// key close it.
class LocationRewardDialog final : public ScreenComponent, public AwaitedDialog<UIDialogResult> {
public:
    struct Parts {
        engine::Ref<engine::Button> close;
        engine::Ref<RewardList> rewardList;
    };

    explicit LocationRewardDialog(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    // Pushes the dialog on the global stack showing the stage's drops, awaits its closing and pops it.
    static engine::Task<UIDialogResult> ShowAsync(std::int32_t stageId);
    void Show(std::int32_t stageId);
    void Hide() { Answer(UIDialogResult{}); }
    void OnBackKey() override { Hide(); }

    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void Awake() override;

private:
    Parts _parts;
};
