#pragma once

#include <utility>

#include "app/grid/GridContentCell.h"
#include "app/screen/ScreenComponent.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRegistry.h"
#include "shop/reward/ItemIcon.h"
#include "town/storeroom/StoreRoomModel.h"

// One deco of the store room's grid: its icon with the count free to place.
class StoreRoomCell final : public ScreenComponentOn<GridContentCell> {
public:
    // The grid row that carries these cells; its own, so that rows of another cell kind are never reused.
    static constexpr const char* RowTemplate = "StoreRoomGridRow";

    struct Parts {
        engine::Ref<ItemIcon> image;
    };

    explicit StoreRoomCell(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    void SetData(const StoreRoomModel::StoreRoomData& data);

    // The cell's template under its slot of the window register, and its row's.
    static void RegisterTemplate(engine::TemplateRegistry& templates);

private:
    Parts _parts;
};
