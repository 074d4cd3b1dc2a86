#pragma once

#include <utility>

#include "app/grid/SelectableCell.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRegistry.h"
#include "shop/reward/ItemIcon.h"
#include "store/ItemData.h"

// One owned material of the inventory's grid; a tap opens its detail.
class InventoryCell final : public SelectableCell {
public:
    struct Parts {
        engine::Ref<ItemIcon> icon;
    };

    explicit InventoryCell(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    void SetItem(const ItemData& item);

    static void RegisterTemplate(engine::TemplateRegistry& templates);

private:
    Parts _parts;
};
