/*
 * Runs a scene presenter from wake to music on a canvas, tap camera and audio manager, with faked
 * icons and player state. MakeScene builds the scene object and wakes it, then Started runs frames
 * until the start is through. On the way the fake icon cache, the models and the presenter log
 * into one shared list, so comparing that list checks the services, the loads and the start calls
 * as a single sequence. Switches on the presenter, flags on the player and failOn on the icon
 * cache select the path a test takes.
 */
#include "app/screen/ScenePresenter.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/audio/AudioManager.h"
#include "app/testing/FakePlayerState.h"
#include "app/testing/GlobalCanvasFixture.h"
#include "app/toolkit/ScreenTap.h"
#include "engine/task/Awaitables.h"
#include "engine/ui/Canvas.h"
#include "engine/world/Camera.h"

namespace {

using Nimbel::UI::GlobalCanvas;

std::vector<std::string>* g_log = nullptr;
void Log(std::string line) {
    if (g_log) g_log->push_back(std::move(line));
}

// Each load takes a frame, so a load that was not awaited before the next shows as interleaved.
class FakeIconCache : public Nimbel::UI::IIconCache {
public:
    // Name of the load that throws once its frame has passed, after its load line and in place of
    // its loaded line.
    std::string failOn;

    // PrepareServices calls this after it has set up the canvas and the tap camera, so their state
    // is looked at here and put into the line. A setup step that came too late shows as a missing
    // part of the text.
    void Clear() override {
        engine::Camera* main = engine::Camera::Main();
        const bool canvasOnCamera =
            GlobalCanvas::Instance()->GetGameObject().GetComponent<engine::Canvas>()->WorldCamera() == main;
        const bool tapStacked = main && main->Stack().size() == 1 &&
                                main->Stack()[0].Get() == ScreenTap::Instance()->GetParts().camera.Get();
        Log(std::string("clear") + (canvasOnCamera ? ", canvas on the camera" : "") +
            (tapStacked ? ", tap camera stacked" : ""));
    }
    engine::Task<void> LoadIcon(std::string name) override { return Load(std::move(name)); }
    engine::Task<void> LoadDeco() override { return Load("deco"); }
    std::shared_ptr<const engine::Sprite> GetIcon(ItemType, int32_t) override { return nullptr; }

private:
    // Takes the name by value: the coroutine still needs it after the await, when a caller's
    // string could be gone.
    engine::Task<void> Load(std::string name) {
        Log("load " + name);
        co_await engine::NextFrame();
        if (name == failOn) throw std::runtime_error("bundle " + name + " is broken");
        Log("loaded " + name);
    }
};

class SceneModel : public BaseModel {
public:
    void Init() override { Log("init"); }
};
class TutorialSceneModel : public BaseModel {
public:
    void Init() override { Log("tutorial init"); }
};
class SceneView : public BaseView {};

class TestScenePresenter : public ScenePresenter<SceneModel, SceneView> {
public:
    // The first three are returned by the overrides below when StartScene asks; tutorialModel is
    // read even earlier, in OnAwake, so it must be set before the object wakes.
    bool loadExtraIcon = true;
    bool loadDeco = false;
    bool enableTap = true;
    bool tutorialModel = false;

protected:
    void OnAwake() override {
        Log("awake");
        // A scene's own OnAwake reads what the scene change left, like the tutorial flag.
        if (tutorialModel) ReplaceModel(std::make_shared<TutorialSceneModel>());
    }
    void SubscribeEvent() override { Log("subscribe"); }
    void OnStart() override {
        // OnStart runs before OnPlayBGM, so this shows the music that was playing before the
        // scene's own clip is applied.
        engine::AudioSource* music = Nimbel::AudioManager::Instance()->BgmSource(0);
        Log(std::string("start") + (music->Clip() ? ", music " + music->Clip()->name : ""));
    }
    bool LoadExtraIcon() const override { return loadExtraIcon; }
    bool LoadDeco() const override { return loadDeco; }
    bool EnableTapEffect() const override { return enableTap; }
};

class ScenePresenterTest : public Nimbel::UI::testing::GlobalCanvasFixture {
protected:
    void SetUp() override {
        GlobalCanvasFixture::SetUp();
        g_log = &_log;
        auto& engine = GetEngine();
        engine.DontDestroyOnLoad(*engine.Instantiate(Nimbel::UI::UITemplates::ScreenTap));
        engine::GameObject& managers = engine.CreateObject("Managers");
        Nimbel::AudioManager::AddTo(managers);
        engine.DontDestroyOnLoad(managers);
        // Tests change failOn and the player's flags after this and the presenter sees the change,
        // since the services hand out these same objects.
        Nimbel::UI::UIServices::Icons.Set(_icons);
        Nimbel::UI::UIServices::PlayerState.Set(_player);
        _sceneCamera = &engine.CreateObject("Main Camera").AddComponent<engine::Camera>();
        _sceneCamera->MakeMain();
        GlobalCanvas::UIStack().OverlayCamera();
    }
    void TearDown() override {
        g_log = nullptr;
        GlobalCanvasFixture::TearDown();
    }
    // The scene object as the scene's builder makes it, with the presenter's switches set before it wakes.
    TestScenePresenter& MakeScene(const std::function<void(TestScenePresenter&)>& configure = nullptr) {
        engine::GameObject& object = GetEngine().CreateObject("Scene");
        // An inactive object does not wake its components, so configure can run before OnAwake;
        // SetActive(true) then wakes the presenter with its view already in place.
        object.SetActive(false);
        object.AddComponent<SceneView>();
        auto& presenter = object.AddComponent<TestScenePresenter>();
        if (configure) configure(presenter);
        object.SetActive(true);
        return presenter;
    }
    bool Started(TestScenePresenter& presenter) {
        return RunUntil([&] { return presenter.IsStarted(); }, 60);
    }

    std::vector<std::string> _log;
    FakeIconCache _icons;
    Nimbel::UI::testing::FakePlayerState _player;
    engine::Camera* _sceneCamera = nullptr;
};

// The lines of loads awaited one after another: each name is loaded before the next begins, so
// "shop", "spot" gives load shop, loaded shop, load spot, loaded spot.
std::vector<std::string> Loads(std::initializer_list<const char*> names) {
    std::vector<std::string> lines;
    for (const char* name : names) {
        lines.push_back(std::string("load ") + name);
        lines.push_back(std::string("loaded ") + name);
    }
    return lines;
}

std::vector<std::string> Join(std::vector<std::vector<std::string>> parts) {
    std::vector<std::string> all;
    for (auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

TEST_F(ScenePresenterTest, TheStartPreparesTheSceneServicesThenStartsTheScreenThenPlaysTheMusic) {
    TestScenePresenter& presenter = MakeScene([](TestScenePresenter& p) { p.loadDeco = true; });
    // Set after the wake, yet in time: OnPlayBGM reads the clip only at the end of the start.
    presenter.SetBgmClip(engine::AudioClips::Register("bgm_home", 60));
    ASSERT_TRUE(Started(presenter));
    // The start line names no music, because the clip is applied after OnStart; the check of the
    // audio source below finds it.
    const std::vector<std::string> expected = Join({
        {"awake", "clear, canvas on the camera, tap camera stacked"},
        Loads({"icon_material", "icon_character", "icon_puzzle_item", "icon_player", "shop", "spot", "deco",
               "map_production"}),
        {"subscribe", "init", "start"},
    });
    EXPECT_EQ(_log, expected);
    EXPECT_EQ(Nimbel::AudioManager::Instance()->BgmSource(0)->Clip()->name, "bgm_home");
    EXPECT_TRUE(ScreenTap::Instance()->EnableTapEffect());
}

TEST_F(ScenePresenterTest, TheIconSwitchesAreIndependentAndNeedASaveAndAFinishedTutorial) {
    struct Case {
        const char* name;
        bool userExists;
        bool tutorialFinished;
        bool loadExtraIcon;
        bool loadDeco;
        std::vector<std::string> loads;
    };
    // In the last two cases both switches are on, but PrepareServices returns after Clear, so the
    // loads are empty while the clear line and the rest of the start still appear.
    const Case cases[] = {
        {"deco only", true, true, false, true, Loads({"deco", "map_production"})},
        {"neither", true, true, false, false, {}},
        {"no save", false, true, true, true, {}},
        {"during the tutorial", true, false, true, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        _log.clear();
        _player.userExists = c.userExists;
        _player.tutorialFinished = c.tutorialFinished;
        TestScenePresenter& presenter = MakeScene([&](TestScenePresenter& p) {
            p.loadExtraIcon = c.loadExtraIcon;
            p.loadDeco = c.loadDeco;
        });
        ASSERT_TRUE(Started(presenter));
        EXPECT_EQ(_log, Join({{"awake", "clear, canvas on the camera, tap camera stacked"},
                              c.loads,
                              {"subscribe", "init", "start"}}));
        GetEngine().Destroy(presenter.GetGameObject());
        RunFrames(1);
    }
}

TEST_F(ScenePresenterTest, ATutorialModelInstalledAtWakeIsTheOneStarted) {
    _player.tutorialFinished = false;
    TestScenePresenter& presenter = MakeScene([](TestScenePresenter& p) { p.tutorialModel = true; });
    ASSERT_TRUE(Started(presenter));
    EXPECT_TRUE(presenter.ModelReplaced());
    // Null because the installed model is not a SceneModel; the tutorial init line shows that it
    // was started all the same.
    EXPECT_EQ(presenter.Model(), nullptr);
    EXPECT_EQ(_log, (std::vector<std::string>{"awake", "clear, canvas on the camera, tap camera stacked",
                                              "subscribe", "tutorial init", "start"}));
}

TEST_F(ScenePresenterTest, ASceneWithoutMusicKeepsWhatPlaysAndThePuzzleSwitchesTheTapEffectOff) {
    Nimbel::AudioManager::Instance()->ChangeBgm(engine::AudioClips::Register("bgm_title", 60));
    TestScenePresenter& presenter = MakeScene([](TestScenePresenter& p) { p.enableTap = false; });
    ASSERT_TRUE(Started(presenter));
    // The title music already plays when OnStart runs, and with no clip of its own the scene's
    // OnPlayBGM returns without changing it.
    EXPECT_EQ(_log.back(), "start, music bgm_title");
    EXPECT_EQ(Nimbel::AudioManager::Instance()->BgmSource(0)->Clip()->name, "bgm_title");
    EXPECT_FALSE(ScreenTap::Instance()->EnableTapEffect());
}

TEST_F(ScenePresenterTest, AFailedLoadEndsTheStartThere) {
    ExpectExceptions();
    _icons.failOn = "icon_puzzle_item";
    TestScenePresenter& presenter = MakeScene();
    // The third of six loads fails, so twenty frames are far more than the start needs to get
    // there. The log ends with that load line, with no loaded, subscribe or init after it.
    RunFrames(20);
    EXPECT_FALSE(presenter.IsStarted());
    EXPECT_EQ(_log.back(), "load icon_puzzle_item");
    EXPECT_EQ(ReportedExceptions().size(), 1u);
}

}  // namespace
