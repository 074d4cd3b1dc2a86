/*
 * Shows a raised ruby total on one of three backgrounds, chosen by the digits of the amount before
 * the raise, and moves the label to that background's x.
 */
#include "shop/shop/ShopCellSale.h"

#include <cmath>
#include <string>

#include "engine/ui/RectTransform.h"

void ShopCellSale::Awake() {
    HideBackgrounds();
}

void ShopCellSale::HideBackgrounds() {
    for (const auto* background : {&_parts.digits2, &_parts.digits3, &_parts.digits4})
        if (engine::GameObject* object = background->Get()) object->SetActive(false);
}

std::int32_t ShopCellSale::DigitCount(std::int32_t amount) {
    std::int32_t digits = 0;
    for (std::int64_t rest = amount; rest > 0; rest /= 10) ++digits;
    return digits;
}

std::int32_t ShopCellSale::AmountAfterSale(std::int32_t amount, std::int32_t percentage) {
    // Multiplying first keeps whole results exact for products up to 2^24, so ceil adds nothing to
    // them. 90 at 15 percent gives 10350 / 100 = 103.5, hence 104.
    const float raised = static_cast<float>(amount) * static_cast<float>(percentage + 100) / 100.0f;
    return static_cast<std::int32_t>(std::ceil(raised));
}

void ShopCellSale::SetSaleAmount(std::int32_t amount, std::int32_t percentage) {
    HideBackgrounds();
    const std::int32_t digits = DigitCount(amount);
    // Anything but two or three digits falls to digits4, zero and single digits included. The
    // raised total does not count: 99 at 10 percent shows 109 on digits2.
    const engine::Ref<engine::GameObject>& chosen =
        digits == 2 ? _parts.digits2 : digits == 3 ? _parts.digits3 : _parts.digits4;
    engine::GameObject* background = chosen.Get();
    engine::Text* text = _parts.saleAmount.Get();
    if (background) background->SetActive(true);
    if (!text) return;
    if (background) {
        engine::RectTransform& label = engine::RectTransform::Ensure(text->GetGameObject());
        const float x = engine::RectTransform::Ensure(*background).AnchoredPosition().x;
        label.SetAnchoredPosition({x, label.AnchoredPosition().y});
    }
    text->SetText(std::to_string(AmountAfterSale(amount, percentage)));
}
