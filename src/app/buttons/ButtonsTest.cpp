/*
 * Checks the button components by driving real presses and drags through an input driver and then
 * reading back component state, published values and recorded sounds. The shared fixture builds
 * the canvas, event system and audio manager, and a derived fixture adds a tab bar with a marker.
 * Objects whose waking depends on their children or on other components are built inactive and
 * switched on last. Frames are run after building so that the components have started before input
 * arrives.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "app/UIServices.h"
#include "app/audio/AudioManager.h"
#include "app/audio/ButtonSe.h"
#include "app/buttons/ButtonAnimation.h"
#include "app/buttons/ButtonGroup.h"
#include "app/buttons/FloatingButton.h"
#include "app/buttons/ToggleSwitch.h"
#include "app/device/Device.h"
#include "app/screen/UIBuilder.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/core/Engine.h"
#include "engine/platform/Screen.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/InputDriver.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Animator.h"
#include "engine/world/AnimatorControllers.h"

namespace {

using Nimbel::UI::UIBuilder;

// An overlay canvas over a 1920 x 1080 screen at 160 dpi, an event system and the audio manager.
class ButtonsTest : public engine::testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Slots are reset here and again in TearDown, so nothing a test leaves in them reaches the
        // next one.
        Nimbel::UI::UIServices::Slots().Reset();
        engine::Screen::SetSize(1920, 1080);
        engine::Screen::SetDpi(160);
        Nimbel::Common::Device::RuntimeInitializeOnLoad();
        auto& engine = GetEngine();
        engine.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
        Nimbel::AudioManager::AddTo(engine.CreateObject("Managers"));
        _canvas = &engine.CreateObject("Canvas");
        _canvas->AddComponent<engine::Canvas>();
        engine::RectTransform::Ensure(*_canvas).SetSizeDelta({1920, 1080});
    }
    void TearDown() override {
        Nimbel::UI::UIServices::Slots().Reset();
        EngineFixture::TearDown();
    }
    // Returns the clip names of one-shot sounds in the order they were recorded; other kinds of
    // audio event are left out, so a comparison with one name also proves that no second effect
    // was played.
    std::vector<std::string> PlayedEffects() const {
        std::vector<std::string> clips;
        for (const auto& event : engine::AudioRecorder::Events()) {
            if (event.kind == engine::AudioEventKind::PlayOneShot) clips.push_back(event.clip);
        }
        return clips;
    }

    engine::GameObject* _canvas = nullptr;
    engine::testing::InputDriver _input;
};

class ButtonGroupTest : public ButtonsTest {
protected:
    // Tabs A, B and C side by side, and a tab D that is hidden when the group wakes.
    ButtonGroup& MakeTabs(bool autoSetInteractable) {
        engine::GameObject& bar = UIBuilder::Panel(*_canvas, "Tabs", {1200, 100});
        // The bar stays inactive while it is filled. ButtonGroup gathers its buttons in Awake, so
        // it must not wake before the tabs exist and D is hidden.
        bar.SetActive(false);
        // The tabs land at x = -450, -150, 150 and 450. At 200 wide and 300 apart they leave gaps
        // of 100, so a press at one tab's centre cannot hit another.
        float x = -450;
        for (const char* name : {"A", "B", "C", "D"}) {
            UIBuilder::MakeButton(bar, name, {x, 0}, {200, 90});
            x += 300;
        }
        // D is switched off on its own, so it stays off when the bar is switched on and the
        // group's search passes over it.
        Find("Canvas/Tabs/D")->SetActive(false);
        _marker = &UIBuilder::ImagePanel(bar, "Marker", {200, 10});
        // Once moved onto a tab the marker covers the tab's centre, where a press lands; as a
        // raycast target it could take that press itself.
        _marker->SetRaycastTarget(false);
        engine::RectTransform::Ensure(_marker->GetGameObject()).SetAnchoredPosition({-450, -60});
        auto& group = bar.AddComponent<ButtonGroup>(
            ButtonGroup::Settings{.selectedImage = _marker, .autoSetInteractable = autoSetInteractable});
        // Switching the bar on wakes the group with its settings and children complete.
        bar.SetActive(true);
        group.OnClick().Subscribe([this](const std::string& name) { _pressed.push_back(name); });
        RunFrames(1);
        return group;
    }
    // One entry per collected button, in the order of collection, so the expected lists read A, B,
    // C.
    std::vector<bool> Interactable(const ButtonGroup& group) const {
        std::vector<bool> states;
        for (const auto& button : group.Buttons()) states.push_back(button->Interactable());
        return states;
    }
    float MarkerX() const { return _marker->GetTransform().LocalPosition().x; }

    engine::Image* _marker = nullptr;
    std::vector<std::string> _pressed;
};

TEST_F(ButtonGroupTest, APressSelectsItsTabMovesTheMarkerPublishesTheNameAndPlaysTheTabSound) {
    ButtonGroup& group = MakeTabs(true);
    // Three and not four, because D was hidden when the group woke.
    ASSERT_EQ(group.Buttons().size(), 3u);
    ASSERT_TRUE(_input.ClickButton("Canvas/Tabs/B"));
    EXPECT_EQ(Interactable(group), (std::vector<bool>{true, false, true}));
    EXPECT_FLOAT_EQ(MarkerX(), group.GetButton("B")->GetTransform().LocalPosition().x);
    EXPECT_EQ(_pressed, std::vector<std::string>{"B"});
    EXPECT_EQ(PlayedEffects(), std::vector<std::string>{Nimbel::AudioManager::TabSeName});
    // The selected tab takes no further press.
    EXPECT_FALSE(_input.ClickButton("Canvas/Tabs/B"));
    // The lookup searches only the buttons gathered on waking, so D is not found although its
    // object exists.
    EXPECT_EQ(group.GetButton("D"), nullptr);
}

TEST_F(ButtonGroupTest, WithoutAutoSelectAPressOnlyPublishesAndAnUnknownNameFreesEveryTab) {
    ButtonGroup& group = MakeTabs(false);
    // Selecting from code publishes nothing, which is why only A appears among the pressed names
    // further down.
    group.SetActiveButton("C");
    const float onC = MarkerX();
    ASSERT_TRUE(_input.ClickButton("Canvas/Tabs/A"));
    // C is still the selected tab: with automatic selection off, the press on A changed no button.
    EXPECT_EQ(Interactable(group), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(_pressed, std::vector<std::string>{"A"});
    group.SetActiveButton("Z");
    EXPECT_EQ(Interactable(group), (std::vector<bool>{true, true, true}));
    // No button became the selected one, so the marker had no place to go and stays on C.
    EXPECT_FLOAT_EQ(MarkerX(), onC);
}

TEST_F(ButtonsTest, AToggleSetInCodePublishesNothingAndAPressFlipsAndPublishes) {
    engine::GameObject& object = UIBuilder::Panel(*_canvas, "Music", {300, 100});
    auto& slider = object.AddComponent<engine::Slider>();
    auto parts = UIBuilder::MakeButton(object, "Switch", {0, 0}, {300, 100});
    auto& toggle = object.AddComponent<ToggleSwitch>(ToggleSwitch::Parts{parts.button, &slider});
    std::vector<bool> published;
    toggle.OnValueChange().Subscribe([&](bool value) { published.push_back(value); });
    // The switch subscribes to its button in Start, so a frame has to pass before a press can flip
    // it.
    RunFrames(1);
    toggle.SetValue(true);
    EXPECT_FLOAT_EQ(slider.Value(), 1.0f);
    EXPECT_TRUE(published.empty());
    // The value was set to true above, so this press turns it off and publishes false; the next
    // one publishes true.
    ASSERT_TRUE(_input.ClickButton("Canvas/Music/Switch"));
    EXPECT_FLOAT_EQ(slider.Value(), 0.0f);
    EXPECT_EQ(published, std::vector<bool>{false});
    ASSERT_TRUE(_input.ClickButton("Canvas/Music/Switch"));
    EXPECT_EQ(published, (std::vector<bool>{false, true}));
    EXPECT_TRUE(toggle.Value());
}

TEST_F(ButtonsTest, AFloatingButtonClicksOnlyWhileItsDragStaysUnderTheThreshold) {
    struct Case {
        float centimetres;
        bool clicked;
    };
    // With the default threshold of 0.5 cm, a drag of 0.3 leaves 0.2 and clicks, 0.6 leaves -0.1
    // and does not, and a press without movement keeps the full 0.5.
    for (const Case c : {Case{0.3f, true}, Case{0.6f, false}, Case{0.0f, true}}) {
        SCOPED_TRACE(c.centimetres);
        engine::GameObject& panel = UIBuilder::Panel(*_canvas, "Panel", {1920, 1080});
        engine::Image& image = UIBuilder::ImagePanel(panel, "Floating", {150, 150});
        auto& button = image.GetGameObject().AddComponent<FloatingButton>();
        int clicks = 0;
        button.OnClick = [&] { ++clicks; };
        RunFrames(1);
        const engine::Vector2 from =
            engine::testing::InputDriver::ScreenCenterOf(*engine::RectTransform::Of(image.GetGameObject()));
        const float pixels = Nimbel::Common::Device::CentimeterToPixel(c.centimetres);
        _input.Drag(from, {from.x + pixels, from.y}, 3);
        EXPECT_EQ(clicks, c.clicked ? 1 : 0);
        if (!c.clicked) {
            // It followed the finger.
            EXPECT_NEAR(image.GetTransform().LocalPosition().x, pixels, 0.01f);
        }
        // The next press is armed again.
        EXPECT_FLOAT_EQ(button.RemainClickPossibility(), FloatingButton::DefaultClickThresholdCentimeter);
        // Each case builds a panel of the same name in the same place. Destroying it and running a
        // frame keeps the old button from taking the next case's press.
        GetEngine().Destroy(panel);
        RunFrames(1);
    }
}

TEST_F(ButtonsTest, AnimatedButtonsTakeTheDefaultOrTabControllerUnlessTheirAnimatorHasOne) {
    struct Case {
        const char* name;
        ButtonAnimation::Settings settings;
        bool ownController;
        const char* controller;
        const char* pressed;
        bool sound;
    };
    // The last case also sets isTab, which shows that a controller already on the animator wins
    // over the tab flag.
    const Case cases[] = {
        {"plain", {}, false, ButtonAnimation::DefaultController, "Pressed", true},
        {"tab", {.isTab = true}, false, ButtonAnimation::TabController, "Pressed", true},
        {"mirrored and muted",
         {.isFlipImage = true, .muteSound = true},
         false,
         ButtonAnimation::DefaultController,
         "FlipPressed",
         false},
        {"own controller", {.isTab = true}, true, "UI/WindowViewAnimator", "Pressed", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::GameObject& object = GetEngine().CreateObject(c.name);
        // ButtonAnimation decides on waking whether the animator already has a controller, so the
        // object stays inactive until the animator, its controller and the settings are in place.
        object.SetActive(false);
        auto& button = object.AddComponent<engine::Button>();
        if (c.ownController) {
            object.AddComponent<engine::Animator>().SetRuntimeAnimatorController(
                engine::AnimatorControllers::Find("UI/WindowViewAnimator"));
        }
        object.AddComponent<ButtonAnimation>(c.settings);
        object.SetActive(true);
        auto* animator = object.GetComponent<engine::Animator>();
        ASSERT_NE(animator, nullptr);
        ASSERT_TRUE(animator->HasController());
        EXPECT_EQ(animator->RuntimeAnimatorController()->Name(), c.controller);
        EXPECT_EQ(button.GetTransition(), engine::Selectable::Transition::Animation);
        EXPECT_EQ(button.Navigation(), engine::Selectable::NavigationMode::None);
        EXPECT_EQ(button.Triggers().pressedTrigger, c.pressed);
        // The sound component is looked for and not heard: it must be present unless the case is
        // muted.
        EXPECT_EQ(object.GetComponent<ButtonSe>() != nullptr, c.sound);
    }
}

}  // namespace
