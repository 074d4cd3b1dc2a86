#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Image.h"
#include "engine/world/Sprite.h"
#include "store/ItemType.h"

// An image that shows an item's icon, taken from the icon cache by item kind and id.
class IconImage : public engine::Component {
public:
    void Replace(ItemType itemType, int32_t itemId);
    void Replace(int32_t itemType, int32_t itemId) { Replace(static_cast<ItemType>(itemType), itemId); }
    // Shows the sprite at its aspect ratio.
    void ReplaceSprite(std::shared_ptr<const engine::Sprite> sprite);

    engine::Image* Image() const { return _image.Get(); }
    // The image's size as the template made it, taken when the component woke.
    engine::Vector2 PreferredSize() const { return _preferredSize; }
    void SetPreferredSize(engine::Vector2 size) { _preferredSize = size; }

protected:
    void Awake() override;

private:
    engine::Ref<engine::Image> _image;
    engine::Vector2 _preferredSize;
};
