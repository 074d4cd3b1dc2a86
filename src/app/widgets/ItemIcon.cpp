/*
 * Fills an icon and a count label from one item, and can also build that pair of objects from
 * code. SetItem passes the kind and id to the IconImage and writes the count as text; parts that
 * are null are skipped.
 */
#include "app/widgets/ItemIcon.h"

#include "app/screen/UIBuilder.h"
#include "app/stack/UIConstant.h"
#include "app/text/TextManager.h"
#include "app/widgets/IconImage.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void ItemIcon::SetItem(const ItemData& item) {
    _item = item;
    if (IconImage* icon = _parts.icon.Get()) icon->Replace(item.Type, item.Id);
    if (engine::Text* count = _parts.count.Get()) {
        count->SetText(TextManager::ReplaceWithKey("ui_item_count", "count", item.Count));
        // The colour is set in both cases, so an icon reused for a count of 3 after one of 0 turns
        // from red back to white.
        if (_parts.colorCount)
            count->SetColor(UIConstant::GetUIColor(item.Count <= 0 ? UIConstant::UIColor::FontRed
                                                                   : UIConstant::UIColor::White));
    }
}

void ItemIcon::SetCountVisible(bool visible) {
    if (engine::Text* count = _parts.count.Get()) count->GetGameObject().SetActive(visible);
}

ItemIcon& ItemIcon::Create(engine::GameObject& parent, const std::string& name, engine::Vector2 size,
                           bool colorCount) {
    using Nimbel::UI::UIBuilder;
    engine::GameObject& root = UIBuilder::Panel(parent, name, size);
    engine::Image& image = UIBuilder::ImagePanel(root, "Icon", size);
    // The picture takes no pointer hits, so it doesn't block what lies behind it.
    image.SetRaycastTarget(false);
    auto& icon = image.GetGameObject().AddComponent<IconImage>();
    engine::Text& count = UIBuilder::Label(root, "Count", {size.x, 40});
    // The offset is half the icon's height downwards: -60 for a height of 120.
    engine::RectTransform::Ensure(count.GetGameObject()).SetAnchoredPosition({0, -size.y / 2});
    // Added last, because the constructor takes the finished icon and label as its parts.
    return root.AddComponent<ItemIcon>(Parts{.icon = &icon, .count = &count, .colorCount = colorCount});
}
