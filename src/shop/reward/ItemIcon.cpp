/*
 * Builds and fills the cell that shows one item. Create lays a picture over a count base and hands
 * both to the component as Parts; SetItem then writes an item into those parts, and SetHideCount
 * takes the count away. Parts may be unset, so both methods test each reference before using it.
 */
#include "shop/reward/ItemIcon.h"

#include "app/screen/UIBuilder.h"
#include "app/stack/UIConstant.h"
#include "app/text/Word.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

// The share of the cell's height that the count's base takes at its foot.
constexpr float CountShare = 0.3f;

}  // namespace

void ItemIcon::SetItem(ItemType itemType, int32_t itemId, int32_t count) {
    _item = ItemData(itemType, itemId, count);
    if (IconImage* icon = _parts.icon.Get()) icon->Replace(itemType, itemId);
    engine::Text* label = _parts.count.Get();
    if (!label) return;
    label->SetText(Word::ItemCount(count));
    // White is written as well as red, so an icon going from 0 to 5 loses its red. Without
    // changeColor the label keeps the colour it had.
    if (_parts.changeColor)
        label->SetColor(UIConstant::GetUIColor(count <= 0 ? UIConstant::UIColor::FontRed
                                                          : UIConstant::UIColor::White));
}

void ItemIcon::SetHideCount() {
    // The label sits under the base, so this hides both. SetItem does not switch the base on
    // again.
    if (engine::GameObject* base = _parts.textBase.Get()) base->SetActive(false);
    IconImage* icon = _parts.icon.Get();
    if (auto* rect = icon ? engine::RectTransform::Of(icon->GetGameObject()) : nullptr)
        rect->SetAnchorMin({0, 0});
}

ItemIcon& ItemIcon::Create(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                           bool changeColor) {
    using Nimbel::UI::UIBuilder;
    engine::GameObject& root = UIBuilder::Panel(parent, name, size);
    engine::Image& image = UIBuilder::ImagePanel(root, "Icon", size);
    image.SetRaycastTarget(false);
    engine::RectTransform& picture = UIBuilder::Stretch(image.GetGameObject());
    // With a share of 0.3, a cell 200 high gives its lower 60 to the base and its upper 140 to the
    // picture.
    picture.SetAnchorMin({0, CountShare});
    auto& icon = image.GetGameObject().AddComponent<IconImage>();
    engine::GameObject& base = UIBuilder::Panel(root, "TextBase", size);
    engine::RectTransform& baseRect = UIBuilder::Stretch(base);
    baseRect.SetAnchorMax({1, CountShare});
    engine::Text& count = UIBuilder::Label(base, "Count", size);
    UIBuilder::Stretch(count.GetGameObject());
    return root.AddComponent<ItemIcon>(
        Parts{.icon = &icon, .count = &count, .textBase = &base, .changeColor = changeColor});
}
