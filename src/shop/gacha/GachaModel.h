#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "app/screen/BaseModel.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/task/Task.h"
#include "engine/ui/RecycledList.h"
#include "shop/gacha/GachaData.h"

// The gacha screen's state: the current event, loaded once when the screen starts, and the draws, each
// confirmed first and then made by the server. Without an event the draws and the odds do nothing. It is
// the odds list's data source: one cell, the whole table.
class GachaModel : public BaseModel, public engine::IListDataSource, public std::enable_shared_from_this<GachaModel> {
public:
    // Loads the event without waiting.
    void Init() override;
    engine::Task<void> GachaGetRoutine();
    void DrawOnce() { Draw(1); }
    void DrawMultipleTimes() { Draw(6); }
    engine::Task<void> GachaDrawRoutine(std::int32_t drawCount);
    // The shop on its Ruby tab, whether or not the tutorial is finished.
    static void OpenShop();
    void OpenMenu();
    void OpenPercentage();
    // Nothing behind these yet.
    void OpenNoteInfo() {}
    void OpenGachaDetail() {}
    void MovieDraw() {}

    const std::optional<::GachaData>& GachaData() const { return _gachaData; }
    engine::Observable<::GachaData> OnInit() const { return _onInit.AsObservable(); }

    std::int32_t GetNumberOfCells(engine::RecycledList& list) override;
    float GetCellViewSize(engine::RecycledList& list, std::int32_t dataIndex) override;
    engine::ListCell& GetCellView(engine::RecycledList& list, std::int32_t dataIndex,
                                  std::int32_t cellIndex) override;
    void CellViewInstantiated(engine::RecycledList&, engine::ListCell&) {}

private:
    // Confirms a draw of n (the shortage dialog when the rubies fall short) and draws after the OK.
    void Draw(std::int32_t drawCount);

    std::optional<::GachaData> _gachaData;
    engine::Subject<::GachaData> _onInit;
};
