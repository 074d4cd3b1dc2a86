#pragma once

#include <utility>

#include "app/grid/SelectableCell.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRegistry.h"
#include "social/profile/PlayerIconImage.h"

class IconMaster;

// One icon of the icon picker's grid; a tap chooses it and its frame marks the chosen one.
class IconChangeCell final : public SelectableCell {
public:
    static constexpr float Size = 196;

    struct Parts {
        engine::Ref<PlayerIconImage> playerIcon;
    };

    IconChangeCell() = default;
    explicit IconChangeCell(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    void SetData(const IconMaster& row);

    static void RegisterTemplate(engine::TemplateRegistry& templates);

private:
    Parts _parts;
};
