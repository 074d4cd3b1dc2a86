// A tap's hit test and one frame of play on a level of 200 items (a 20 x 10 grid of overlapping
// rectangles): the hit test walks every item's rectangle into the view's reused buffer; a frame of play
// runs the clock, a running hint and the lantern, and publishes the time. The ratio row sets the hit test
// of 200 and 2,000 items against a flat loop over the same rectangles and ids.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "RatioBench.h"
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

std::vector<puzzle::testing::ItemSpec> GridItems(std::int32_t count) {
    std::vector<puzzle::testing::ItemSpec> items;
    for (std::int32_t i = 0; i < count; ++i)
        items.push_back(
            {i + 1, engine::Rect(static_cast<float>(i % 20) * 0.8f, static_cast<float>(i / 20) * 0.8f, 1, 1),
             i});
    return items;
}

std::unique_ptr<engine::GameObject> GridLevel() {
    return puzzle::testing::MakeLevel(GridItems(kItems));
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

// The level's hit test against a loop over a plain array of the same rectangles and ids, at the same
// spread points into a reused buffer.
void RatioTapHitTest(benchmark::State& state) {
    const auto count = static_cast<std::int32_t>(state.range(0));
    const std::vector<puzzle::testing::ItemSpec> items = GridItems(count);
    auto level = puzzle::testing::MakeLevel(items);
    const auto& layout = *level->GetComponent<LevelLayout>();
    struct Flat {
        engine::Rect rect;
        std::int32_t id;
    };
    std::vector<Flat> flat;
    for (const auto& item : items) flat.push_back({item.rect, item.id});
    std::vector<engine::Vector2> points;
    for (std::int32_t i = 0; i < 64; ++i)
        points.push_back(
            {static_cast<float>(i % 16) * 0.97f + 0.1f, static_cast<float>(i / 16) * 0.61f + 0.2f});
    std::vector<std::int32_t> hits;
    std::vector<std::int32_t> check;
    for (const auto point : points) {
        layout.CollectHitItems(point, hits);
        check.clear();
        for (const Flat& f : flat)
            if (f.rect.Contains(point)) check.push_back(f.id);
        if (hits != check) state.SkipWithError("the loop finds other items than the hit test");
    }
    std::size_t next = 0;
    std::size_t nextFlat = 0;
    bench::RunRatio(
        state, "tap hit test, " + std::to_string(count) + " items, to a flat loop", 1.3,
        [&] {
            layout.CollectHitItems(points[next], hits);
            benchmark::DoNotOptimize(hits.data());
            next = (next + 1) % points.size();
        },
        [&] {
            const engine::Vector2 point = points[nextFlat];
            check.clear();
            for (const Flat& f : flat)
                if (f.rect.Contains(point)) check.push_back(f.id);
            benchmark::DoNotOptimize(check.data());
            nextFlat = (nextFlat + 1) % points.size();
        },
        {.batch = 16});
}
BENCHMARK(RatioTapHitTest)->Arg(200)->Arg(2000);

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
