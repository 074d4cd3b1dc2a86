#pragma once

#include <utility>

#include "app/grid/GridContentCell.h"
#include "app/screen/ScreenComponent.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/ui/Image.h"
#include "town/skin/LocationSkinCellData.h"

// One look of a location in a grid, marked while it is the current one.
class LocationSkinCell final : public ScreenComponentOn<GridContentCell> {
public:
    static constexpr float Size = 247;
    // The grid row that carries these cells; its own, so that rows of another cell kind are never reused.
    static constexpr const char* RowTemplate = "LocationSkinGridRow";

    struct Parts {
        engine::Ref<engine::Image> skinImage;
        engine::Ref<engine::GameObject> selectMark;
    };

    explicit LocationSkinCell(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    void SetData(const LocationSkinCellData& data);

    // The cell's template under its slot of the window register, and its row's.
    static void RegisterTemplate(engine::TemplateRegistry& templates);

private:
    Parts _parts;
};
