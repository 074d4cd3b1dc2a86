#pragma once

#include <cstdint>
#include <utility>

#include "app/screen/ScreenComponent.h"
#include "app/stack/StackedDialog.h"
#include "app/stack/UIDialogResult.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shop/reward/ItemIcon.h"
#include "store/ItemData.h"

// The notice that a quest or challenge reward was received: an item with its count, a newly opened
// spot, or a spot together with the location it opens. It answers Ok, always, once its hide has ended.
// A screen opens it with the stack's opener and one of the Show variants:
//
//     GlobalCanvas::UIStack().Open<RewardDialog>(GlobalCanvas::Prefabs().RewardDialog, onClosed,
//                                               [&](RewardDialog& dialog) { dialog.ShowItem(item); });
class RewardDialog final : public ScreenComponent, public StackedDialog<UIDialogResult> {
public:
    struct Parts {
        engine::Ref<engine::GameObject> itemReward;
        engine::Ref<engine::GameObject> spotReward;
        engine::Ref<engine::Text> itemDesc;
        engine::Ref<engine::Text> spotDesc;
        engine::Ref<ItemIcon> itemIcon;
        engine::Ref<engine::Image> spotImage;
        engine::Ref<engine::Button> close;
    };

    RewardDialog() = default;
    explicit RewardDialog(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    void ShowItem(const ItemData& item);
    void ShowSpot(int32_t spotId);
    void ShowLocationAndSpot(int32_t locationId, int32_t spotId);
    // Answers Ok and plays the hide; the dialog leaves its stack when the hide has ended.
    void Hide();
    void OnBackKey() override { Hide(); }

    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void Awake() override;

private:
    void ShowSpotPart(int32_t spotId, std::string text);

    Parts _parts;
};
