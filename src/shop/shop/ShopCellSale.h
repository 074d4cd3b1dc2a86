#pragma once

#include <cstdint>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

// The sale badge of a ruby pack: the pack's total after the sale on a background sized for the digits of
// the pack's own total.
class ShopCellSale final : public engine::Component {
public:
    struct Parts {
        engine::Ref<engine::GameObject> digits2;
        engine::Ref<engine::GameObject> digits3;
        engine::Ref<engine::GameObject> digits4;
        engine::Ref<engine::Text> saleAmount;
    };

    explicit ShopCellSale(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    void SetSaleAmount(std::int32_t amount, std::int32_t percentage);

    // The decimal digits of a positive amount; 0 for none or less.
    static std::int32_t DigitCount(std::int32_t amount);
    // ceil(amount x (percentage + 100) / 100): the pack's total after the sale.
    static std::int32_t AmountAfterSale(std::int32_t amount, std::int32_t percentage);

protected:
    void Awake() override;

private:
    void HideBackgrounds();

    Parts _parts;
};
