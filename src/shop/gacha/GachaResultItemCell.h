#pragma once

#include <utility>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/messages/GachaMessages.h"

// One drawn prize: its count and its rarity, a high rarity in its own colour. Its icon stays as the
// template draws it.
class GachaResultItemCell final : public engine::Component {
public:
    static constexpr engine::Color DefaultSRColor{0.8867924f, 0.731147f, 0.1045746f, 1};

    struct Parts {
        engine::Ref<engine::Image> itemIcon;
        engine::Ref<engine::Text> itemCount;
        engine::Ref<engine::Text> rarity;
        engine::Color srColor = DefaultSRColor;
    };

    explicit GachaResultItemCell(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    void SetData(const Tarka::Response::GachaDrawResultItem& resultItem);

private:
    Parts _parts;
};
