/*
 * Checks pushing, popping, clearing and opening on the global canvas's stack, and checks with
 * simulated taps that blockers shield the whole screen. Small groups, windows and dialogs count
 * the calls made on them and are registered as templates, so the stack builds them itself. The
 * fixture notes each pop event in popped, which tests compare with the expected counts and types.
 * Destruction is read from Ref handles after one more frame, as they turn empty once their object
 * is gone.
 */
#include "app/stack/UIStack.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "app/dialogs/CommonPopup.h"
#include "app/screen/ScreenComponent.h"
#include "app/stack/StackedDialog.h"
#include "app/stack/UIBlocker.h"
#include "app/testing/GlobalCanvasFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Nimbel::UI {
namespace {

// Implements IUIGroup but not IUIGroupTop, so a push over it finds nothing it may hide and leaves
// it active.
class PlainGroup : public engine::Component, public IUIGroup {
public:
    UIStack* BelongingStack() const override { return _stack.Get(); }
    void SetBelongingStack(UIStack* stack) override { _stack = stack; }
    void OnBackKey() override {}

private:
    engine::Ref<UIStack> _stack;
};

// The kind of group that can be hidden. The stack calls OnShow only when it wakes the group, so
// shows counts wakings, not pushes.
class TopGroup : public engine::Component, public IUIGroupTop {
public:
    UIStack* BelongingStack() const override { return _stack.Get(); }
    void SetBelongingStack(UIStack* stack) override { _stack = stack; }
    void OnBackKey() override {}
    void OnShow() override { ++shows; }
    int shows = 0;

private:
    engine::Ref<UIStack> _stack;
};

// Keeps its answer and callback in plain fields, so a test sees just what the stack reads from
// them at the pop.
class AnswerDialog : public PlainGroup, public IUIDialog<UIDialogResult> {
public:
    UIDialogResult Result() const override { return _result; }
    void SetResult(UIDialogResult result) override { _result = result; }
    const ClosedCallback& OnDialogClosed() const override { return _closed; }
    void SetOnDialogClosed(ClosedCallback callback) override { _closed = std::move(callback); }

private:
    UIDialogResult _result = UIDialogResult::None;
    ClosedCallback _closed;
};

// A window of ours: it counts its shows and pop actions and notes whether it had started when shown.
class Window : public ScreenComponent, public StackedGroup {
public:
    explicit Window(Leave leave = Leave::AfterHide) : StackedGroup(leave) {}
    void Show() {
        ++shows;
        // Copied at the moment of the show, because started turns true later and could no longer
        // tell which came first.
        startedWhenShown = started;
        BoundAnimation()->Show();
    }
    void OnBackKey() override { Close(); }
    void OnPopFromStack() override { ++pops; }

    int shows = 0;
    int pops = 0;
    bool started = false;
    bool startedWhenShown = false;

protected:
    // Bound in Awake rather than Start, because Open calls Show before the window has started and
    // Show needs the animation.
    void Awake() override { BindViewAnimation(GetGameObject().AddComponent<ViewAnimation>()); }
    void Start() override { started = true; }
};

// The same window with the other way of leaving, fixed in a constructor without arguments because
// Build passes none.
class AtOnceWindow : public Window {
public:
    AtOnceWindow() : Window(Leave::AtOnce) {}
};

// A dialog of ours that answers 7 to the back key.
class SevenDialog : public ScreenComponent, public StackedDialog<int32_t> {
public:
    void Show() { BoundAnimation()->Show(); }
    // 7 is not zero, so a default-made int could not pass for the answer.
    void OnBackKey() override { Answer(7); }

protected:
    void Awake() override { BindViewAnimation(GetGameObject().AddComponent<ViewAnimation>()); }
};

// The smallest template body: one object carrying a T, owned by the returned pointer. It has no
// blocker, since the push adds one.
template <class T>
std::unique_ptr<engine::GameObject> Build(const std::string& name) {
    auto root = std::make_unique<engine::GameObject>(name);
    root->AddComponent<T>();
    return root;
}

class UIStackTest : public testing::GlobalCanvasFixture {
protected:
    void SetUp() override {
        GlobalCanvasFixture::SetUp();
        auto& templates = GetEngine().GetTemplates();
        templates.Register("Plain", [] { return Build<PlainGroup>("Plain"); });
        templates.Register("Top", [] { return Build<TopGroup>("Top"); });
        templates.Register("Dialog", [] { return Build<AnswerDialog>("Dialog"); });
        templates.Register("Window", [] { return Build<Window>("Window"); });
        templates.Register("AtOnceWindow", [] { return Build<AtOnceWindow>("AtOnceWindow"); });
        templates.Register("SevenDialog", [] { return Build<SevenDialog>("SevenDialog"); });
        // Set once the base fixture has made the stack. Only pops are noted, so an empty popped
        // means that no pop event was raised, whatever was pushed.
        Stack().OnStackPopped = [this](int32_t count, std::type_index type) {
            popped.push_back({count, type});
        };
    }
    struct Event {
        int32_t count;
        std::type_index type;
        // Lets a test compare the whole vector at once, which checks number, order and content of
        // the events together.
        bool operator==(const Event&) const = default;
    };
    std::vector<Event> popped;
};

TEST_F(UIStackTest, HidingTheLayerUnderWakesOnlyATopGroupWhenItIsTopAgain) {
    struct Case {
        const char* below;
        bool hide;
        bool belowActiveWhileCovered;
        int shows;
    };
    // The columns are the group below, whether hiding is asked for, whether that group stays
    // active while covered, and its OnShow calls after the pop. Only the first row has both the
    // request and a group that can be hidden.
    const Case cases[] = {
        {"Top", true, false, 1},
        {"Top", false, true, 0},
        {"Plain", true, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.below) + (c.hide ? " hidden" : " covered"));
        engine::GameObject* belowObject = nullptr;
        if (std::string(c.below) == "Top") {
            belowObject = &Stack().PushPrefab<TopGroup>("Top").GetGameObject();
        } else {
            belowObject = &Stack().PushPrefab<PlainGroup>("Plain").GetGameObject();
        }
        Stack().PushPrefab<PlainGroup>("Plain", c.hide);
        EXPECT_EQ(belowObject->ActiveSelf(), c.belowActiveWhileCovered);
        Stack().Pop();
        EXPECT_TRUE(belowObject->ActiveSelf());
        if (auto* top = belowObject->GetComponent<TopGroup>()) {
            EXPECT_EQ(top->shows, c.shows);
        }
        // Empties the stack for the next case, so its group does not land on top of this one.
        Stack().Clear();
    }
}

TEST_F(UIStackTest, AHiddenGroupWakesOnlyWhenItIsTheTopAgain) {
    auto& a = Stack().PushPrefab<TopGroup>("Top");
    // This push hides the first group. The next one hides nothing, so the first pop uncovers only
    // the plain group in the middle and the hidden one must sleep on.
    Stack().PushPrefab<PlainGroup>("Plain", true);
    Stack().PushPrefab<PlainGroup>("Plain");
    Stack().Pop();
    EXPECT_FALSE(a.GetGameObject().ActiveSelf());
    Stack().Pop();
    EXPECT_TRUE(a.GetGameObject().ActiveSelf());
    EXPECT_EQ(a.shows, 1);
}

TEST_F(UIStackTest, EveryPushPutsABlockerFirstInTheGroupAndTheGroupLastInTheContainer) {
    engine::Transform& container = *Stack().Container();
    auto& first = Stack().PushPrefab<PlainGroup>("Plain");
    auto& second = Stack().PushPrefab<TopGroup>("Top");
    // A group made elsewhere is moved under the container too.
    auto& outside = GetEngine().CreateObject("Outside").AddComponent<PlainGroup>();
    Stack().Push(outside, false);

    // Listed in the order of the pushes, which must also be the order of the container's children,
    // with the last on top.
    const std::vector<engine::Component*> groups{&first, &second, &outside};
    ASSERT_EQ(container.ChildCount(), groups.size());
    for (size_t i = 0; i < groups.size(); ++i) {
        engine::Transform& group = groups[i]->GetTransform();
        EXPECT_EQ(&container.GetChild(i), &group);
        // Asserted rather than expected, because GetChild(0) on the next line needs a child to
        // return.
        ASSERT_GE(group.ChildCount(), 1u);
        engine::GameObject& blocker = group.GetChild(0).GetGameObject();
        EXPECT_NE(blocker.GetComponent<UIBlocker>(), nullptr);
        EXPECT_TRUE(blocker.ActiveSelf());
        EXPECT_EQ(dynamic_cast<IUIGroup*>(groups[i])->BelongingStack(), &Stack());
    }
    EXPECT_EQ(Stack().Top(), &outside);
    EXPECT_EQ(Stack().Count(), 3);
}

// A notched landscape screen whose safe area leaves a 120-pixel strip at each side and 36 at the top,
// with a scene button over the whole screen under the global canvas.
class UIStackBlockerTest : public UIStackTest {
protected:
    void SetUp() override {
        UIStackTest::SetUp();
        // Set before the canvas is rebuilt, so that it is built for this screen. The safe area
        // ends at 120 + 2160 = 2280, 120 short of the width, and at 1044, 36 short of the height.
        engine::Screen::SetSize(2400, 1080);
        engine::Screen::SetSafeArea({120, 0, 2160, 1044});
        RebuildCanvas();
        auto& templates = GetEngine().GetTemplates();
        templates.Register("Small", [] {
            auto root = Build<PlainGroup>("Small");
            engine::RectTransform::Ensure(*root).SetSizeDelta({100, 100});
            root->AddComponent<engine::Image>();
            return root;
        });
        // A canvas apart from the stack's own, so the button is no child of any group and only a
        // blocker over it can keep taps away.
        auto& scene = GetEngine().CreateObject("Scene").AddComponent<engine::Canvas>();
        engine::GameObject& button = GetEngine().CreateObject("Under", &scene.GetTransform());
        auto& rect = engine::RectTransform::Ensure(button);
        // Anchors at opposite corners with no extra size stretch the button over its whole parent.
        rect.SetAnchors({0, 0}, {1, 1});
        rect.SetSizeDelta({0, 0});
        button.AddComponent<engine::Image>();
        (void)button.AddComponent<engine::Button>().OnClick().Subscribe(
            [this](const engine::Unit&) { ++sceneTaps; });
        RunFrames(1);
    }
    // Taps the edges, the corners and the middle of the screen.
    void TapEverywhere() {
        // The points at x 60 and 2340 lie in the side strips and the one at y 1070 above the safe
        // area's 1044, so a blocker only as large as the safe area would let them through. 2399
        // and 1079 are the last pixels.
        const engine::Vector2 points[] = {{60, 540},    {2340, 540}, {1200, 1070}, {1200, 5},  {0, 0},
                                          {2399, 1079}, {0, 1079},   {2399, 0},    {1200, 540}};
        for (engine::Vector2 point : points) _input.Tap(point);
    }
    int sceneTaps = 0;
};

TEST_F(UIStackBlockerTest, NothingUnderAnOpenDialogCanBeTouchedAnywhereOnTheScreen) {
    TapEverywhere();
    ASSERT_EQ(sceneTaps, 9);  // the scene answers everywhere while no dialog is open

    GlobalCanvas::ShowPopup("t", "b", nullptr);
    FinishAnimations();
    TapEverywhere();
    // sceneTaps is never reset, so the count staying at 9 means that none of the nine new taps
    // reached the scene.
    EXPECT_EQ(sceneTaps, 9);

    // A window far smaller than the popup still shields it whole.
    Stack().PushPrefab<PlainGroup>("Small");
    RunFrames(1);
    // The popup's buttons now lie under the blocker of the 100 by 100 window, so a click on them
    // must fail though the window itself is far from covering them.
    EXPECT_FALSE(_input.ClickButton(ButtonPath("CommonPopup", "Ok")));
    EXPECT_FALSE(_input.ClickButton(ButtonPath("CommonPopup", "Cancel")));
    TapEverywhere();
    EXPECT_EQ(sceneTaps, 9);
    EXPECT_EQ(Stack().Count(), 2);

    // The window grows after it was pushed, and the screen turns: the blocker follows both.
    engine::RectTransform::Of(dynamic_cast<PlainGroup*>(Stack().Top())->GetGameObject())
        ->SetSizeDelta({300, 50});
    engine::Screen::SetSize(3000, 1080);
    RunFrames(1);
    // 2999 and 2950 lie past the old width of 2400, so a blocker still at its old size would miss
    // them.
    const engine::Vector2 corners[] = {{0, 0}, {2999, 1079}, {2950, 540}, {40, 540}};
    for (engine::Vector2 point : corners) _input.Tap(point);
    EXPECT_FALSE(_input.ClickButton(ButtonPath("CommonPopup", "Ok")));
    EXPECT_EQ(sceneTaps, 9);
    // Moved off to a corner, it still covers the screen.
    dynamic_cast<PlainGroup*>(Stack().Top())->GetTransform().SetLocalPosition({1400, -500, 0});
    // The move changes the blocker's parent chain, so its record no longer matches and this
    // frame's LateUpdate lays it out anew.
    RunFrames(1);
    for (engine::Vector2 point : corners) _input.Tap(point);
    EXPECT_EQ(sceneTaps, 9);

    // Once both are gone the scene answers again.
    Stack().Clear();
    RunFrames(1);
    _input.Tap({60, 540});
    EXPECT_EQ(sceneTaps, 10);
}

TEST_F(UIStackTest, APopActionThatPushesLeavesTheNewDialogOnTop) {
    auto& dialog = Stack().PushDialogPrefab<AnswerDialog>("Dialog");
    AnswerDialog* followUp = nullptr;
    dialog.SetResult(UIDialogResult::Ok2);
    // Chained after the push: the pop reads the callback when it runs.
    dialog.ChainOnDialogClosed([&](UIDialogResult result) {
        EXPECT_EQ(result, UIDialogResult::Ok2);
        followUp = &Stack().PushDialogPrefab<AnswerDialog>("Dialog");
    });
    Stack().Pop();
    ASSERT_NE(followUp, nullptr);
    EXPECT_EQ(Stack().Count(), 1);
    EXPECT_EQ(Stack().Top(), followUp);
    // The count is 1, not 0, because the event is raised after the pop action, when the follow-up
    // is already on the stack. The follow-up is still open and adds no event.
    EXPECT_EQ(popped, (std::vector<Event>{{1, typeid(AnswerDialog)}}));
}

// With no callback chained, the pop action finds an empty one and skips it, and the pop still goes
// on to destroy the dialog and raise its event.
TEST_F(UIStackTest, ADialogWithoutCallbackIsPoppedAndDestroyed) {
    engine::Ref<AnswerDialog> dialog(Stack().PushDialogPrefab<AnswerDialog>("Dialog"));
    Stack().Pop();
    RunFrames(1);
    EXPECT_FALSE(dialog);
    EXPECT_EQ(popped, (std::vector<Event>{{0, typeid(AnswerDialog)}}));
}

// Three ways of being pushed, each with an action that would raise the counter: a pop callback, a
// dialog's answer, and a group pushed to be kept. Clear must run none of them.
TEST_F(UIStackTest, ClearDestroysEveryElementSilently) {
    int actions = 0;
    engine::Ref<PlainGroup> a(Stack().PushPrefab<PlainGroup>("Plain", [&] { ++actions; }));
    engine::Ref<AnswerDialog> b(Stack().PushDialogPrefab<AnswerDialog>("Dialog"));
    b->ChainOnDialogClosed([&](UIDialogResult) { ++actions; });
    auto& kept = GetEngine().CreateObject("Kept").AddComponent<PlainGroup>();
    engine::Ref<PlainGroup> c(kept);
    // Pushed with false, which spares a group at a pop but not at a Clear.
    Stack().Push(kept, false, [&] { ++actions; });

    Stack().Clear();
    EXPECT_EQ(Stack().Count(), 0);
    RunFrames(1);
    EXPECT_FALSE(a);
    EXPECT_FALSE(b);
    EXPECT_FALSE(c);
    EXPECT_EQ(actions, 0);
    EXPECT_TRUE(popped.empty());
}

// Not even an event is raised, since Pop returns before it reaches the callbacks.
TEST_F(UIStackTest, PopOnAnEmptyStackDoesNothing) {
    Stack().Pop();
    EXPECT_TRUE(popped.empty());
    EXPECT_EQ(Stack().Top(), nullptr);
    EXPECT_TRUE(Stack().Empty());
}

TEST_F(UIStackTest, AGroupPushedWithoutDestroyIsOnlyRemoved) {
    int actions = 0;
    auto& group = GetEngine().CreateObject("Mine").AddComponent<PlainGroup>();
    Stack().Push(group, false, [&] { ++actions; });
    Stack().Pop();
    RunFrames(1);
    EXPECT_EQ(actions, 1);
    // The handle still finds the group a frame later, so the pop ran its action and raised its
    // event without destroying it.
    EXPECT_TRUE(engine::Ref<PlainGroup>(group));
    EXPECT_EQ(popped, (std::vector<Event>{{0, typeid(PlainGroup)}}));
}

TEST_F(UIStackTest, ATemplateWithoutTheGroupIsRefused) {
    GetEngine().GetTemplates().Register("Bare", [] { return std::make_unique<engine::GameObject>("Bare"); });
    // Bare builds an object that lacks the group and Missing builds nothing, so the refusal is
    // tried both with and without something to destroy.
    EXPECT_THROW(Stack().PushPrefab<PlainGroup>("Bare"), std::invalid_argument);
    EXPECT_THROW(Stack().PushPrefab<PlainGroup>("Missing"), std::invalid_argument);
    RunFrames(1);
    // No child is left, so the object built from Bare was destroyed and not left under the
    // container.
    EXPECT_EQ(Stack().Container()->ChildCount(), 0u);
}

TEST_F(UIStackTest, OpenShowsTheWindowBeforeItsFirstFrameAndRunsItsPopActionOnce) {
    Window& window = Stack().Open<Window>("Window");
    engine::Ref<Window> handle(window);
    EXPECT_EQ(Stack().Top(), &window);
    EXPECT_EQ(window.shows, 1);
    EXPECT_FALSE(window.startedWhenShown) << "shown in the frame of the push, before the window starts";

    // A show of the caller's own replaces the window's Show.
    int ownShows = 0;
    Window& other = Stack().Open<Window>("Window", [&](Window& opened) {
        // The push is complete before show runs, so the callback already finds its window on top.
        EXPECT_EQ(Stack().Top(), &opened);
        ++ownShows;
    });
    EXPECT_EQ(ownShows, 1);
    EXPECT_EQ(other.shows, 0);

    // The second window goes first. Its pop action and then the first window's each run once, and
    // the events count down from 1 to 0.
    Stack().Pop();
    EXPECT_EQ(other.pops, 1);
    Stack().Pop();
    EXPECT_EQ(window.pops, 1);
    RunFrames(1);
    EXPECT_FALSE(handle) << "destroyed when popped";
    EXPECT_EQ(popped, (std::vector<Event>{{1, typeid(Window)}, {0, typeid(Window)}}));
}

TEST_F(UIStackTest, AWindowLeavesAfterItsHideOrAtOnce) {
    const struct {
        const char* name;
        bool atOnce;
    } cases[] = {{"Window", false}, {"AtOnceWindow", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::Ref<Window> window(Stack().Open<Window>(c.name));
        FinishAnimations();
        PressBack();
        RunFrames(1);
        // One frame after the back key only the window that leaves at once is gone; the other is
        // still on the stack while its hide plays.
        EXPECT_EQ(Stack().Empty(), c.atOnce);
        FinishAnimations();
        RunFrames(1);
        EXPECT_TRUE(Stack().Empty());
        EXPECT_FALSE(window);
        EXPECT_EQ(popped.size(), 1u) << "one pop, by the window itself";
        // The vector belongs to the fixture, so the first case's event would otherwise be counted
        // in the second.
        popped.clear();
    }
}

// Open chains the callback after the push and before the show, so it is in place before the dialog
// can be answered.
TEST_F(UIStackTest, ADialogOpenedWithItsCallbackHearsTheAnswerOnceAtThePop) {
    std::vector<int32_t> answers;
    SevenDialog& dialog =
        Stack().Open<SevenDialog>("SevenDialog", [&](int32_t answer) { answers.push_back(answer); });
    engine::Ref<SevenDialog> handle(dialog);
    FinishAnimations();
    PressBack();
    RunFrames(1);
    // The back key has set the answer by now, but the callback runs as part of the pop, which
    // waits for the hide to end.
    EXPECT_TRUE(answers.empty()) << "heard once the dialog has hidden and left";
    FinishAnimations();
    RunFrames(1);
    // A single 7 shows both that the answer given to the back key arrived and that it was
    // delivered only once.
    EXPECT_EQ(answers, std::vector<int32_t>{7});
    EXPECT_FALSE(handle);
    EXPECT_TRUE(Stack().Empty());
}

}  // namespace
}  // namespace Nimbel::UI
