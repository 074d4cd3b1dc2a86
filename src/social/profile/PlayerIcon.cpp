/*
 * Puts a PlayerIconImage on a base image of the same size and passes icon ids on to it, which does
 * the table lookup and the loading.
 */
#include "social/profile/PlayerIcon.h"

#include "app/screen/UIBuilder.h"

void PlayerIcon::SetIcon(std::int32_t iconId) {
    if (PlayerIconImage* icon = _parts.icon.Get()) icon->SetIcon(iconId);
}

PlayerIcon& PlayerIcon::Create(engine::GameObject& parent, const std::string& name, float size) {
    using Nimbel::UI::UIBuilder;
    engine::GameObject& root = UIBuilder::Panel(parent, name, {size, size});
    Parts parts;
    parts.base = &UIBuilder::ImagePanel(root, "Base", {size, size});
    // The base takes no taps, which leaves them to whatever the icon is placed on.
    parts.base->SetRaycastTarget(false);
    parts.icon = &PlayerIconImage::Create(root, "Image", size);
    return root.AddComponent<PlayerIcon>(std::move(parts));
}
