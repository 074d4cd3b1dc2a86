/*
 * Drives buttons and toggles through simulated pointer input and checks what reaches their
 * subscribers, their graphics and the animator. The fixture builds an event system, a canvas and a
 * panel, and each test hangs its controls under that panel. Input made with touch calls takes
 * effect when a frame runs, so the tests step a frame before they read the state. The panel also
 * serves as the place for a canvas group that governs the controls below it.
 */
#include "engine/ui/Selectable.h"

#include <gtest/gtest.h>

#include "engine/platform/Screen.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/InputDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "engine/world/Animator.h"
#include "engine/world/AnimatorControllers.h"

namespace engine {
namespace {

class SelectableTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetSize(1920, 1080);
        GetEngine().CreateObject("EventSystem").AddComponent<EventSystem>();
        _canvas = &GetEngine().CreateObject("Canvas").AddComponent<Canvas>();
        _panel = &GetEngine().CreateObject("Panel", &_canvas->GetTransform());
        RectTransform::Ensure(*_panel);
    }
    // Each control gets a 200 by 80 rectangle and an image to be hit. No position is set, so it
    // sits at the middle of the 1920 by 1080 screen, where the tests touch (960, 540).
    template <class T>
    T& Control(const std::string& name) {
        GameObject& object = GetEngine().CreateObject(name, &_panel->GetTransform());
        RectTransform::Ensure(object).SetSizeDelta({200, 80});
        object.AddComponent<Image>();
        return object.AddComponent<T>();
    }

    Canvas* _canvas = nullptr;
    GameObject* _panel = nullptr;
    testing::InputDriver _input;
};

TEST_F(SelectableTest, ButtonClicksOnlyWhileInteractable) {
    auto& button = Control<Button>("Ok");
    int clicks = 0;
    (void)button.OnClick().Subscribe([&](const Unit&) { ++clicks; });
    EXPECT_TRUE(_input.ClickButton("Canvas/Panel/Ok"));

    button.SetInteractable(false);
    EXPECT_FALSE(_input.ClickButton("Canvas/Panel/Ok"));
    button.SetInteractable(true);
    // The group sits on the parent, so the button's own flag stays true while IsInteractable turns
    // false.
    auto& group = _panel->AddComponent<CanvasGroup>();
    group.SetInteractable(false);
    EXPECT_FALSE(button.IsInteractable());
    EXPECT_FALSE(_input.ClickButton("Canvas/Panel/Ok"));
    group.SetInteractable(true);
    button.GetGameObject().SetActive(false);
    EXPECT_FALSE(_input.ClickButton("Canvas/Panel/Ok"));
    // The single click is the first one; the refused attempts in between added nothing.
    EXPECT_EQ(clicks, 1);

    // A button on an object without a rectangle is not on screen to be tapped, and probing it adds none.
    GameObject& bare = GetEngine().CreateObject("Bare", &_panel->GetTransform());
    bare.AddComponent<Image>();
    bare.AddComponent<Button>();
    EXPECT_FALSE(_input.ClickButton("Canvas/Panel/Bare"));
    EXPECT_EQ(RectTransform::Of(bare), nullptr);

    // A path that names no object, or an object without a button, is an error in the test itself
    // and throws, whereas a button that can't be clicked now gives false.
    EXPECT_THROW(_input.ClickButton("Canvas/Panel/Missing"), std::invalid_argument);
    EXPECT_THROW(_input.ClickButton("Canvas/Panel"), std::invalid_argument);
}

TEST_F(SelectableTest, AnimationTransitionSetsTheNamedTriggers) {
    auto& button = Control<Button>("Tab");
    auto& animator = button.GetGameObject().AddComponent<Animator>();
    animator.SetRuntimeAnimatorController(AnimatorControllers::Find("UI/DefaultButton"));
    // Until this line the transition is None, so enabling the button recorded no trigger, and the
    // log below starts with the press rather than with "Normal".
    button.SetTransition(Selectable::Transition::Animation);
    // The names are read at each transition, so renaming one after the control was created still
    // takes effect.
    button.Triggers().pressedTrigger = "FlipPressed";

    _input.TouchDown(0, {960, 540});
    _input.Frame();
    EXPECT_EQ(button.CurrentState(), Selectable::State::Pressed);
    EXPECT_EQ(button.LastTrigger(), "FlipPressed");
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("FlipPressed"));
    _input.TouchUp(0, {960, 540});
    _input.Frame();
    button.SetInteractable(false);
    RunFrames(1);
    // One entry per state change: press, release, then disabling. The resets that precede each
    // trigger do not show up in this log.
    EXPECT_EQ(animator.TriggerLog(), (std::vector<std::string>{"FlipPressed", "Normal", "Disabled"}));
    EXPECT_TRUE(animator.GetCurrentAnimatorStateInfo(0).IsName("Disabled"));

    // Without the animation transition nothing is set.
    auto& plain = Control<Button>("Plain");
    auto& quiet = plain.GetGameObject().AddComponent<Animator>();
    quiet.SetRuntimeAnimatorController(AnimatorControllers::Find("UI/DefaultButton"));
    plain.SetInteractable(false);
    // The state still changes to Disabled, but with no animation transition the method returns
    // before it records a trigger.
    EXPECT_EQ(plain.LastTrigger(), "");
    EXPECT_TRUE(quiet.TriggerLog().empty());
}

TEST_F(SelectableTest, ToggleFlipsOnTapAndShowsItsMark) {
    auto& toggle = Control<Toggle>("Sound");
    GameObject& mark = GetEngine().CreateObject("Mark", &toggle.GetTransform());
    auto& check = mark.AddComponent<Image>();
    // Keeps the mark out of hit testing, so that the tap lands on the toggle's own image beneath
    // it.
    check.SetRaycastTarget(false);
    toggle.SetGraphic(&check);
    // The toggle starts off, and assigning the graphic applies that at once, without waiting for a
    // change.
    EXPECT_FALSE(check.Enabled());
    std::vector<bool> values;
    (void)toggle.OnValueChanged().Subscribe([&](bool v) { values.push_back(v); });

    _input.Tap({960, 540});
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_TRUE(check.Enabled());
    _input.Tap({960, 540});
    toggle.SetIsOn(false);  // unchanged: nothing published
    toggle.SetIsOnWithoutNotify(true);
    EXPECT_TRUE(check.Enabled());
    // The two taps published true and false; the silent change to true moved the mark but is
    // missing here.
    EXPECT_EQ(values, (std::vector<bool>{true, false}));
}

}  // namespace
}  // namespace engine
