/*
 * Builds a made-up puzzle result from the settings and the master data, then hands it to a result
 * screen opened on the global UI stack.
 */
#include "title/debug/TestResult.h"

#include <memory>

#include "app/stack/GlobalCanvas.h"
#include "app/toolkit/ExtensionMethod.h"
#include "engine/platform/Random.h"
#include "masterdata/MasterData.h"
#include "puzzle/PuzzleResult.h"
#include "puzzle/result/PuzzleResultPresenter.h"

void TestResult::Start() {
    auto result = std::make_shared<PuzzleResult>();
    result->AddDroppedItem(ItemData(ItemType::Present, 0, _settings.presentCount));
    const auto& tables = Tarka::Setting::MasterData::Instance().Master();
    // A missing stage table or an unknown stage id gives null and so an empty group; the screen
    // still opens, with the presents and any treasure.
    const auto stage = tables.SpotStage ? tables.SpotStage->ByID(_settings.stageId) : nullptr;
    const auto group = stage ? Tarka::Setting::MasterData::GetSpotStageDropGroup(*stage)
                             : std::vector<std::shared_ptr<const SpotDropGroupMaster>>{};
    // A stage without drops has nothing to draw from.
    for (std::int32_t i = 0; i < _settings.itemCount && !group.empty(); ++i) {
        const auto& row = group[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<std::int32_t>(group.size())))];
        const auto item = tables.Item ? tables.Item->ByID(row->drop_item_id) : nullptr;
        result->AddDroppedItem(Nimbel::ExtensionMethod::ToItemData(item, row->drop_count));
    }
    if (_settings.addTreasure) result->AddDroppedTreasure(ItemData(ItemType::Heart, 0, 10));
    // The callback captures the local result by reference and moves it out, so it must run before
    // Start returns, and only once.
    Nimbel::UI::GlobalCanvas::UIStack().Open<PuzzleResultPresenter>(
        Nimbel::UI::GlobalCanvas::Prefabs().PuzzleResult,
        [&result](PuzzleResultPresenter& screen) { screen.Show(std::move(result)); });
}
