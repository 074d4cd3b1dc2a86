/*
 * Create builds the whole strip and records whether experience is hidden, Awake acts on that once,
 * and the setters write the values into the parts. Each setter touches only its own parts and
 * skips an absent one, so they can be called in any order and again at each change.
 */
#include "social/profile/ProfileHeader.h"

#include "app/screen/UIBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void ProfileHeader::Awake() {
    // The experience parts are hidden and not left out, so SetXp can be called on either kind of
    // strip.
    if (!_parts.hideXp) return;
    if (engine::Text* xp = _parts.xp.Get()) xp->GetGameObject().SetActive(false);
    if (ProgressBar* bar = _parts.xpBar.Get()) bar->GetGameObject().SetActive(false);
}

void ProfileHeader::SetLevel(std::int32_t level) {
    if (engine::Text* text = _parts.level.Get()) text->SetText("Lv." + std::to_string(level));
}

void ProfileHeader::SetXp(std::int32_t current, std::int32_t max) {
    if (engine::Text* text = _parts.xp.Get())
        text->SetText(std::to_string(current) + "/" + std::to_string(max));
    // Passed as floats so that the share is not cut to a whole number: 30 of 150 fills 0.2 of the
    // bar.
    if (ProgressBar* bar = _parts.xpBar.Get())
        bar->SetProgress(static_cast<float>(current), static_cast<float>(max));
}

void ProfileHeader::SetProfile(const std::string& userName, std::int32_t iconId) {
    if (PlayerIcon* icon = _parts.playerIcon.Get()) icon->SetIcon(iconId);
    if (engine::Text* text = _parts.playerName.Get()) text->SetText(userName);
}

ProfileHeader& ProfileHeader::Create(engine::GameObject& parent, const std::string& name, bool hideXp) {
    using Nimbel::UI::UIBuilder;
    engine::GameObject& root = UIBuilder::Panel(parent, name, {700, 140});
    Parts parts;
    PlayerIcon& icon = PlayerIcon::Create(root, "PlayerIcon", 120);
    engine::RectTransform::Ensure(icon.GetGameObject()).SetAnchoredPosition({-280, 0});
    parts.playerIcon = &icon;
    parts.level = &UIBuilder::Label(root, "Level", {140, 50}, {-130, 35});
    // The level is 140 wide around -130 and the name 400 wide around 140, so they meet at -60;
    // widening one means moving the other.
    parts.playerName = &UIBuilder::Label(root, "Name", {400, 50}, {140, 35});
    engine::Image& fill = UIBuilder::ImagePanel(root, "XpBar", {460, 24});
    engine::RectTransform::Ensure(fill.GetGameObject()).SetAnchoredPosition({40, -25});
    fill.SetRaycastTarget(false);
    auto& bar = fill.GetGameObject().AddComponent<ProgressBar>();
    // The bar fills the very image it sits on, so hiding the bar's object in Awake hides the image
    // too.
    bar.SetProgressImage(&fill);
    parts.xpBar = &bar;
    parts.xp = &UIBuilder::Label(root, "Xp", {160, 40}, {-130, -25});
    // Must be set before the component is added, because Awake reads it only once.
    parts.hideXp = hideXp;
    return root.AddComponent<ProfileHeader>(std::move(parts));
}
