#pragma once

#include <cstdint>
#include <vector>

#include "app/screen/BaseModel.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/task/Task.h"
#include "engine/ui/RecycledList.h"
#include "progression/quest/QuestCellData.h"

// The quest window's state: the offered quests with what the player holds of their requested items, the
// sync of the completed quests with the server and the completion of one. It is the list's data source.
// Its flows end when the model goes.
class QuestModel : public BaseModel, public engine::IListDataSource {
public:
    static constexpr float CellHeight = 340;

    // Starts the status sync and returns at once.
    void Init() override;
    // Rebuilds the rows in table order from the quests on offer and publishes whether there are any.
    void ReloadData();
    // Starts the completion of the quest and returns at once.
    void ReceiveReward(std::int32_t questId);
    // After a completion's reward has closed: marks the quests the completion opened as new and says how
    // many (a message) or, with none, rebuilds the list.
    void CheckNewQuests(std::int32_t questId);
    // Takes the player to an everyday spot that drops the item, or says there is none.
    void SeekMaterial(std::int32_t itemId);

    // Uploads the item store's local changes first (a failed upload ends it), then replaces the cleared
    // list by the server's, adds the spots those quests release that the player lacks, saves and
    // rebuilds. A failed request changes nothing.
    engine::Task<void> QuestStatusRoutine();
    // The completion request; on success the server's item set, the quest cleared, the badge, the
    // production decos, the achievement and the save, then the reward dialog.
    engine::Task<void> QuestCompleteRoutine(std::int32_t questId);

    const std::vector<QuestCellData>& CellData() const { return _cellData; }

    // Whether the list has rows, at every rebuild.
    engine::Observable<bool> OnReloadData() const { return _onReloadData.AsObservable(); }
    // The everyday spot to take the player to.
    engine::Observable<std::int32_t> OnSeekMaterial() const { return _onSeekMaterial.AsObservable(); }
    // A production deco just won, once its reward dialog has closed.
    engine::Observable<std::int32_t> OnGetProductionDeco() const {
        return _onGetProductionDeco.AsObservable();
    }

    std::int32_t GetNumberOfCells(engine::RecycledList& list) override;
    float GetCellViewSize(engine::RecycledList& list, std::int32_t dataIndex) override;
    engine::ListCell& GetCellView(engine::RecycledList& list, std::int32_t dataIndex,
                                  std::int32_t cellIndex) override;
    // Binds a cell the list has just made: its receive button completes, its seek buttons seek.
    void CellViewInstantiated(engine::RecycledList& list, engine::ListCell& cell);

private:
    void ShowReward(std::int32_t questId);

    std::vector<QuestCellData> _cellData;
    engine::Subject<bool> _onReloadData;
    engine::Subject<std::int32_t> _onSeekMaterial;
    engine::Subject<std::int32_t> _onGetProductionDeco;
};
