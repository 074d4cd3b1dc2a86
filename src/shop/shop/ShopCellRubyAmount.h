#pragma once

#include <cstdint>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

// A ruby price as the ruby icon and the number beside it, the pair centred on the widget.
class ShopCellRubyAmount final : public engine::Component {
public:
    struct Parts {
        engine::Ref<engine::Image> rubyIcon;
        engine::Ref<engine::Text> amountText;
    };

    explicit ShopCellRubyAmount(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    void SetAmount(std::int32_t amount);

protected:
    void Awake() override;

private:
    Parts _parts;
};
