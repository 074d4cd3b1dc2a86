#pragma once

#include <cstdint>
#include <string>

#include "app/screen/ScreenComponent.h"
#include "app/widgets/IconImage.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Text.h"
#include "store/ItemData.h"

// One item shown as its icon with its count ("ui_item_count") on a base under it, as reward, cost and
// drop lists show items. An icon that colours its count draws a count of 0 or less in red, so that a
// missing stock stands out.
class ItemIcon final : public ScreenComponent {
public:
    struct Parts {
        engine::Ref<IconImage> icon;
        engine::Ref<engine::Text> count;
        // The count's background; hidden together with the count.
        engine::Ref<engine::GameObject> textBase;
        bool changeColor = false;
    };

    ItemIcon() = default;
    explicit ItemIcon(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    void SetItem(ItemType itemType, int32_t itemId, int32_t count);
    void SetItem(const ItemData& item) { SetItem(item.Type, item.Id, item.Count); }
    // No count: the picture takes the whole cell.
    void SetHideCount();

    const ItemData& Item() const { return _item; }

    // An icon of that size under the parent, its picture over the upper part and the count's base under
    // it, as templates lay one out.
    static ItemIcon& Create(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                            bool changeColor = false);

private:
    Parts _parts;
    ItemData _item;
};
