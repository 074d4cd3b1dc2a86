#pragma once

#include <utility>

#include "app/screen/ScreenComponent.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/ui/ListCell.h"
#include "engine/ui/Text.h"
#include "shop/reward/ItemIcon.h"
#include "store/ItemData.h"

// One owned booster of the inventory's list: its icon and count, name and description. It takes no taps.
class InventoryBoosterCell final : public ScreenComponentOn<engine::ListCell> {
public:
    static constexpr float Width = 1400;

    struct Parts {
        engine::Ref<ItemIcon> itemIcon;
        engine::Ref<engine::Text> title;
        engine::Ref<engine::Text> description;
    };

    explicit InventoryBoosterCell(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    void SetItem(const ItemData& item);

    static void RegisterTemplate(engine::TemplateRegistry& templates);

private:
    Parts _parts;
};
