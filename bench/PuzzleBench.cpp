// A tap's hit test and one frame of play on a level of 200 items (a 20 x 10 grid of overlapping
// rectangles): the hit test walks every item's rectangle into the view's reused buffer; a frame of play
// runs the clock, a running hint and the lantern, and publishes the time.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ScratchGame.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"
#include "puzzle/LevelLayout.h"
#include "puzzle/PuzzleModel.h"
#include "puzzle/PuzzleServices.h"
#include "puzzle/testing/FixtureTables.h"
#include "puzzle/testing/LevelBuilder.h"

namespace {

constexpr std::int32_t kItems = 200;

std::unique_ptr<engine::GameObject> GridLevel() {
    std::vector<puzzle::testing::ItemSpec> items;
    for (std::int32_t i = 0; i < kItems; ++i)
        items.push_back(
            {i + 1, engine::Rect(static_cast<float>(i % 20) * 0.8f, static_cast<float>(i / 20) * 0.8f, 1, 1),
             i});
    return puzzle::testing::MakeLevel(items);
}

struct GridBundles final : puzzle::IPuzzleBundles {
    std::function<void()> Retain(const AssetBundleInfo&) override { return nullptr; }
    std::shared_ptr<const StagePrefab> LoadTemplate(const std::string&, const std::string& name) override {
        if (name.starts_with("Level")) return StagePrefab::Create(name, GridLevel);
        return StagePrefab::Create(name, [] { return std::make_unique<engine::GameObject>("background"); });
    }
};

// The fixture tables with a puzzle item row for each of the grid's items.
void InstallTables() {
    puzzle::testing::FixtureTables::Install();
    Tarka::Setting::Datatable<PuzzleItemMaster>::RowList rows;
    for (std::int32_t id = 1; id <= kItems; ++id)
        rows.push_back(std::make_shared<const PuzzleItemMaster>(id, 0, 0));
    Tarka::Setting::MasterData::Instance().Master().PuzzleItem =
        std::make_shared<const Tarka::Setting::Datatable<PuzzleItemMaster>>(std::move(rows));
}

void BM_TapHitTest(benchmark::State& state) {
    auto level = GridLevel();
    const auto& layout = *level->GetComponent<LevelLayout>();
    std::vector<std::int32_t> hits;
    float x = 0;
    for (auto _ : state) {
        layout.CollectHitItems({x, 3.9f}, hits);
        benchmark::DoNotOptimize(hits.data());
        x = x > 15 ? 0 : x + 0.37f;
    }
}
BENCHMARK(BM_TapHitTest);

void BM_ModelFrame(benchmark::State& state) {
    ScratchGame game;
    InstallTables();
    UserSave& user = *UserManager::Instance().User;
    user.Initialize();
    user.AddItem(ItemType::Booster, 1, 1);
    user.AddItem(ItemType::Booster, 3, 1);
    GridBundles bundles;
    puzzle::PuzzleServices::Bundles.Set(bundles);
    PuzzleModel model;
    model.PuzzleParameter = FallbackStage();
    model.PuzzleParameter.PuzzleTargetCount = kItems;
    model.PuzzleParameter.PuzzleLimitTime = 2'000'000;  // never runs out within the run
    model.Init();
    model.StartGame();
    model.UseBooster(BoosterType::Hint);
    model.UseBooster(BoosterType::Lantern);
    for (auto _ : state) model.UpdateModel(1.0f / 60);
    state.counters["targets"] = model.TargetCount();
    puzzle::PuzzleServices::Slots().Reset();
}
BENCHMARK(BM_ModelFrame);

}  // namespace
