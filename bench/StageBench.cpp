// Entering a stage whose background bundle is 10 MB: the scene change from the town to the puzzle in play,
// frame by frame, its longest frame against the 16.7 ms of a frame at 60 Hz; and the load of that bundle
// from the device cache against reading the same file, its checksum and libpng decoding its picture.
#include <benchmark/benchmark.h>

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "RatioBench.h"
#include "RawStore.h"
#include "SceneGame.h"
#include "assets/AssetBundleCache.h"
#include "bundler/Bundler.h"
#include "engine/bundle/BundleCache.h"
#include "engine/bundle/PngImage.h"
#include "engine/core/Engine.h"
#include "engine/platform/Random.h"
#include "engine/platform/Resources.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/testing/TestBundles.h"
#include "masterdata/MasterData.h"
#include "masterdata/TutorialMaster.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"
#include "playerdata/app/SceneTransitionManager.h"
#include "playerdata/assets/AssetBundleSave.h"
#include "playerdata/tutorial/TutorialSave.h"
#include "puzzle/PuzzleModel.h"
#include "puzzle/scene/PuzzlePresenter.h"
#include "puzzle/testing/FixtureTables.h"

namespace {

using engine::testing::TestBundle;

constexpr double FrameBudgetNs = 1e9 / 60.0;

// A picture of noise, which PNG cannot squeeze: 2048 x 1280 pixels make a file of about 10 MB.
std::vector<std::uint8_t> NoisePng() {
    engine::bundle::PngImage image;
    image.width = 2048;
    image.height = 1280;
    image.rgba.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
    std::uint64_t state = 0x9E3779B97F4A7C15ull;
    for (std::uint8_t& byte : image.rgba) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        byte = static_cast<std::uint8_t>(state);
    }
    return engine::bundle::PngImage::Encode(image);
}

// Background 1's bundles as a download leaves them: its 10 MB picture with the shipped background
// template, the shipped level 1 and the bundle of item pictures that level depends on.
std::vector<bundler::BuiltBundle> StageBundles() {
    const auto shipped = [](const std::string& name) {
        return engine::Resources::LoadText("Tutorial/" + name).value_or("");
    };
    engine::bundle::BundleContents background;
    background.name = "spot_background_1";
    background.sprites.push_back({"bg_1", {0.5f, 0.5f}, 100, NoisePng()});
    background.templates.push_back({"1", nlohmann::ordered_json::parse(shipped("1"))});
    TestBundle items("spot_puzzleitems_0");
    for (int id = 1; id <= 14; ++id) items.Sprite("item_" + std::to_string(id), 64, 64);
    TestBundle level("spot_levellayout_1");
    level.Template("Level1-1", shipped("Level1-1"));
    return {bundler::FromContents(background), bundler::FromContents(items.Contents()),
            bundler::FromContents(level.Contents(), {"spot_puzzleitems_0"})};
}

void Download(const std::vector<bundler::BuiltBundle>& bundles) {
    AssetBundleSave& state = *UserManager::Instance().AssetBundle;
    Tarka::Definition::Asset asset;
    asset.values.emplace();
    for (const auto& bundle : bundles) asset.values->push_back(bundle.ListFileName());
    asset.updated_at = 1;
    if (!state.UpdateManifestFromApiResponse(asset)) throw std::runtime_error("the bundle list was refused");
    for (const auto& bundle : bundles) {
        if (engine::bundle::BundleCache::Store({bundle.name, bundle.hash}, bundle.crc, bundle.bytes) !=
            engine::bundle::BundleResult::Success)
            throw std::runtime_error("a bundle was not stored");
        state.AddDownloadedAssetBundle(
            *state.NewManifests().get(bundle.name),
            AssetBundleInfo(bundle.name, bundle.hash.ToString(), bundle.crc, bundle.dependency));
    }
}

PuzzleModel* Model() {
    engine::Scene& scene = engine::Engine::Instance().GetScenes().ActiveScene();
    for (std::size_t i = 0; i < scene.RootCount(); ++i)
        if (auto* presenter = scene.GetRoot(i).GetComponent<PuzzlePresenter>()) return presenter->Model();
    return nullptr;
}

double Nanoseconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

// One frame of the engine: the main thread's own time in it (the client's work, without the waits on the
// disk's flushes nor the time the shared machine gives to others) and its wall time, in nanoseconds.
struct FrameTime {
    double work = 0;
    double wall = 0;
};
FrameTime TimedFrame() {
    const double work = Nanoseconds(CLOCK_THREAD_CPUTIME_ID);
    const double wall = Nanoseconds(CLOCK_MONOTONIC);
    engine::Engine::Instance().Frame();
    return {Nanoseconds(CLOCK_THREAD_CPUTIME_ID) - work, Nanoseconds(CLOCK_MONOTONIC) - wall};
}

// From the town, a change to the stage until its game plays and the overlay is gone; each round starts
// with none of the stage's bundles in memory. The row's figure is the median over the rounds of each
// round's longest frame of the main thread's work; the frames run back to back on a manual clock.
void RatioStageEntryFrame(benchmark::State& state) {
    SceneGame game;
    puzzle::testing::FixtureTables::Install();
    UserSave& user = *UserManager::Instance().User;
    user.Initialize();
    Tarka::Setting::MasterData::Instance().Master().Tutorial =
        std::make_shared<const Tarka::Setting::Datatable<TutorialMaster>>(
            Tarka::Setting::Datatable<TutorialMaster>::RowList{
                std::make_shared<const TutorialMaster>(TutorialMaster(1, 0, 0, 0, 0))});
    user.Tutorial->Init();
    user.Tutorial->Next();
    engine::Random::InitState(7);
    const std::vector<bundler::BuiltBundle> bundles = StageBundles();
    Download(bundles);
    SceneGame::Frames(1);
    SceneTransitionManager& change = SceneTransitionManager::Instance();
    Nimbel::AssetBundleCache& cache = Nimbel::AssetBundleCache::Instance();
    std::vector<double> longest;
    double worst = 0;
    double worstWall = 0;
    int frames = 0;
    for (auto _ : state) {
        if (!engine::Engine::Instance().GetScenes().LoadScene(
                SceneTransitionManager::GetSceneName(SceneType::Home))) {
            state.SkipWithError("the town did not load");
            break;
        }
        SceneGame::Frames(3);
        cache.RemoveUnusedAssetBundle();
        if (cache.Exist("spot_background_1")) {
            state.SkipWithError("the stage's bundle stayed in memory");
            break;
        }

        change.TransitionToPuzzle(301, PuzzleModeType::Word, 0);
        double round = 0;
        int count = 0;
        // Frames run far faster than the worker reads, so the wait is bounded in time, not in frames.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (std::chrono::steady_clock::now() < giveUp &&
               (change.IsTransitioning() || !Model() || Model()->State() != PuzzleGameState::Playing)) {
            const FrameTime frame = TimedFrame();
            round = std::max(round, frame.work);
            worstWall = std::max(worstWall, frame.wall);
            ++count;
        }
        if (!Model() || Model()->State() != PuzzleGameState::Playing) {
            state.SkipWithError("the stage did not start");
            break;
        }
        if (!cache.Exist("spot_background_1")) {
            state.SkipWithError("the stage's bundle did not load");
            break;
        }
        longest.push_back(round);
        worst = std::max(worst, round);
        frames = count;
    }
    state.counters["project_ns"] = bench::Median(longest);
    state.counters["yardstick_ns"] = FrameBudgetNs;
    state.counters["ratio"] = bench::Median(longest) / FrameBudgetNs;
    state.counters["goal"] = 1.0;
    state.counters["worst_frame_ns"] = worst;
    state.counters["worst_wall_frame_ns"] = worstWall;
    state.counters["frames"] = frames;
    state.counters["bundle_bytes"] = static_cast<double>(bundles[0].bytes.size());
    state.SetLabel("longest frame entering a stage with a " +
                   std::to_string((bundles[0].bytes.size() + (1 << 19)) >> 20) +
                   " MB bundle, to a frame at 60 Hz");
}
BENCHMARK(RatioStageEntryFrame)->Iterations(7)->Unit(benchmark::kMillisecond)->UseRealTime();

// The bundle's load from the device cache (read, checksum, decode of the file and of its picture, the
// template parsed) against one read of the same file, zlib's crc32 over it and libpng decoding its
// picture's bytes in place.
void RatioBundleLoad(benchmark::State& state) {
    engine::ScratchFolder folder;
    if (!engine::PersistentData::SetRoot(folder.Path())) state.SkipWithError("cannot root the data folder");
    const bundler::BuiltBundle bundle = StageBundles()[0];
    const engine::bundle::CachedBundle key{bundle.name, bundle.hash};
    if (engine::bundle::BundleCache::Store(key, bundle.crc, bundle.bytes) != engine::bundle::BundleResult::Success)
        state.SkipWithError("the bundle was not stored");
    const std::filesystem::path path = *engine::bundle::BundleCache::PathOf(key);
    // Where the picture's PNG sits in the file.
    const std::vector<std::uint8_t> png = NoisePng();
    const auto at = std::search(bundle.bytes.begin(), bundle.bytes.end(), png.begin(), png.end());
    if (at == bundle.bytes.end()) state.SkipWithError("the picture is not in the file");
    const auto offset = static_cast<std::size_t>(at - bundle.bytes.begin());
    bench::RunRatio(
        state, "load of a " + std::to_string((bundle.bytes.size() + (1 << 19)) >> 20) + " MB bundle", 1.1,
        [&] {
            engine::bundle::BundleLoad::Outcome outcome = engine::bundle::BundleCache::Load(key, bundle.crc);
            if (outcome.result != engine::bundle::BundleResult::Success) state.SkipWithError("the load failed");
            benchmark::DoNotOptimize(outcome.bundle);
        },
        [&] {
            const std::vector<std::uint8_t> bytes = bench::RawStore::ReadFile(path);
            if (crc32(crc32(0L, Z_NULL, 0), bytes.data(), static_cast<uInt>(bytes.size())) != bundle.crc)
                state.SkipWithError("another checksum");
            png_image image;
            std::memset(&image, 0, sizeof image);
            image.version = PNG_IMAGE_VERSION;
            png_image_begin_read_from_memory(&image, bytes.data() + offset, png.size());
            image.format = PNG_FORMAT_RGBA;
            std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(image));
            if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr))
                state.SkipWithError("libpng refused the picture");
            benchmark::DoNotOptimize(pixels.data());
        });
    engine::PersistentData::Reset();
    state.counters["bundle_bytes"] = static_cast<double>(bundle.bytes.size());
}
BENCHMARK(RatioBundleLoad)->Unit(benchmark::kMillisecond);

}  // namespace
