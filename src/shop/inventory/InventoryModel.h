#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "app/grid/GridCellIndex.h"
#include "app/grid/IGridCellDelegate.h"
#include "app/screen/BaseModel.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/ui/RecycledList.h"
#include "store/ItemData.h"

// The inventory window's state: what the player owns when the window starts, in three tabs. Boosters are
// a one-column list (the list's data source), materials a grid of icons (the grid adapter's delegate)
// whose taps open an item's detail; the event tab has nothing yet.
class InventoryModel : public BaseModel, public engine::IListDataSource, public IGridCellDelegate {
public:
    enum class TabType : std::int32_t { Booster = 0, Material = 1, Event = 2 };
    static constexpr std::string_view TabBooster = "Booster";
    static constexpr std::string_view TabMaterial = "Material";
    static constexpr std::string_view TabEvent = "Event";

    static constexpr float BoosterCellHeight = 210;
    static constexpr std::int32_t GridCount = 6;
    static constexpr float GridCellSize = 180;
    static constexpr float GridMargin = 16;

    // One tab change: the name asked for, whether the booster list (not the grid) shows, and whether the
    // tab has nothing.
    struct InventoryData {
        std::string TabName;
        bool UseSingleScroller = false;
        bool IsEmptyData = false;
    };

    InventoryModel();

    // Takes the owned boosters and materials, and opens on the Booster tab.
    void Init() override;
    // A name of no tab keeps the current tab; the change is published with the name as given.
    void ChangeTab(const std::string& tabName);
    const std::vector<ItemData>& GetList() const;
    TabType CurrentTab() const { return _currentTab; }
    // The detail window of the current tab's entry at the index.
    void ShowItemDetail(std::int32_t index);

    engine::Observable<InventoryData> OnReloadData() const { return _onReloadData.AsObservable(); }
    GridCellIndex* Grid() const { return _gridCellIndex.get(); }

    std::int32_t GetNumberOfCells(engine::RecycledList& list) override;
    float GetCellViewSize(engine::RecycledList& list, std::int32_t dataIndex) override;
    engine::ListCell& GetCellView(engine::RecycledList& list, std::int32_t dataIndex,
                                  std::int32_t cellIndex) override;

    std::int32_t NumberOfData() override { return static_cast<std::int32_t>(GetList().size()); }
    void GridCellUpdated(engine::RecycledList& scroller, engine::ListCell& cell,
                         std::int32_t dataIndex) override;
    // A new grid cell's taps open the detail.
    void GridCellInstantiated(engine::RecycledList& scroller, engine::ListCell& cell);

private:
    TabType _currentTab = TabType::Booster;
    std::vector<ItemData> _boosters;
    std::vector<ItemData> _materials;
    std::vector<ItemData> _eventItems;
    engine::Subject<InventoryData> _onReloadData;
    std::shared_ptr<GridCellIndex> _gridCellIndex;
};
