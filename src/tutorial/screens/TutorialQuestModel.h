#pragma once

#include <cstdint>
#include <vector>

#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/ui/RecycledList.h"
#include "progression/quest/ITutorialQuestModel.h"
#include "progression/quest/QuestCellData.h"

// The quest window in a tutorial step: the guided quest alone, every requested item shown as held, and
// its receive button pointed at. Receiving shows the quest's spot and closes the window; nothing is sent,
// taken, given or saved, and the quest is not cleared.
class TutorialQuestModel final : public ITutorialQuestModel {
public:
    static constexpr float CellHeight = 340;

    std::int32_t QuestId = 0;

    void Init() override;
    void ReceiveReward(std::int32_t questId);

    const std::vector<QuestCellData>& CellData() const { return _data; }

    engine::Observable<bool> OnReloadData() const override { return _onReloadData.AsObservable(); }
    engine::Observable<engine::Unit> OnReceiveReward() const override {
        return _onReceiveReward.AsObservable();
    }

    std::int32_t GetNumberOfCells(engine::RecycledList& list) override;
    float GetCellViewSize(engine::RecycledList& list, std::int32_t dataIndex) override;
    engine::ListCell& GetCellView(engine::RecycledList& list, std::int32_t dataIndex,
                                  std::int32_t cellIndex) override;
    // Binds the cell's receive button to ReceiveReward.
    void CellViewInstantiated(engine::RecycledList& list, engine::ListCell& cell) override;

private:
    std::vector<QuestCellData> _data;
    engine::Subject<bool> _onReloadData;
    engine::Subject<engine::Unit> _onReceiveReward;
};
