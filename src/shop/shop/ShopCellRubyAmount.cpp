/*
 * Centres a price of changing width: Awake puts the icon's pivot on its left edge and the text's
 * on its right, and SetAmount relies on those pivots to place both by their outer edges.
 */
#include "shop/shop/ShopCellRubyAmount.h"

#include "app/text/Word.h"
#include "engine/ui/RectTransform.h"

void ShopCellRubyAmount::Awake() {
    if (engine::Image* icon = _parts.rubyIcon.Get())
        engine::RectTransform::Ensure(icon->GetGameObject()).SetPivot({0, 0.5f});
    if (engine::Text* text = _parts.amountText.Get())
        engine::RectTransform::Ensure(text->GetGameObject()).SetPivot({1, 0.5f});
}

void ShopCellRubyAmount::SetAmount(std::int32_t amount) {
    engine::Image* icon = _parts.rubyIcon.Get();
    engine::Text* text = _parts.amountText.Get();
    if (!icon || !text) return;
    text->SetText(Word::ShopPrice(amount));
    engine::RectTransform& textRect = engine::RectTransform::Ensure(text->GetGameObject());
    // The text box must shrink to its new content before the widths are added, or the pair would
    // be centred on the old size.
    textRect.SetSizeDelta({text->PreferredWidth(), textRect.SizeDelta().y});
    engine::RectTransform& iconRect = engine::RectTransform::Ensure(icon->GetGameObject());
    // With an icon 40 wide and a text 60 wide, width is 100: the icon spans -50 to -10, the text
    // -10 to 50.
    const float width = iconRect.SizeDelta().x + textRect.SizeDelta().x;
    iconRect.SetAnchoredPosition({-width / 2, iconRect.AnchoredPosition().y});
    textRect.SetAnchoredPosition({width / 2, textRect.AnchoredPosition().y});
}
