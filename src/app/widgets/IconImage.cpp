/*
 * Puts an item's icon on the image found at wake; until then, replacing the sprite does nothing.
 */
#include "app/widgets/IconImage.h"

#include "app/UIServices.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

void IconImage::Awake() {
    _image = GetGameObject().GetComponent<engine::Image>();
    // Read at wake, so later resizing of the image doesn't alter the remembered size.
    if (auto* rect = engine::RectTransform::Of(GetGameObject())) _preferredSize = rect->Size();
}

void IconImage::Replace(ItemType itemType, int32_t itemId) {
    auto* icons = Nimbel::UI::UIServices::Icons.Get();
    // Without an icon service the sprite is set to null, so the previous item's icon doesn't stay
    // on show.
    ReplaceSprite(icons ? icons->GetIcon(itemType, itemId) : nullptr);
}

void IconImage::ReplaceSprite(std::shared_ptr<const engine::Sprite> sprite) {
    engine::Image* image = _image.Get();
    if (!image) return;
    image->SetSprite(std::move(sprite));
    image->SetPreserveAspect(true);
}
