// The town map model's per-input work on a town of 500 placed decos (2 x 2 each, a 25 x 20 block of them
// in a 60 x 60 area): a pointer-up while a deco moves (clamp, then a free-footprint check against every
// placed deco), a pointer-up on open ground (a walk of every footprint that finds nothing) and a fix on a
// taken footprint (the check the fix button runs, refused, so the layout stays as it was).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "ScratchGame.h"
#include "masterdata/Datatable.h"
#include "masterdata/DecoMaster.h"
#include "masterdata/MasterData.h"
#include "town/map/MapModel.h"

namespace {

constexpr std::int32_t kDecos = 500;
constexpr std::int32_t kPerRow = 25;

// The game composed on a scratch folder with the deco rows, for as long as one benchmark runs; the
// tables before it come back after.
class DecoRows {
public:
    DecoRows() : _saved(Tarka::Setting::MasterData::Instance().Master().Deco) {
        Tarka::Setting::Datatable<DecoMaster>::RowList rows{
            std::make_shared<const DecoMaster>(1, 0, 2, 2, 0)};
        Tarka::Setting::MasterData::Instance().Master().Deco =
            std::make_shared<const Tarka::Setting::Datatable<DecoMaster>>(std::move(rows));
    }
    ~DecoRows() { Tarka::Setting::MasterData::Instance().Master().Deco = _saved; }
    DecoRows(const DecoRows&) = delete;
    DecoRows& operator=(const DecoRows&) = delete;

private:
    ScratchGame _game;
    std::shared_ptr<const Tarka::Setting::Datatable<DecoMaster>> _saved;
};

// Edit mode open over the town, one deco owned beyond those placed.
void OpenTown(MapModel& model) {
    MapEditData layout;
    for (std::int32_t i = 0; i < kDecos; ++i)
        layout.placedDecoList.emplace_back(1, TileCoordinate{2 * (i % kPerRow), 2 * (i / kPerRow)}, false);
    model.SetMapArea(MapAreaData(1, TileBounds{{0, 0}, 60, 60}));
    model.InitMap(layout);
    model.IsActive = true;
    model.UpdateAllDeco({{1, kDecos + 1}});
}

void BM_PointerUpWhileMoving(benchmark::State& state) {
    DecoRows rows;
    MapModel model;
    OpenTown(model);
    model.PointerUpMap({48, 38});  // picks up the last deco placed
    std::int32_t x = 0;
    for (auto _ : state) {
        model.PointerUpMap({x, 50});  // open ground, so every placed deco is tested
        x = (x + 7) % 58;
    }
    benchmark::DoNotOptimize(model.MovingDecoData());
}
BENCHMARK(BM_PointerUpWhileMoving);

void BM_PointerUpOnOpenGround(benchmark::State& state) {
    DecoRows rows;
    MapModel model;
    OpenTown(model);
    std::int32_t x = 0;
    for (auto _ : state) {
        model.PointerUpMap({x, 45});
        x = (x + 7) % 60;
    }
    benchmark::DoNotOptimize(model.Mode());
}
BENCHMARK(BM_PointerUpOnOpenGround);

void BM_FixOnATakenFootprint(benchmark::State& state) {
    DecoRows rows;
    MapModel model;
    OpenTown(model);
    model.BeginPlaceDeco(1);
    model.PointerUpMap({47, 37});  // across the last four decos placed
    for (auto _ : state) model.PlaceDeco();
    if (model.EditingData().GetPlacedDecoCount() != kDecos) state.SkipWithError("the fix was taken");
}
BENCHMARK(BM_FixOnATakenFootprint);

}  // namespace
