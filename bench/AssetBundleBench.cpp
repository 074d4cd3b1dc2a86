// The saved bundle state under what a server or a tampered save can make of it: the bundle list of a
// login taken again (every entry replaced and moved to the end) against the same list taken into an
// empty state, and a puzzle start whose saved bundles depend on one another 100,000 deep.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "RatioBench.h"
#include "ScratchGame.h"
#include "engine/platform/Log.h"
#include "playerdata/UserManager.h"
#include "playerdata/assets/AssetBundleName.h"
#include "playerdata/assets/AssetBundleSave.h"
#include "puzzle/PuzzleAssetBundle.h"
#include "puzzle/PuzzleRegistration.h"

namespace {

std::string Version(int64_t i) {
    const std::string digits = std::to_string(i);
    return std::string(32 - digits.size(), '0') + digits;
}

// A login's bundle list of `count` bundles.
Tarka::Definition::Asset List(int64_t count) {
    Tarka::Definition::Asset asset;
    asset.values.emplace();
    asset.values->reserve(static_cast<std::size_t>(count));
    for (int64_t i = 0; i < count; ++i)
        asset.values->push_back("icon_group_" + std::to_string(i) + "-" + Version(i) + "-1");
    asset.updated_at = 1700000000;
    return asset;
}

void RatioBundleListTakenAgain(benchmark::State& state) {
    const int64_t count = state.range(0);
    const Tarka::Definition::Asset list = List(count);
    AssetBundleSave listed;
    listed.UpdateManifestFromApiResponse(list);
    AssetBundleSave again;
    AssetBundleSave fresh;
    bench::RunRatio(
        state, "bundle list of a login, " + std::to_string(count) + " bundles: listed again vs first", 2.0,
        [&] { benchmark::DoNotOptimize(again.UpdateManifestFromApiResponse(list)); },
        [&] { benchmark::DoNotOptimize(fresh.UpdateManifestFromApiResponse(list)); },
        {.beforeProject = [&] { again = listed; }, .beforeYardstick = [&] { fresh = AssetBundleSave(); }});
}
BENCHMARK(RatioBundleListTakenAgain)->Arg(10000)->Arg(40000)->Unit(benchmark::kMillisecond);

// A saved state whose background bundle of spot 1 starts a chain of `depth` bundles, each depending on
// the next; none of them is in the device cache, so the start holds none and builds no template.
void BM_PuzzleStartOverADeepDependencyChain(benchmark::State& state) {
    const int64_t depth = state.range(0);
    ScratchGame game({.folders = PuzzleRegistration::Folders});
    engine::Log::SetEchoToStandardError(false);
    {
        AssetBundleSave chain;
        auto name = [](int64_t i) { return "spot_puzzleitems_" + std::to_string(i); };
        const std::string background = Nimbel::AssetBundleName::GetPuzzleBackground(1);
        chain.AddDownloadedAssetBundle(AssetBundleManifestInfo(background + "-" + Version(0) + "-1"),
                                       AssetBundleInfo(background, Version(0), 1, {name(0)}));
        for (int64_t i = 0; i < depth; ++i) {
            chain.AddDownloadedAssetBundle(AssetBundleManifestInfo(name(i) + "-" + Version(i) + "-1"),
                                           AssetBundleInfo(name(i), Version(i), 1, {name(i + 1)}));
        }
        if (!chain.Save()) {
            state.SkipWithError("the saved bundle state could not be written");
            return;
        }
    }
    // Read back from "ab.pbs" as at the next start of the program.
    UserManager::ResetInstance();
    std::size_t listed = 0;
    for (auto _ : state) {
        listed = UserManager::Instance().AssetBundle->DownloadedAssets().size();
        PuzzleAssetBundle start;
        start.LoadAssetBundle(1, 1, false);
        benchmark::DoNotOptimize(start.LevelPrefab());
        start.Dispose();
    }
    state.counters["saved_bundles"] = static_cast<double>(listed);
    engine::Log::SetEchoToStandardError(true);
}
BENCHMARK(BM_PuzzleStartOverADeepDependencyChain)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
