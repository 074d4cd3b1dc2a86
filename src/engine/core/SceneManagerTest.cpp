/*
 * Drives scene loads through whole frames and checks them against a log of component hooks. The
 * fixture registers two scenes whose builders add witnesses, and each witness appends its object's
 * name and the hook to one shared log, so the order of events across scenes can be compared as a
 * single list. Loads are asked for between RunFrames calls, or from a Start hook in the entry
 * scene test, which pins down the frame in which a load takes effect.
 */
#include "engine/core/SceneManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/testing/EngineFixture.h"

namespace engine {
namespace {

// Notes its wake, first frame and destroy in a shared log under the object's name.
class Witness : public Component {
public:
    explicit Witness(std::vector<std::string>& log) : _log(log) {}
    bool awake = false;
    // Optional; lets a test act from inside the object's first frame.
    std::function<void()> onStart;

protected:
    void Awake() override {
        awake = true;
        _log.push_back(GetGameObject().Name() + ".Awake");
    }
    void Start() override {
        _log.push_back(GetGameObject().Name() + ".Start");
        if (onStart) onStart();
    }
    void OnDestroy() override { _log.push_back(GetGameObject().Name() + ".OnDestroy"); }

private:
    // Held by reference, so the log must outlive the objects that carry a witness.
    std::vector<std::string>& _log;
};

class SceneManagerTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Each scene holds one root named after it, with a child.
        for (const char* name : {"Title", "Home"}) {
            // The name is captured by value because the builder runs long after the loop variable
            // is gone; the literal it points to stays valid.
            Scenes().Register(name, [this, name](Scene& scene) {
                GameObject& root = GetEngine().CreateObject(std::string(name) + "Root");
                root.AddComponent<Witness>(log);
                GameObject& camera = root.CreateChild("Camera");
                // A Witness serves as the main camera, so a test can tell by its address which
                // scene set it.
                scene.SetMainCamera(camera.AddComponent<Witness>(log));
                // Nothing wakes while the builder runs.
                EXPECT_FALSE(root.GetComponent<Witness>()->awake);
                EXPECT_FALSE(scene.IsLoaded());
            });
        }
    }
    SceneManager& Scenes() { return GetEngine().GetScenes(); }
    std::vector<std::string> log;
};

TEST_F(SceneManagerTest, LoadKeepsOnlyKeptObjects) {
    auto& kept = GetEngine().CreateObject("Kept");
    auto& keptWitness = kept.AddComponent<Witness>(log);
    GetEngine().DontDestroyOnLoad(kept);
    // Added after the parent was kept, to show that a later child survives the load along with its
    // tree.
    GameObject& keptChild = kept.CreateChild("Child");
    auto& dropped = GetEngine().CreateObject("Dropped");
    dropped.AddComponent<Witness>(log);
    // The Refs and the token are taken before the load, since the plain reference `dropped`
    // dangles once its object is destroyed.
    Ref<GameObject> droppedRef = dropped;
    Ref<GameObject> keptChildRef = keptChild;
    CancellationToken droppedToken = dropped.DestroyCancellationToken();

    ASSERT_TRUE(Scenes().LoadScene("Title"));
    EXPECT_EQ(Scenes().ActiveSceneName(), "") << "a plain load waits for the end of the frame";
    RunFrames(1);
    EXPECT_EQ(Scenes().ActiveSceneName(), "Title");
    EXPECT_FALSE(droppedRef);
    EXPECT_TRUE(droppedToken.IsCancellationRequested());
    EXPECT_TRUE(keptChildRef);
    EXPECT_TRUE(keptWitness.awake);
    ASSERT_NE(Find("Kept/Child"), nullptr);
    ASSERT_NE(Find("TitleRoot/Camera"), nullptr);
    EXPECT_EQ(Scenes().ActiveScene().MainCamera().Get(), Find("TitleRoot/Camera")->GetComponent<Witness>());

    // Emptied so that the list below covers the second load alone.
    log.clear();
    ASSERT_TRUE(Scenes().LoadScene("Home"));
    RunFrames(1);
    // Title's objects woke at the end of the previous frame, so their Start comes in this one,
    // ahead of the load phase that destroys them. Home's objects wake in that same phase, too late
    // for a Start. The kept witness had its wake and first frame before the log was cleared and
    // adds nothing.
    EXPECT_EQ(log, (std::vector<std::string>{"TitleRoot.Start", "Camera.Start", "TitleRoot.OnDestroy",
                                             "Camera.OnDestroy", "HomeRoot.Awake", "Camera.Awake"}));
    EXPECT_EQ(Find("TitleRoot"), nullptr);
    EXPECT_NE(Find("Kept"), nullptr);
    EXPECT_EQ(Scenes().ActiveScene().MainCamera().Get(), Find("HomeRoot/Camera")->GetComponent<Witness>());
    EXPECT_FALSE(Scenes().LoadScene("Nowhere"));
    EXPECT_EQ(Scenes().LoadSceneAsync("Nowhere"), nullptr);
}

TEST_F(SceneManagerTest, AsyncLoadCompletesAfterTheNewSceneWoke) {
    auto operation = Scenes().LoadSceneAsync("Home");
    ASSERT_NE(operation, nullptr);
    std::vector<std::string> seenAtCompletion;
    int completions = 0;
    operation->OnCompleted([&] {
        ++completions;
        // A copy, so that hooks logged after completion cannot slip into the comparison.
        seenAtCompletion = log;
        EXPECT_EQ(Scenes().ActiveSceneName(), "Home");
    });
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(operation->Progress(), 0.0f);

    RunFrames(1);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(operation->Progress(), 1.0f);
    EXPECT_EQ(completions, 1);
    // Both wakes are in and no Start is, which places completion between the wake of the new scene
    // and its first frame.
    EXPECT_EQ(seenAtCompletion, (std::vector<std::string>{"HomeRoot.Awake", "Camera.Awake"}));
    bool lateCallback = false;
    operation->OnCompleted([&] { lateCallback = true; });
    EXPECT_TRUE(lateCallback) << "a callback added after completion runs at once";
    // Another frame brings the Start hooks but must not complete the operation a second time.
    RunFrames(1);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(log.back(), "Camera.Start");
}

TEST_F(SceneManagerTest, EntrySceneLoadsTheNextSceneFromItsFirstFrame) {
    Scenes().Register("Entry", [this](Scene&) {
        auto& entry = GetEngine().CreateObject("Entry").AddComponent<Witness>(log);
        entry.onStart = [this] { Scenes().LoadScene("Title"); };
    });
    Scenes().LoadScene("Entry");
    RunFrames(1);
    // The first frame only loads Entry; its Start, and with it the request for Title, comes in the
    // second.
    EXPECT_EQ(Scenes().ActiveSceneName(), "Entry");
    RunFrames(1);
    EXPECT_EQ(Scenes().ActiveSceneName(), "Title") << "loaded at the end of the entry scene's first frame";
    EXPECT_EQ(log, (std::vector<std::string>{"Entry.Awake", "Entry.Start", "Entry.OnDestroy",
                                             "TitleRoot.Awake", "Camera.Awake"}));
    RunFrames(1);
    EXPECT_EQ(log.back(), "Camera.Start");
}

TEST_F(SceneManagerTest, KeepingAChildMakesItARootAtTheSameWorldPlace) {
    auto& parent = GetEngine().CreateObject("Parent");
    parent.GetTransform().SetLocalPosition({10, 0, 0});
    GameObject& child = parent.CreateChild("Child");
    child.GetTransform().SetLocalPosition({1, 2, 3});
    GetEngine().DontDestroyOnLoad(child);
    EXPECT_EQ(child.GetTransform().Parent(), nullptr);
    EXPECT_EQ(child.GetScene(), &Scenes().KeptScene());
    // The parent's 10 plus the child's 1 on x, with y and z from the child alone.
    EXPECT_EQ(child.GetTransform().Position(), (Vector3{11, 2, 3}));
    Scenes().LoadScene("Title");
    RunFrames(1);
    EXPECT_EQ(Find("Parent"), nullptr);
    // The same address shows that the object was moved, not rebuilt, while its former parent went
    // with the old scene.
    EXPECT_EQ(Find("Child"), &child);
}

}  // namespace
}  // namespace engine
