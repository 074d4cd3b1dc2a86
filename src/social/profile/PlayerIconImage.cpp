/*
 * Turns an icon id into a table row and the row into a sprite name, which the loader uses to fill
 * the icon image from the player icon bundle. The overload for ids only does the lookup and leaves
 * the loading to the one for rows, which a caller with a row at hand can use directly.
 */
#include "social/profile/PlayerIconImage.h"

#include "app/screen/UIBuilder.h"
#include "assets/IconManager.h"
#include "masterdata/IconMaster.h"
#include "masterdata/MasterData.h"
#include "playerdata/assets/AssetBundleName.h"
#include "store/ItemType.h"

void PlayerIconImage::SetIcon(std::int32_t iconId) {
    const auto& table = Tarka::Setting::MasterData::Instance().Master().Icon;
    const auto row = table ? table->ByID(iconId) : nullptr;
    if (row) {
        SetIcon(*row);
        return;
    }
    // Clears the earlier sprite, since a reused icon would otherwise go on showing the previous
    // picture.
    if (engine::Image* icon = _parts.icon.Get()) icon->SetSprite(nullptr);
    if (engine::Image* frame = _parts.frame.Get()) frame->GetGameObject().SetActive(false);
}

void PlayerIconImage::SetIcon(const IconMaster& row) {
    if (engine::Image* icon = _parts.icon.Get()) {
        _loader.ReplaceSprite(std::string(Nimbel::AssetBundleName::IconPlayer),
                              IconManager::GetIconName(ItemType::Icon, row.id), *icon);
    }
    if (engine::Image* frame = _parts.frame.Get()) frame->GetGameObject().SetActive(false);
}

PlayerIconImage& PlayerIconImage::Create(engine::GameObject& parent, const std::string& name, float size) {
    using Nimbel::UI::UIBuilder;
    engine::GameObject& root = UIBuilder::Panel(parent, name, {size, size});
    Parts parts;
    parts.icon = &UIBuilder::ImagePanel(root, "Icon", {size, size});
    parts.frame = &UIBuilder::ImagePanel(root, "Frame", {size, size});
    // Neither image takes taps; IconChangeCell relies on this, as its picture shares the area of
    // its touch button.
    parts.icon->SetRaycastTarget(false);
    parts.frame->SetRaycastTarget(false);
    return root.AddComponent<PlayerIconImage>(std::move(parts));
}
