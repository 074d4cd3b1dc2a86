#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/screen/ScreenComponent.h"
#include "app/stack/StackedDialog.h"
#include "app/stack/UIDialogResult.h"
#include "app/text/LocalizeText.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "shop/reward/ItemIcon.h"
#include "shop/reward/ItemIconList.h"
#include "store/ItemData.h"

// The confirmation of a purchase for rubies: the item (one, or a package's list), the price and the rubies
// before and after. Short of rubies it offers only the way to the Ruby tab. Answers Ok (buy), Ok2 (to the
// Ruby tab) or Cancel (its cancel button, the back key, a tap beside it). It shows as soon as it wakes.
class ShopConfirmDialog final : public ScreenComponent, public StackedDialog<UIDialogResult> {
public:
    struct Parts {
        engine::Ref<engine::Text> titleText;
        // One of the two, as the template carries it.
        engine::Ref<ItemIcon> itemIconSingle;
        engine::Ref<ItemIconList> iconList;
        engine::Ref<engine::Button> cancelButton;
        engine::Ref<engine::Button> purchaseButton;
        engine::Ref<engine::Button> rubyPurchaseButton;
        engine::Ref<LocalizeText> purchaseText;
        engine::Ref<engine::Text> beforeRuby;
        engine::Ref<engine::Text> afterRuby;
        engine::Ref<engine::GameObject> rubyShortage;
    };

    explicit ShopConfirmDialog(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    // Nothing at all when the template has no single icon.
    void ShowSingle(const std::string& itemName, std::int32_t rubyCost, const ItemData& item);
    void ShowMulti(const std::string& itemName, std::int32_t rubyCost, const std::vector<ItemData>& items);
    void Hide() { Close(); }

    void OnBackKey() override { Answer(UIDialogResult::Cancel); }

    // The single-item and the package templates under their slots of the window register.
    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void Awake() override;

private:
    void ShowCost(const std::string& itemName, std::int32_t rubyCost);

    Parts _parts;
};
