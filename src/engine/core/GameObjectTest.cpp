/*
 * Pins down the order in which component hooks run over an object's life, from waking through its
 * frames to the end-of-frame destroy, and how components are found by type. Lifecycle tests attach
 * Probes that write their hooks into the fixture's log, run frames and check the sequence. Take
 * hands the log over and empties it, so the next check covers just what happened since. The lookup
 * tests compare component addresses instead, and one test reads the hierarchy revision before and
 * after single changes.
 */
#include "engine/core/GameObject.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/HierarchyRevision.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/testing/EngineFixture.h"

namespace engine {
namespace {

// Writes "<tag>.<hook>" for every hook into a shared log.
class Probe : public Component {
public:
    // Keeps a reference to the log, so the log must outlive the probe, including its OnDisable and
    // OnDestroy.
    Probe(std::vector<std::string>& log, std::string tag) : _log(log), _tag(std::move(tag)) {}
    // Both callbacks are optional and run after the hook has been logged, so "host.Update" comes
    // before whatever the callback causes, such as "late.Awake".
    std::function<void()> onUpdate;
    std::function<void()> onDestroy;

protected:
    void Awake() override { Write("Awake"); }
    void OnEnable() override { Write("OnEnable"); }
    void Start() override { Write("Start"); }
    void FixedUpdate() override { Write("FixedUpdate"); }
    void Update() override {
        Write("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Write("LateUpdate"); }
    void OnDisable() override { Write("OnDisable"); }
    void OnDestroy() override {
        Write("OnDestroy");
        if (onDestroy) onDestroy();
    }

private:
    void Write(const char* hook) { _log.push_back(_tag + "." + hook); }
    std::vector<std::string>& _log;
    std::string _tag;
};

// Has no hooks of its own; the lookup tests tell Markers apart by address.
class Marker : public Component {};

using Log = std::vector<std::string>;

class GameObjectTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Fixed steps are covered with the frame loop; here they would only pad the logs.
        GetEngine().GetTime().SetFixedDeltaTime(1000);
    }

    // Probes hold a reference to this vector, so it is emptied in place and not replaced between
    // checks.
    Log log;
    // The log since the last call.
    Log Take() { return std::exchange(log, {}); }
};

TEST_F(GameObjectTest, WakesInsideInstantiationAndStartsOnTheNextFrameBeforeUpdate) {
    auto tree = std::make_unique<GameObject>("Root");
    tree->AddComponent<Probe>(log, "root");
    tree->CreateChild("Child").AddComponent<Probe>(log, "child");
    EXPECT_TRUE(Take().empty()) << "a detached tree wakes only when instantiated";

    GetEngine().Instantiate(std::move(tree));
    // No frame has run yet, so waking happens inside Instantiate. An object finishes both Awake
    // and OnEnable before its child begins.
    EXPECT_EQ(Take(), (Log{"root.Awake", "root.OnEnable", "child.Awake", "child.OnEnable"}));

    RunFrames(1);
    // Frames go phase by phase over the whole tree, unlike waking: both Starts come before the
    // first Update, and both Updates before the first LateUpdate.
    EXPECT_EQ(Take(), (Log{"root.Start", "child.Start", "root.Update", "child.Update", "root.LateUpdate",
                           "child.LateUpdate"}));
    RunFrames(1);
    EXPECT_EQ(Take(), (Log{"root.Update", "child.Update", "root.LateUpdate", "child.LateUpdate"}));
}

TEST_F(GameObjectTest, ComponentAddedAfterWakeGetsAwakeThenFirstFrameOnTheNextFrame) {
    auto& object = GetEngine().CreateObject("Host");
    auto& host = object.AddComponent<Probe>(log, "host");
    RunFrames(1);
    // Drops the host's own wake and first frame, so that the next check begins with the frame that
    // adds the late component.
    Take();

    // Added from inside an update: wakes at once, no update in this frame, starts on the next.
    bool added = false;
    host.onUpdate = [&] {
        // exchange returns the old value: false on the first call, which goes on to add the
        // component, and true on later ones, which return here.
        if (std::exchange(added, true)) return;
        object.AddComponent<Probe>(log, "late");
    };
    RunFrames(1);
    // The late component misses LateUpdate as well, though that phase had not begun when it was
    // added.
    EXPECT_EQ(Take(), (Log{"host.Update", "late.Awake", "late.OnEnable", "host.LateUpdate"}));
    RunFrames(1);
    EXPECT_EQ(Take(),
              (Log{"late.Start", "host.Update", "late.Update", "host.LateUpdate", "late.LateUpdate"}));
}

TEST_F(GameObjectTest, ObjectCreatedInactiveWakesWhenFirstActivated) {
    struct Case {
        const char* name;
        bool deactivateRoot;  // else the child itself starts inactive
    };
    for (const Case& c : {Case{"inactive object", false}, Case{"under an inactive parent", true}}) {
        SCOPED_TRACE(c.name);
        // The previous case destroys its tree after its last Take, so the hooks of that final
        // frame are still in the log.
        log.clear();
        auto tree = std::make_unique<GameObject>("Root");
        GameObject& child = tree->CreateChild("Child");
        child.AddComponent<Probe>(log, "child");
        // The reference stays good after the tree is moved into Instantiate, because moving the
        // unique_ptr hands over ownership without moving the object.
        GameObject& toggle = c.deactivateRoot ? *tree : child;
        toggle.SetActive(false);
        GameObject& root = GetEngine().Instantiate(std::move(tree));
        RunFrames(3);
        EXPECT_TRUE(Take().empty());
        // Holds in both cases: an inactive parent makes the child inactive in the hierarchy even
        // though the child's own flag was not touched.
        EXPECT_FALSE(child.ActiveInHierarchy());

        toggle.SetActive(true);
        EXPECT_TRUE(child.ActiveInHierarchy());
        EXPECT_EQ(Take(), (Log{"child.Awake", "child.OnEnable"}));
        RunFrames(1);
        EXPECT_EQ(Take(), (Log{"child.Start", "child.Update", "child.LateUpdate"}));

        // No frame runs between the two calls, so both hooks come from SetActive itself.
        toggle.SetActive(false);
        toggle.SetActive(true);
        EXPECT_EQ(Take(), (Log{"child.OnDisable", "child.OnEnable"})) << "wake and first frame happen once";
        GetEngine().Destroy(root);
        RunFrames(1);
    }
}

TEST_F(GameObjectTest, DisabledComponentSkipsFramesAndStartsOnceEnabled) {
    auto& object = GetEngine().CreateObject("Host");
    auto& probe = object.AddComponent<Probe>(log, "p");
    // The host is active, so AddComponent has already woken the probe; disabling it now adds
    // OnDisable but leaves Start still owed.
    probe.SetEnabled(false);
    EXPECT_EQ(Take(), (Log{"p.Awake", "p.OnEnable", "p.OnDisable"}));
    RunFrames(2);
    EXPECT_TRUE(Take().empty());

    probe.SetEnabled(true);
    EXPECT_TRUE(probe.IsActiveAndEnabled());
    RunFrames(1);
    // The two frames spent disabled did not use up Start; it comes in the first frame after
    // enabling, ahead of Update.
    EXPECT_EQ(Take(), (Log{"p.OnEnable", "p.Start", "p.Update", "p.LateUpdate"}));
}

TEST_F(GameObjectTest, DestroyIsDeferredToTheEndOfTheFrame) {
    auto& root = GetEngine().CreateObject("Root");
    auto& probe = root.AddComponent<Probe>(log, "root");
    GameObject& child = root.CreateChild("Child");
    child.AddComponent<Probe>(log, "child");
    Ref<GameObject> rootRef = root;
    Ref<GameObject> childRef = child;
    Ref<Probe> probeRef = probe;
    CancellationToken rootToken = root.DestroyCancellationToken();
    CancellationToken probeToken = probe.DestroyCancellationToken();
    // Begins as true, so the check below passes only if the destroy hook really ran and saw the
    // token not yet cancelled.
    bool tokenCancelledInOnDestroy = true;
    probe.onDestroy = [&] { tokenCancelledInOnDestroy = rootToken.IsCancellationRequested(); };
    RunFrames(1);
    Take();

    // Destroy only makes a request here: inside the same Update the handle still reads the object
    // and its token is not cancelled.
    probe.onUpdate = [&] {
        GetEngine().Destroy(root);
        EXPECT_TRUE(rootRef) << "still there for the rest of the frame";
        EXPECT_TRUE(root.IsDestroyRequested());
        EXPECT_FALSE(rootToken.IsCancellationRequested());
    };
    RunFrames(1);
    // The child goes with its root without being asked for. Both objects still get LateUpdate,
    // then both are disabled before the first OnDestroy runs.
    EXPECT_EQ(Take(), (Log{"root.Update", "child.Update", "root.LateUpdate", "child.LateUpdate",
                           "root.OnDisable", "child.OnDisable", "root.OnDestroy", "child.OnDestroy"}));
    EXPECT_FALSE(tokenCancelledInOnDestroy) << "the token is cancelled after the destroy hooks";
    EXPECT_TRUE(rootToken.IsCancellationRequested());
    EXPECT_TRUE(probeToken.IsCancellationRequested());
    EXPECT_FALSE(rootRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(probeRef, nullptr);
    // Using a dead handle throws, because operator-> checks the shared block before it touches the
    // target.
    EXPECT_THROW(probeRef->Enabled(), std::logic_error);
    EXPECT_EQ(GetEngine().GetScenes().ActiveScene().RootCount(), 0u);
    // One more frame shows that nothing of the destroyed tree is still scheduled.
    RunFrames(1);
    EXPECT_TRUE(Take().empty());
}

TEST_F(GameObjectTest, DestroyingOneComponentLeavesTheRest) {
    auto& object = GetEngine().CreateObject("Host");
    auto& kept = object.AddComponent<Probe>(log, "kept");
    auto& gone = object.AddComponent<Probe>(log, "gone");
    Ref<Probe> goneRef = gone;
    Ref<Probe> keptRef = kept;
    CancellationToken goneToken = gone.DestroyCancellationToken();
    CancellationToken objectToken = object.DestroyCancellationToken();
    RunFrames(1);
    Take();

    GetEngine().Destroy(gone);
    RunFrames(1);
    // The request comes before the frame, yet the component still gets its Update and LateUpdate,
    // since removal waits for the end of the frame.
    EXPECT_EQ(Take(), (Log{"kept.Update", "gone.Update", "kept.LateUpdate", "gone.LateUpdate",
                           "gone.OnDisable", "gone.OnDestroy"}));
    EXPECT_FALSE(goneRef);
    EXPECT_TRUE(goneToken.IsCancellationRequested());
    // Destroying a component cancels its own token but not that of the object it sat on.
    EXPECT_FALSE(objectToken.IsCancellationRequested());
    EXPECT_EQ(object.GetComponents<Probe>(), (std::vector<Probe*>{&kept}));
    RunFrames(1);
    EXPECT_EQ(Take(), (Log{"kept.Update", "kept.LateUpdate"}));
    // The transform cannot be destroyed on its own; the request itself throws, with no frame
    // needed.
    EXPECT_THROW(GetEngine().Destroy(object.GetTransform()), std::logic_error);
}

TEST_F(GameObjectTest, DestroyHooksRunOnlyForWhatWoke) {
    auto& parent = GetEngine().CreateObject("Parent");
    // Deactivated before the probe is added, so the probe has no Awake, and therefore gets no
    // OnDisable or OnDestroy either.
    parent.SetActive(false);
    parent.AddComponent<Probe>(log, "asleep");
    GetEngine().Destroy(parent);
    RunFrames(1);
    EXPECT_TRUE(Take().empty());
}

TEST_F(GameObjectTest, ObjectDestroyedBeforeItsFirstFrameNeverStarts) {
    // Created and destroyed within one frame: it waits in the first-frame queue after being freed.
    GetEngine().AddPhaseHandler(FramePhase::Update, [&] {
        if (GetEngine().GetTime().FrameCount() != 1) return;
        auto& object = GetEngine().CreateObject("Brief");
        object.AddComponent<Probe>(log, "brief");
        GetEngine().Destroy(object);
    });
    // The second frame is the one that would start the object, so it must cope with a queue entry
    // whose object is already gone.
    RunFrames(2);
    EXPECT_EQ(Take(), (Log{"brief.Awake", "brief.OnEnable", "brief.OnDisable", "brief.OnDestroy"}));
}

TEST_F(GameObjectTest, DestroyAskedForByADestroyHookHappensInTheSameFrame) {
    auto& first = GetEngine().CreateObject("First");
    auto& second = GetEngine().CreateObject("Second");
    // The second destroy is requested while the end-of-frame pass is already running, and that
    // same pass must still carry it out.
    first.AddComponent<Probe>(log, "first").onDestroy = [&] { GetEngine().Destroy(second); };
    second.AddComponent<Probe>(log, "second");
    Ref<GameObject> secondRef = second;
    GetEngine().Destroy(first);
    GetEngine().Destroy(first);  // twice is once
    RunFrames(1);
    EXPECT_FALSE(secondRef);
    EXPECT_EQ(std::count(log.begin(), log.end(), "first.OnDestroy"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "second.OnDestroy"), 1);
}

TEST_F(GameObjectTest, AFailingHookIsReportedAndTheFrameGoesOn) {
    ExpectExceptions();
    auto& object = GetEngine().CreateObject("Host");
    // Added before "good", so it throws while the other component's turn is still to come.
    object.AddComponent<Probe>(log, "bad").onUpdate = [] { throw std::runtime_error("boom"); };
    object.AddComponent<Probe>(log, "good");
    RunFrames(1);
    EXPECT_EQ(ReportedExceptions(), (std::vector<std::string>{"boom"}));
    // LateUpdate is a later phase than the one that threw, so finding it shows the frame was
    // carried through.
    EXPECT_NE(std::find(log.begin(), log.end(), "good.LateUpdate"), log.end());
}

TEST_F(GameObjectTest, ComponentsInChildrenComeInHierarchyOrder) {
    auto tree = std::make_unique<GameObject>("A");
    auto& a = tree->AddComponent<Marker>();
    GameObject& b = tree->CreateChild("B");
    auto& b1 = b.AddComponent<Marker>();
    auto& b2 = b.AddComponent<Marker>();
    GameObject& c = b.CreateChild("C");
    auto& cm = c.AddComponent<Marker>();
    GameObject& d = tree->CreateChild("D");
    auto& dm = d.AddComponent<Marker>();
    GameObject& root = GetEngine().Instantiate(std::move(tree));
    // Hides three of the five markers: b1 and b2 on B itself, and cm on C, which is inactive
    // through its parent.
    b.SetActive(false);

    // Passing true includes inactive objects. The walk is depth first, so C, below B, comes before
    // B's sibling D.
    EXPECT_EQ(root.GetComponentsInChildren<Marker>(true), (std::vector<Marker*>{&a, &b1, &b2, &cm, &dm}));
    EXPECT_EQ(root.GetComponentsInChildren<Marker>(), (std::vector<Marker*>{&a, &dm}));
    // The search begins at B itself, which is inactive, so without the flag it finds nothing.
    EXPECT_EQ(b.GetComponentInChildren<Marker>(), nullptr);
    EXPECT_EQ(b.GetComponentInChildren<Marker>(true), &b1);
    EXPECT_EQ(c.GetComponent<Probe>(), nullptr);
    EXPECT_EQ(root.GetComponent<Transform>(), &root.GetTransform());
}

// Many component types, more than the lookup remembers at once, so that they take each other's places.
template <int N>
class Numbered : public Marker {};

// An interface that is no component, on some of them.
class Tagged {
public:
    virtual ~Tagged() = default;
};
// Also a Numbered<N>, so a lookup of Numbered<N> matches two components on the object and must
// return the plain one, which was added first.
template <int N>
class NumberedTagged : public Numbered<N>, public Tagged {};

// The comma folds run left to right, which fixes the order ExpectEachFound relies on: all the
// Numbered components first, then all the NumberedTagged ones.
template <int... N>
void AddNumbered(GameObject& object, std::integer_sequence<int, N...>) {
    (object.AddComponent<Numbered<N>>(), ...);
    (object.AddComponent<NumberedTagged<N>>(), ...);
}

// Index 0 is the transform, so with 48 types Numbered<5> is at 1 + 5 = 6 and NumberedTagged<5> at
// 1 + 48 + 5 = 54.
template <int... N>
void ExpectEachFound(const GameObject& object, std::integer_sequence<int, N...>) {
    // Each type finds its own component however the lookups before it went, and a base finds the first.
    for (int round = 0; round < 2; ++round) {
        (
            [&] {
                EXPECT_EQ(object.GetComponent<Numbered<N>>(), &object.ComponentAt(1 + N)) << N;
                EXPECT_EQ(object.GetComponent<NumberedTagged<N>>(),
                          dynamic_cast<NumberedTagged<N>*>(&object.ComponentAt(1 + sizeof...(N) + N)))
                    << N;
            }(),
            ...);
        EXPECT_EQ(object.GetComponent<Marker>(), &object.ComponentAt(1));
        // The first Tagged component follows all the plain ones, at index 49 when there are 48
        // types.
        EXPECT_EQ(object.GetComponent<Tagged>(),
                  dynamic_cast<Tagged*>(&object.ComponentAt(1 + sizeof...(N))));
        EXPECT_EQ(object.GetComponents<Tagged>().size(), sizeof...(N));
        EXPECT_EQ(object.GetComponent<Probe>(), nullptr);
    }
}

// Each change that can alter what a walk of the trees finds moves the hierarchy's revision; values and a
// frame in which nothing changes do not.
TEST_F(GameObjectTest, TheHierarchyRevisionCountsEveryChangeToTheTrees) {
    GameObject& object = GetEngine().CreateObject("Object");
    GameObject& other = GetEngine().CreateObject("Other");
    // Hides the fixture's log of the same name; this test does not look at the hook entries.
    std::vector<std::string> log;
    Probe* probe = nullptr;
    struct Case {
        const char* what;
        std::function<void()> change;
        bool counts;
    };
    // The cases run in order on the same objects: the first one sets probe for those after it, and
    // the destroying cases come late because they use up what the others need.
    const Case cases[] = {
        {"a component added", [&] { probe = &object.AddComponent<Probe>(log, "probe"); }, true},
        {"a component disabled", [&] { probe->SetEnabled(false); }, true},
        {"a component enabled", [&] { probe->SetEnabled(true); }, true},
        {"the same flag again", [&] { probe->SetEnabled(true); }, false},
        {"an object deactivated", [&] { object.SetActive(false); }, true},
        {"an object activated", [&] { object.SetActive(true); }, true},
        {"a child made", [&] { object.CreateChild("Child"); }, true},
        {"a new parent", [&] { object.GetTransform().SetParent(&other.GetTransform()); }, true},
        {"moved", [&] { object.GetTransform().SetLocalPosition({1, 2, 3}); }, false},
        {"kept across scenes", [&] { GetEngine().GetScenes().DontDestroyOnLoad(other); }, true},
        {"a component destroyed", [&] { GetEngine().Destroy(*probe); RunFrames(1); }, true},
        {"an object destroyed", [&] { GetEngine().Destroy(object); RunFrames(1); }, true},
        {"a frame", [&] { RunFrames(1); }, false},
    };
    for (const Case& c : cases) {
        const uint64_t before = HierarchyRevision::Current();
        c.change();
        // Asks only whether the revision moved, not by how much, so a change may bump it more than
        // once.
        EXPECT_EQ(HierarchyRevision::Current() != before, c.counts) << c.what;
    }
}

TEST_F(GameObjectTest, ComponentsAreFoundByTypeAmongMany) {
    GameObject& object = GetEngine().CreateObject("Many");
    AddNumbered(object, std::make_integer_sequence<int, 48>());
    ExpectEachFound(object, std::make_integer_sequence<int, 48>());
}

}  // namespace
}  // namespace engine
