/*
 * Shows a catalogue picture by two independent means: the setters change the sprite through the
 * icon, while the silhouette is a swap of material on the icon's image. Create puts icon and image
 * on one object and gives each picture its own pair of materials.
 */
#include "progression/collection/CollectionImage.h"

#include "app/screen/UIBuilder.h"
#include "assets/IconManager.h"
#include "engine/ui/Image.h"
#include "store/ItemType.h"

void CollectionImage::SetSilhouette(bool on) {
    IconImage* icon = _parts.icon.Get();
    engine::Image* image = icon ? icon->Image() : nullptr;
    if (image) image->SetMaterial(on ? _parts.silhouetteMaterial : _parts.defaultMaterial);
}

bool CollectionImage::IsSilhouette() const {
    IconImage* icon = _parts.icon.Get();
    engine::Image* image = icon ? icon->Image() : nullptr;
    // Compares pointers, not names. The null check keeps a picture without a silhouette material
    // from counting as one when its image has no material either.
    return image && _parts.silhouetteMaterial && image->GetMaterial() == _parts.silhouetteMaterial;
}

void CollectionImage::SetDeco(std::int32_t decoId) {
    if (IconImage* icon = _parts.icon.Get()) icon->Replace(ItemType::Deco, decoId);
}

void CollectionImage::SetLocationSkin(std::int32_t skinId) {
    if (IconImage* icon = _parts.icon.Get()) icon->Replace(ItemType::LocationSkin, skinId);
}

void CollectionImage::SetPuzzleItem(std::int32_t itemId) {
    IconManager* icons = IconManager::Instance();
    // With no icon manager a null sprite is handed on instead of the call being skipped.
    if (IconImage* icon = _parts.icon.Get())
        icon->ReplaceSprite(icons ? icons->GetPuzzleItem(itemId) : nullptr);
}

void CollectionImage::SetCharacter(std::int32_t characterId) {
    IconManager* icons = IconManager::Instance();
    if (IconImage* icon = _parts.icon.Get())
        icon->ReplaceSprite(icons ? icons->GetCharacterIcon(characterId) : nullptr);
}

CollectionImage& CollectionImage::Create(engine::GameObject& parent, const std::string& name,
                                         engine::Vector2 size) {
    engine::Image& image = Nimbel::UI::UIBuilder::ImagePanel(parent, name, size);
    image.SetRaycastTarget(false);
    Parts parts;
    parts.icon = &image.GetGameObject().AddComponent<IconImage>();
    // Read while the image is still fresh, so this is the material that colour goes back to.
    parts.defaultMaterial = image.GetMaterial();
    parts.silhouetteMaterial = std::make_shared<engine::Material>("UI/Silhouette", SilhouetteMaterial);
    return image.GetGameObject().AddComponent<CollectionImage>(std::move(parts));
}
