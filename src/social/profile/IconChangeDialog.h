#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "app/grid/GridCellIndex.h"
#include "app/grid/IGridCellDelegate.h"
#include "app/screen/ScreenComponent.h"
#include "app/stack/StackedDialog.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/rx/Subject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RecycledList.h"
#include "masterdata/IconMaster.h"

// The icon picker: a grid of the icons the player may take (icon 1 and every icon owned), the stored one
// chosen at the start. Its change button answers the chosen icon; its close button, the back key and a
// tap beside it answer the stored one. A stored icon the grid does not list is answered as it is, so
// that closing never changes the profile.
class IconChangeDialog final : public ScreenComponent,
                               public StackedDialog<std::int32_t>,
                               public IGridCellDelegate {
public:
    static constexpr std::int32_t GridCount = 6;
    static constexpr float CellMargin = 30;

    struct Parts {
        engine::Ref<engine::Button> closeButton;
        engine::Ref<engine::Button> changeButton;
        engine::Ref<engine::RecycledList> scroller;
    };

    IconChangeDialog() = default;
    explicit IconChangeDialog(Parts parts) : _parts(std::move(parts)) {}
    const Parts& GetParts() const { return _parts; }

    // Before the first frame: the stored icon, chosen.
    void Show(std::int32_t currentIcon);
    void SelectCell(std::int32_t index);
    // Answers the icon at that position of the list; a position outside it answers the stored icon.
    void Hide(std::int32_t cellIndex);
    void OnBackKey() override { Hide(_currentIconIndex); }

    const std::vector<std::shared_ptr<const IconMaster>>& DataList() const { return _dataList; }
    std::int32_t CurrentIconIndex() const { return _currentIconIndex; }
    std::int32_t SelectIndex() const { return _selectIndex; }
    GridCellIndex* Grid() const { return _grid.get(); }

    std::int32_t NumberOfData() override { return static_cast<std::int32_t>(_dataList.size()); }
    void GridCellUpdated(engine::RecycledList& scroller, engine::ListCell& cell,
                         std::int32_t dataIndex) override;
    void GridCellInstantiated(engine::RecycledList& scroller, engine::ListCell& cell);

    static void RegisterTemplate(engine::TemplateRegistry& templates);

protected:
    void Awake() override;
    void Start() override;

private:
    Parts _parts;
    std::shared_ptr<GridCellIndex> _grid;
    std::vector<std::shared_ptr<const IconMaster>> _dataList;
    std::int32_t _currentIcon = 0;
    std::int32_t _currentIconIndex = -1;
    std::int32_t _selectIndex = -1;
    engine::Subject<std::int32_t> _onSelectCell;
};
