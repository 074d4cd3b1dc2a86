#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "store/ItemData.h"

class ItemIcon;

// A row of item icons laid out side by side in its container, one per item added, in the order added.
class ItemIconRow final : public engine::Component {
public:
    struct Parts {
        // Where the icons go; its layout group places them.
        engine::Ref<engine::GameObject> container;
        engine::Vector2 iconSize{120, 120};
        bool hideCount = false;
    };

    explicit ItemIconRow(Parts parts) : _parts(std::move(parts)) {}

    ItemIcon& AddItem(const ItemData& item);
    void AddItemList(const std::vector<ItemData>& items);

    // The icons in the row, in order.
    const std::vector<engine::Ref<ItemIcon>>& Icons() const { return _icons; }
    const Parts& GetParts() const { return _parts; }

    // A list with a horizontal row as its container, under the parent.
    static ItemIconRow& Create(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                               engine::Vector2 iconSize = {120, 120});

private:
    Parts _parts;
    std::vector<engine::Ref<ItemIcon>> _icons;
};
