/*
 * Supplies the quest window of a tutorial step with the one quest named by QuestId, shown as ready
 * to hand in. Init builds the cell from the master tables and reports whether there is one; the
 * list then binds it with its arrow on. A tap on the cell's receive button opens the reward
 * dialog, and the received event goes out after that dialog reports its result. Player data is
 * neither read nor changed here.
 */
#include "tutorial/screens/TutorialQuestModel.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "app/stack/GlobalCanvas.h"
#include "app/stack/UIStack.h"
#include "app/toolkit/ExtensionMethod.h"
#include "masterdata/MasterData.h"
#include "progression/quest/QuestCell.h"
#include "shop/reward/RewardDialog.h"

using Nimbel::UI::GlobalCanvas;
using Tarka::Setting::MasterData;

// Rebuilds the list from scratch, so a repeated call does not double the quest. A missing quest
// table or an unknown id leaves it empty.
void TutorialQuestModel::Init() {
    _data.clear();
    const auto& master = MasterData::Instance().Master();
    if (master.Quest) {
        for (const auto& quest : master.Quest->Array()) {
            if (quest->id != QuestId) continue;
            QuestCellData data;
            data.QuestId = quest->id;
            data.IconId = quest->icon_id;
            const std::vector<ItemData> required = Nimbel::ExtensionMethod::CreateRequiredItemList(quest);
            // The index pairs each required item with the requested id at the same position. A
            // quest asking for 2 of an item is shown with 2 asked and 2 held.
            for (std::size_t i = 0; i < required.size(); ++i) {
                // The player is shown holding exactly what is asked.
                data.RequiredItemList.push_back(
                    QuestItemData{quest->requested_ids[i], required[i], required[i].Count});
            }
            // A reward id of 0 means no item reward and skips the lookup.
            data.RewardItem = quest->reward_item_id == 0
                                  ? ItemData::Empty
                                  : Nimbel::ExtensionMethod::ToItemData(
                                        master.Item ? master.Item->ByID(quest->reward_item_id) : nullptr,
                                        quest->reward_count);
            // Without a spot to release, or with one the table lacks, the resource id keeps its
            // default.
            if (quest->release_spot > 0) {
                const auto spot = master.Spot ? master.Spot->ByID(quest->release_spot) : nullptr;
                if (spot) data.SpotResourceId = spot->resource_id;
            }
            _data.push_back(std::move(data));
        }
    }
    // Sent for an empty list too, with false, so subscribers can tell that there is nothing to
    // show.
    _onReloadData.OnNext(!_data.empty());
}

// Shows the reward without granting anything. A quest that is not found gives spot 0, and the
// dialog still opens.
void TutorialQuestModel::ReceiveReward(std::int32_t questId) {
    const auto& master = MasterData::Instance().Master();
    const auto quest = master.Quest ? master.Quest->ByID(questId) : nullptr;
    const std::int32_t spotId = quest ? quest->release_spot : 0;
    // The result callback uses this model, so it is wrapped in WhileAlive, as the dialog may
    // outlast it.
    GlobalCanvas::UIStack().Open<RewardDialog>(
        GlobalCanvas::Prefabs().RewardDialog,
        WhileAlive([this](UIDialogResult) { _onReceiveReward.OnNext(engine::Unit{}); }),
        [spotId](RewardDialog& reward) { reward.ShowSpot(spotId); });
}

std::int32_t TutorialQuestModel::GetNumberOfCells(engine::RecycledList&) {
    return static_cast<std::int32_t>(_data.size());
}

float TutorialQuestModel::GetCellViewSize(engine::RecycledList&, std::int32_t) {
    return CellHeight;
}

// The arrow is set on every binding without a condition, since the list holds nothing but the
// guided quest.
engine::ListCell& TutorialQuestModel::GetCellView(engine::RecycledList& list, std::int32_t dataIndex,
                                                  std::int32_t) {
    engine::ListCell& view = list.GetCellView(GlobalCanvas::Prefabs().QuestCellPrefab);
    auto* cell = dynamic_cast<QuestCell*>(&view);
    if (!cell) throw std::logic_error("the quest cell template carries no QuestCell");
    cell->SetData(_data.at(static_cast<std::size_t>(dataIndex)));
    cell->ShowGuide(true);
    return view;
}

// Subscribes once per created view, so binding it again does not add a second handler that would
// open the dialog twice.
void TutorialQuestModel::CellViewInstantiated(engine::RecycledList&, engine::ListCell& view) {
    auto* cell = dynamic_cast<QuestCell*>(&view);
    if (!cell) return;
    SubscribeCell(*cell, cell->OnClickReceive(), [this](std::int32_t questId) { ReceiveReward(questId); });
}
