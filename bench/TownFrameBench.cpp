// Frames of the home town as its scene is built: 500 placed decos, 50 production buildings and 10 walking
// residents made from the stand-in server's bundles. A steady frame is timed against a plain loop doing the
// frame's per-object work over the same data (the residents' steps toward their targets and the placement
// of their objects; decos and buildings have none), with the heap allocations of the steady frame counted.
// A drag and a pinch over the town are timed against the same gestures with the town's objects switched
// off, which leaves the camera alone.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "RatioBench.h"
#include "ScratchGame.h"
#include "assets/AssetBundleCache.h"
#include "assets/IconManager.h"
#include "bundler/Bundler.h"
#include "devserver/DemoDelivery.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/BundleFile.h"
#include "engine/core/Engine.h"
#include "engine/core/ManualClock.h"
#include "engine/input/InputDevice.h"
#include "engine/platform/Screen.h"
#include "engine/ui/EventSystem.h"
#include "masterdata/Datatable.h"
#include "masterdata/DecoMaster.h"
#include "masterdata/DecoProductionEffectMaster.h"
#include "masterdata/DecoProductionMaster.h"
#include "masterdata/ItemMaster.h"
#include "masterdata/MasterData.h"
#include "store/ItemType.h"
#include "town/TownRegistration.h"
#include "town/map/TownScene.h"

namespace {

constexpr std::int32_t kDecos = 500;
constexpr std::int32_t kProductions = 50;
constexpr std::int32_t kResidents = 10;

template <class Row>
std::shared_ptr<const Tarka::Setting::Datatable<Row>> Table(std::vector<Row> rows) {
    typename Tarka::Setting::Datatable<Row>::RowList list;
    for (Row& row : rows) list.push_back(std::make_shared<const Row>(std::move(row)));
    return std::make_shared<const Tarka::Setting::Datatable<Row>>(std::move(list));
}

// The engine emptied before a benchmark builds its town and after it ends: the benchmark library calls a
// benchmark several times, and a town left from an earlier call would walk its residents in every frame
// of the next.
class EmptyEngine {
public:
    EmptyEngine() { engine::Engine::Instance().Reset(); }
    ~EmptyEngine() { engine::Engine::Instance().Reset(); }
    EmptyEngine(const EmptyEngine&) = delete;
    EmptyEngine& operator=(const EmptyEngine&) = delete;
};

// The game composed on a scratch folder with the home town built in the running scene, for as long as one
// benchmark runs.
class HomeTown {
public:
    HomeTown() {
        engine::Engine& engine = engine::Engine::Instance();
        engine.GetTime().SetClock(std::make_shared<engine::ManualClock>());
        engine::Screen::SetSize(1920, 1080);
        engine.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
        // The kept icons, as the title's managers carry them: the production popups show their product.
        engine.CreateObject("Icons").AddComponent<IconManager>();
        auto& master = Tarka::Setting::MasterData::Instance().Master();
        master.Deco = Table<DecoMaster>({DecoMaster(1, 0, 1, 1, 0)});
        std::vector<DecoProductionMaster> productions;
        for (std::int32_t i = 0; i < kProductions; ++i)
            productions.emplace_back(i + 1, 1, -1000 + 40 * i, 1200 + 10 * (i % 5));
        master.DecoProduction = Table(std::move(productions));
        // Every building makes one material an hour, so each keeps its timer and popup.
        master.DecoProductionEffect = Table<DecoProductionEffectMaster>({{1, 1, 1, 3600, 1, 1}});
        master.Item = Table<ItemMaster>({ItemMaster(1, static_cast<std::int32_t>(ItemType::Material), 1)});
        for (const bundler::BuiltBundle& built : bundler::BuildFolder(devserver::DemoBundleSource())) {
            if (built.name != "base_material" && built.name.rfind("map_character_", 0) != 0) continue;
            Nimbel::AssetBundleCache::Instance().Add(
                built.name,
                engine::bundle::AssetBundle::FromContents(engine::bundle::BundleFile::Decode(built.bytes)));
        }

        town = TownScene::Build(TownSceneData::Home(), {});
        engine.Frame();
        MapEditData layout;
        // A 25 x 20 block of one-tile decos inside the home town's area.
        for (std::int32_t i = 0; i < kDecos; ++i)
            layout.placedDecoList.emplace_back(1, TileCoordinate{-12 + i % 25, -10 + i / 25}, false);
        town.presenter->Load(layout);
        for (std::int32_t i = 0; i < kProductions; ++i)
            town.building->AddProduction(ProductionDecoData(i + 1, 0));
        // The one bundled resident, ten times: the walk keys residents by id, so each copy takes its own.
        for (std::int32_t i = 0; i < kResidents; ++i) town.characterGround->AddCharacter(1);
        for (std::int32_t i = 0; i < kResidents; ++i) {
            MapCharacter& resident = *town.characterGround->Characters()[static_cast<std::size_t>(i)];
            resident.CharacterId = i + 1;
        }
        town.characterGround->StartNavigation(0);
        for (int i = 0; i < 10; ++i) engine.Frame();
    }
    HomeTown(const HomeTown&) = delete;
    HomeTown& operator=(const HomeTown&) = delete;

    bool Complete() const {
        return town.view->DecoList().size() == static_cast<std::size_t>(kDecos) &&
               town.building->Productions().size() == static_cast<std::size_t>(kProductions) &&
               town.characterGround->Navigation()->MovingCharacters().size() ==
                   static_cast<std::size_t>(kResidents);
    }

    // Declared first, so the engine is emptied after the game has stopped.
    EmptyEngine empty;
    ScratchGame game{playerdata_testing::GameOptions{.folders = TownRegistration::Folders}};
    TownScene::Built town;
};

// What a steady frame does for each resident, written plainly: a step toward its target and its
// object's new place.
struct PlainWalker {
    engine::Vector3 position;
    engine::Vector3 target;
    float speed = 0.5f;
};

void RatioTownSteadyFrame(benchmark::State& state) {
    HomeTown home;
    if (!home.Complete()) {
        state.SkipWithError("the town did not fill");
        return;
    }
    engine::Engine& engine = engine::Engine::Instance();
    std::vector<PlainWalker> walkers;
    std::vector<engine::Transform*> objects;
    for (const auto& walking : home.town.characterGround->Navigation()->MovingCharacters()) {
        walkers.push_back({walking->CurrentPosition(), walking->TargetPosition(), 0.5f});
    }
    for (const auto& resident : home.town.characterGround->Characters())
        objects.push_back(&resident->GetGameObject().GetTransform());
    const float delta = 1.0f / 60.0f;
    const auto plainFrame = [&] {
        for (std::size_t i = 0; i < walkers.size(); ++i) {
            PlainWalker& walker = walkers[i];
            const float dx = walker.target.x - walker.position.x;
            const float dy = walker.target.y - walker.position.y;
            const float length = std::sqrt(dx * dx + dy * dy);
            if (length > 0) {
                walker.position.x += dx / length * walker.speed * delta;
                walker.position.y += dy / length * walker.speed * delta;
            }
            objects[i]->SetPosition(walker.position);
            if (dx * dx + dy * dy < 0.1f) std::swap(walker.position, walker.target);
        }
        benchmark::DoNotOptimize(walkers.data());
    };
    int64_t allocations = 0;
    int64_t frames = 0;
    // Counted around each frame alone: the rounds' own bookkeeping takes from the heap now and then.
    bench::RunRatio(state, "steady town frame, 500 decos, 50 productions, 10 residents", 2.0,
                    [&] {
                        const int64_t before = bench::Allocations();
                        engine.Frame();
                        allocations += bench::Allocations() - before;
                        ++frames;
                    },
                    plainFrame, {.batch = 20});
    state.counters["allocs_per_frame"] =
        frames > 0 ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
}
BENCHMARK(RatioTownSteadyFrame)->Unit(benchmark::kMicrosecond);

// The heap allocations of one steady frame of that town, as a row of the table: goal 0.
void AllocationsSteadyTownFrame(benchmark::State& state) {
    HomeTown home;
    if (!home.Complete()) {
        state.SkipWithError("the town did not fill");
        return;
    }
    engine::Engine& engine = engine::Engine::Instance();
    int64_t allocations = 0;
    for (auto _ : state) {
        const int64_t before = bench::Allocations();
        engine.Frame();
        allocations += bench::Allocations() - before;
    }
    state.counters["allocations"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["allocation_goal"] = 0;
    state.SetLabel("steady frame of the town, 500 decos, 50 productions, 10 residents");
}
BENCHMARK(AllocationsSteadyTownFrame)->Unit(benchmark::kMicrosecond);

// A gesture's frames over the town, against the same frames with the town's objects switched off.
template <class Step>
void GestureRatio(benchmark::State& state, const std::string& what, Step step) {
    HomeTown home;
    if (!home.Complete()) {
        state.SkipWithError("the town did not fill");
        return;
    }
    engine::Engine& engine = engine::Engine::Instance();
    engine::GameObject& map = home.town.view->GetGameObject();
    step(true);
    bool forth = true;
    bench::RunRatio(
        state, what, 2.0,
        [&] {
            step(forth);
            forth = !forth;
        },
        [&] {
            step(forth);
            forth = !forth;
        },
        {.batch = 20,
         .beforeProject =
             [&] {
                 map.SetActive(true);
                 engine.Frame();
             },
         .beforeYardstick =
             [&] {
                 map.SetActive(false);
                 engine.Frame();
             }});
    map.SetActive(true);
}

void RatioTownDragFrame(benchmark::State& state) {
    bool started = false;
    GestureRatio(state, "drag frame over the town, against the camera alone", [&started](bool right) {
        engine::Engine& engine = engine::Engine::Instance();
        if (!started) {
            engine::InputDevice::TouchDown(0, {960, 540});
            engine.Frame();
            started = true;
        }
        engine::InputDevice::TouchMove(0, {right ? 1020.0f : 1000.0f, 540});
        engine.Frame();
    });
}
BENCHMARK(RatioTownDragFrame)->Unit(benchmark::kMicrosecond);

void RatioTownPinchFrame(benchmark::State& state) {
    bool started = false;
    GestureRatio(state, "pinch frame over the town, against the camera alone", [&started](bool spread) {
        engine::Engine& engine = engine::Engine::Instance();
        if (!started) {
            engine::InputDevice::TouchDown(0, {860, 540});
            engine::InputDevice::TouchDown(1, {1060, 540});
            engine.Frame();
            started = true;
        }
        engine::InputDevice::TouchMove(0, {spread ? 820.0f : 840.0f, 540});
        engine::InputDevice::TouchMove(1, {spread ? 1100.0f : 1080.0f, 540});
        engine.Frame();
    });
}
BENCHMARK(RatioTownPinchFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
