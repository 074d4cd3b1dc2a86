#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Text.h"
#include "store/ItemData.h"

class IconImage;

// One item shown as its icon with its count ("ui_item_count"), as reward, cost and drop lists show
// items. An icon that colours its count draws a count of 0 or less in red, so that a missing stock
// stands out.
class ItemIcon final : public engine::Component {
public:
    struct Parts {
        engine::Ref<IconImage> icon;
        engine::Ref<engine::Text> count;
        bool colorCount = false;
    };

    explicit ItemIcon(Parts parts) : _parts(std::move(parts)) {}

    void SetItem(const ItemData& item);
    // Hides or shows the count label.
    void SetCountVisible(bool visible);

    const ItemData& Item() const { return _item; }
    const Parts& GetParts() const { return _parts; }

    // An icon with its count label under the parent, as templates lay one out.
    static ItemIcon& Create(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                            bool colorCount = false);

private:
    Parts _parts;
    ItemData _item;
};
