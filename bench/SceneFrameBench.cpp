// Frames of the game's scenes as a player holds them. Each scene's steady frame (the puzzle in play, the
// stand-ins of the home and the friend's town) is counted in heap allocations, which should be none: a steady
// frame changes a text only when what it shows changes. And on a puzzle of 200 and of 2,000 items, the frame
// a tap lands in (the event system's raycast, the level's hit test, the game's answer) against the level's
// hit test of the same point alone.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "RatioBench.h"
#include "SceneGame.h"
#include "app/device/Device.h"
#include "app/stack/GlobalCanvas.h"
#include "app/stack/UITemplates.h"
#include "app/text/TextManager.h"
#include "engine/core/Engine.h"
#include "engine/core/ManualClock.h"
#include "engine/core/TimeZone.h"
#include "engine/input/InputDevice.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Random.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/platform/Screen.h"
#include "engine/ui/EventSystem.h"
#include "engine/world/Camera.h"
#include "engine/world/Sprite.h"
#include "engine/world/SpriteRenderer.h"
#include "masterdata/MasterData.h"
#include "masterdata/TutorialMaster.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"
#include "playerdata/app/SceneTransitionManager.h"
#include "playerdata/app/TransitionParameter.h"
#include "playerdata/testing/GameSetUp.h"
#include "playerdata/tutorial/TutorialSave.h"
#include "puzzle/LevelLayout.h"
#include "puzzle/PuzzleModel.h"
#include "puzzle/PuzzleRegistration.h"
#include "puzzle/PuzzleServices.h"
#include "puzzle/StageBackground.h"
#include "puzzle/StagePrefab.h"
#include "puzzle/scene/PuzzlePresenter.h"
#include "puzzle/scene/PuzzleView.h"
#include "puzzle/testing/FixtureTables.h"
#include "puzzle/testing/LevelBuilder.h"

namespace {

// Items of a square unit's hit rectangle on a grid whose neighbours overlap by a fifth, the way a
// crowded level stacks its objects.
std::vector<puzzle::testing::ItemSpec> GridItems(std::int32_t count) {
    const std::int32_t columns = count <= 200 ? 20 : 50;
    const float step = count <= 200 ? 0.8f : 0.32f;
    const float size = step * 1.25f;
    std::vector<puzzle::testing::ItemSpec> items;
    for (std::int32_t i = 0; i < count; ++i)
        items.push_back({i + 1,
                         engine::Rect(static_cast<float>(i % columns) * step - 8,
                                      static_cast<float>(i / columns) * step - 4, size, size),
                         i});
    return items;
}

// The stage's templates: the grid level on a background the size of the screen.
struct GridBundles final : puzzle::IPuzzleBundles {
    std::int32_t items = 200;
    std::function<void()> Retain(const AssetBundleInfo&) override { return nullptr; }
    std::shared_ptr<const StagePrefab> LoadTemplate(const std::string&, const std::string& name) override {
        if (name.starts_with("Level")) {
            const std::int32_t count = items;
            return StagePrefab::Create(name,
                                       [count] { return puzzle::testing::MakeLevel(GridItems(count)); });
        }
        return StagePrefab::Create(name, [] {
            auto root = std::make_unique<engine::GameObject>("background");
            auto& renderer = root->AddComponent<engine::SpriteRenderer>();
            renderer.SetSprite(engine::Sprite::Make("bg", 1920, 1080));
            root->AddComponent<StageBackground>().SetRenderer(&renderer);
            return root;
        });
    }
};

// A stage's count of items to find, whatever the items of its level.
constexpr std::int32_t kTargets = 20;

// A puzzle in play on the grid level: the scene with its view, HUD and effects, the clock running and
// far from its end.
class PlayingPuzzle {
public:
    explicit PlayingPuzzle(std::int32_t items) {
        _bundles.items = items;
        puzzle::PuzzleServices::Bundles.Set(_bundles);
        puzzle::testing::FixtureTables::Install();
        auto& master = Tarka::Setting::MasterData::Instance().Master();
        Tarka::Setting::Datatable<PuzzleItemMaster>::RowList rows;
        for (std::int32_t id = 1; id <= items; ++id)
            rows.push_back(std::make_shared<const PuzzleItemMaster>(id, 0, 0));
        master.PuzzleItem =
            std::make_shared<const Tarka::Setting::Datatable<PuzzleItemMaster>>(std::move(rows));
        // A tutorial of one step, gone through.
        master.Tutorial = std::make_shared<const Tarka::Setting::Datatable<TutorialMaster>>(
            Tarka::Setting::Datatable<TutorialMaster>::RowList{
                std::make_shared<const TutorialMaster>(TutorialMaster(1, 0, 0, 0, 0))});
        UserSave& user = *UserManager::Instance().User;
        user.Initialize();
        user.Tutorial->Init();
        user.Tutorial->Next();
        engine::Random::InitState(7);
        SceneGame::Frames(1);
        TransitionParameter::Instance().StageData = {.Id = 301,
                                                     .LevelId = 1,
                                                     .BackGroundId = 1,
                                                     .PuzzleTargetCount = kTargets,
                                                     .PuzzleLimitTime = 2'000'000,  // never ends in a run
                                                     .ModeType = PuzzleModeType::Word};
        if (!engine::Engine::Instance().GetScenes().LoadScene(PuzzlePresenter::SceneName))
            throw std::runtime_error("the puzzle scene did not load");
        if (!SceneGame::FramesUntil(
                [] { return Model() && Model()->State() == PuzzleGameState::Playing; }, 1200))
            throw std::runtime_error("the puzzle did not start");
        // The opening's effects run out.
        SceneGame::Frames(240);
    }
    ~PlayingPuzzle() { puzzle::PuzzleServices::Bundles.Reset(); }

    static PuzzlePresenter* Presenter() {
        for (std::size_t i = 0; i < engine::Engine::Instance().GetScenes().ActiveScene().RootCount(); ++i) {
            auto& root = engine::Engine::Instance().GetScenes().ActiveScene().GetRoot(i);
            if (auto* presenter = root.GetComponent<PuzzlePresenter>()) return presenter;
        }
        return nullptr;
    }
    static PuzzleModel* Model() {
        PuzzlePresenter* presenter = Presenter();
        return presenter ? presenter->Model() : nullptr;
    }
    static PuzzleView& View() { return *Presenter()->View(); }
    static const LevelLayout& Layout() { return *View().Level(); }
    // The screen point of a world point through the stage's camera.
    static engine::Vector2 ScreenOf(engine::Vector2 world) {
        const engine::Vector3 screen =
            View().GetParts().mainCamera->WorldToScreenPoint({world.x, world.y, 0});
        return {screen.x, screen.y};
    }

private:
    GridBundles _bundles;
};

// Heap allocations of one steady frame, as a row of the table: goal 0.
void ReportAllocations(benchmark::State& state, const std::string& what, const std::function<void()>& frame) {
    int64_t allocations = 0;
    for (auto _ : state) {
        const int64_t before = bench::Allocations();
        frame();
        allocations += bench::Allocations() - before;
    }
    state.counters["allocations"] =
        static_cast<double>(allocations) / static_cast<double>(state.iterations());
    state.counters["allocation_goal"] = 0;
    state.SetLabel(what);
}

void AllocationsSteadyPuzzleFrame(benchmark::State& state) {
    SceneGame game;
    PlayingPuzzle puzzle(static_cast<std::int32_t>(state.range(0)));
    ReportAllocations(state, "steady frame of the puzzle, " + std::to_string(state.range(0)) + " items",
                      [] { engine::Engine::Instance().Frame(); });
}
BENCHMARK(AllocationsSteadyPuzzleFrame)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The scenes that stand in for the home and the friend's town until theirs are built, once loaded.
void AllocationsSteadyStandInFrame(benchmark::State& state) {
    SceneGame game;
    const SceneType type = state.range(0) == 0 ? SceneType::Home : SceneType::Friend;
    const std::string name = SceneTransitionManager::GetSceneName(type);
    if (!engine::Engine::Instance().GetScenes().LoadScene(name))
        state.SkipWithError("the scene did not load");
    SceneGame::Frames(120);
    ReportAllocations(state, "steady frame of the " + name + " scene",
                      [] { engine::Engine::Instance().Frame(); });
}
BENCHMARK(AllocationsSteadyStandInFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A press on the grid, then the timed frame where the release lands: the raycast, the level's hit test
// and the game's answer (the place holds an item that is no subject: a missed tap, its burst and its
// sound). The yardstick is the level's hit test of the same point.
void RatioTapFrame(benchmark::State& state) {
    SceneGame game;
    const auto items = static_cast<std::int32_t>(state.range(0));
    PlayingPuzzle puzzle(items);
    const engine::Vector2 world(-7.6f, -3.6f);
    const engine::Vector2 screen = PlayingPuzzle::ScreenOf(world);
    const LevelLayout& layout = PlayingPuzzle::Layout();
    std::vector<std::int32_t> hits;
    layout.CollectHitItems(world, hits);
    if (hits.empty()) state.SkipWithError("the tap finds no item");
    // The goal is set where the hit test is most of the frame; at 200 items the frame's own fixed cost
    // outweighs it, and the row is printed without one.
    bench::RunRatio(
        state, "tap frame on a puzzle of " + std::to_string(items) + " items, to its hit test",
        items >= 2000 ? 2.0 : 0.0,
        [&] {
            engine::InputDevice::TouchUp(0, screen);
            engine::Engine::Instance().Frame();
        },
        [&] {
            layout.CollectHitItems(world, hits);
            benchmark::DoNotOptimize(hits.data());
        },
        {.beforeProject = [&] {
            engine::InputDevice::TouchDown(0, screen);
            engine::Engine::Instance().Frame();
        }});
    if (PlayingPuzzle::View().LastTouchData().HitItems != hits)
        state.SkipWithError("the tap did not reach the level");
}
BENCHMARK(RatioTapFrame)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
