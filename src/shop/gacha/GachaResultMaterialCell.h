/*
 * Holds the widgets of a material's cell and fills the count from one entry of a draw's reply.
 */
#pragma once

#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/messages/GachaMessages.h"

// One material that came with the draw: its count.
class GachaResultMaterialCell final : public engine::Component {
public:
    struct Parts {
        // SetData does not touch the icon, so it stays as the template draws it.
        engine::Ref<engine::Image> itemIcon;
        engine::Ref<engine::Text> itemCount;
    };

    explicit GachaResultMaterialCell(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    void SetData(const Tarka::Response::GachaDrawMaterialItem& materialItem);

private:
    Parts _parts;
};
