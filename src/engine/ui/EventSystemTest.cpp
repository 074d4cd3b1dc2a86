#include "engine/ui/EventSystem.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/platform/Screen.h"
#include "engine/testing/EngineFixture.h"
#include "engine/testing/InputDriver.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {
namespace {

// Writes every pointer event it gets into a shared log as "name:event".
class Recorder : public Component,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler,
                 public IInitializePotentialDragHandler,
                 public IBeginDragHandler,
                 public IDragHandler,
                 public IEndDragHandler {
public:
    explicit Recorder(std::vector<std::string>& log) : _log(log) {}
    void OnPointerDown(PointerEventData&) override { Write("down"); }
    void OnPointerUp(PointerEventData&) override { Write("up"); }
    void OnPointerClick(PointerEventData&) override { Write("click"); }
    void OnInitializePotentialDrag(PointerEventData&) override { Write("potential"); }
    void OnBeginDrag(PointerEventData& e) override {
        Write("begin");
        beginPosition = e.position;
    }
    void OnDrag(PointerEventData& e) override {
        Write("drag");
        lastDelta = e.delta;
    }
    void OnEndDrag(PointerEventData&) override { Write("end"); }

    Vector2 beginPosition;
    Vector2 lastDelta;

private:
    void Write(const char* event) { _log.push_back(GetGameObject().Name() + ":" + event); }
    std::vector<std::string>& _log;
};

// Takes presses and clicks only, like a full-screen blocker.
class PressOnly : public Component, public IPointerDownHandler, public IPointerClickHandler {
public:
    explicit PressOnly(std::vector<std::string>& log) : _log(log) {}
    void OnPointerDown(PointerEventData&) override { _log.push_back(GetGameObject().Name() + ":down"); }
    void OnPointerClick(PointerEventData&) override { _log.push_back(GetGameObject().Name() + ":click"); }

private:
    std::vector<std::string>& _log;
};

class RejectLeftHalf : public Component, public ICanvasRaycastFilter {
public:
    bool IsRaycastLocationValid(Vector2 p, const Camera*) const override { return p.x >= 960; }
};

// Once armed, switches another graphic off the raycast while it is asked, as a filter with side effects
// might; it lets every point through.
class SwitchOffWhenAsked : public Component, public ICanvasRaycastFilter {
public:
    bool IsRaycastLocationValid(Vector2, const Camera*) const override {
        if (target) target->SetRaycastTarget(false);
        return true;
    }
    Image* target = nullptr;
};

class EventSystemTest : public testing::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        Screen::SetSize(1920, 1080);
        GetEngine().CreateObject("EventSystem").AddComponent<EventSystem>();
        _canvas = &MakeCanvas("Canvas", 0);
    }

    Canvas& MakeCanvas(const std::string& name, int32_t order) {
        auto& canvas = GetEngine().CreateObject(name).AddComponent<Canvas>();
        canvas.SetSortingOrder(order);
        return canvas;
    }

    // An image of the given size centred at a screen point of the overlay canvas.
    GameObject& Element(const std::string& name, Vector2 centre, Vector2 size, Transform* parent = nullptr) {
        GameObject& object = GetEngine().CreateObject(name, parent ? parent : &_canvas->GetTransform());
        auto& rect = RectTransform::Ensure(object);
        rect.SetSizeDelta(size);
        object.AddComponent<Image>();
        rect.GetTransform().SetPosition({centre.x, centre.y, 0});
        return object;
    }

    Recorder& Record(GameObject& object) { return object.AddComponent<Recorder>(_log); }

    Canvas* _canvas = nullptr;
    std::vector<std::string> _log;
    testing::InputDriver _input;
};

using Log = std::vector<std::string>;

TEST_F(EventSystemTest, PressGoesToTheTopmostRaycastTarget) {
    GameObject& back = Element("Back", {500, 500}, {400, 400});
    GameObject& front = Element("Front", {600, 500}, {400, 400});
    Record(back);
    Record(front);

    _input.Tap({650, 500});   // both: the later sibling draws on top
    _input.Tap({350, 500});   // only the back one
    _input.Tap({1500, 900});  // nothing
    EXPECT_EQ(_log, (Log{"Front:down", "Front:potential", "Front:up", "Front:click", "Back:down",
                         "Back:potential", "Back:up", "Back:click"}));

    // Not a raycast target, a group that lets rays through, or a filter that refuses: the one below gets it.
    struct Case {
        const char* what;
        std::function<void()> apply;
        std::function<void()> undo;
    };
    Case cases[] = {
        {"raycast target off", [&] { front.GetComponent<Image>()->SetRaycastTarget(false); },
         [&] { front.GetComponent<Image>()->SetRaycastTarget(true); }},
        {"group not blocking", [&] { front.AddComponent<CanvasGroup>().SetBlocksRaycasts(false); },
         [&] { GetEngine().Destroy(*front.GetComponent<CanvasGroup>()); }},
        {"filter", [&] { front.AddComponent<RejectLeftHalf>(); },
         [&] { GetEngine().Destroy(*front.GetComponent<RejectLeftHalf>()); }},
        {"inactive", [&] { front.SetActive(false); }, [&] { front.SetActive(true); }},
    };
    for (auto& c : cases) {
        c.apply();
        _log.clear();
        _input.Tap({650, 500});
        EXPECT_EQ(_log, (Log{"Back:down", "Back:potential", "Back:up", "Back:click"})) << c.what;
        c.undo();
        RunFrames(1);
    }
}

TEST_F(EventSystemTest, ElementsAreHitAsTheyComeGoAndMove) {
    GameObject& back = Element("Back", {500, 500}, {400, 400});
    GameObject& front = Element("Front", {500, 500}, {400, 400});
    Record(back);
    Record(front);
    const auto pressed = [&](Vector2 at) {
        _log.clear();
        _input.Tap(at);
        return _log.empty() ? std::string("nothing") : _log.front();
    };
    EXPECT_EQ(pressed({500, 500}), "Front:down");
    // Moved below its sibling after it was hit: the order is the hierarchy's now, not a remembered one.
    front.GetTransform().SetAsFirstSibling();
    EXPECT_EQ(pressed({500, 500}), "Back:down");
    // An element made after the first taps is hit, and once destroyed it is gone.
    GameObject& late = Element("Late", {500, 500}, {100, 100});
    Record(late);
    EXPECT_EQ(pressed({500, 500}), "Late:down");
    GetEngine().Destroy(late);
    RunFrames(1);
    EXPECT_EQ(pressed({500, 500}), "Back:down");
    // Its object switched off and on, or its graphic disabled and enabled again.
    back.SetActive(false);
    EXPECT_EQ(pressed({500, 500}), "Front:down");
    back.SetActive(true);
    EXPECT_EQ(pressed({500, 500}), "Back:down");
    back.GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(pressed({500, 500}), "Front:down");
    back.GetComponent<Image>()->SetEnabled(true);
    EXPECT_EQ(pressed({500, 500}), "Back:down");

    // The first enabled graphic of an element stands for it: while that one lets rays pass, a second one
    // that catches them changes nothing.
    auto& text = back.AddComponent<Text>();
    back.GetComponent<Image>()->SetRaycastTarget(false);
    EXPECT_EQ(pressed({500, 500}), "Front:down");
    back.GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(pressed({500, 500}), "Back:down");
    text.SetRaycastTarget(false);
    EXPECT_EQ(pressed({500, 500}), "Front:down");
}

// What a raycast found of the trees is kept for the next one while nothing in them changes; every change
// between taps is followed, and so is a filter that switches a graphic off in the middle of a raycast.
TEST_F(EventSystemTest, TheWaysKeptBetweenRaycastsFollowEveryChange) {
    GameObject& back = Element("Back", {500, 500}, {400, 400});
    GameObject& front = Element("Front", {500, 500}, {400, 400});
    Record(back);
    Record(front);
    GameObject& panel = GetEngine().CreateObject("Panel", &_canvas->GetTransform());
    RectTransform::Ensure(panel).SetSizeDelta({1920, 1080});
    panel.GetTransform().SetAsFirstSibling();
    Canvas& high = MakeCanvas("High", 5);
    const auto pressed = [&] {
        _log.clear();
        _input.Tap({500, 500});
        return _log.empty() ? std::string("nothing") : _log.front();
    };
    struct Step {
        const char* what;
        std::function<void()> change;
        const char* pressed;
    };
    const Step steps[] = {
        {"as made", [] {}, "Front:down"},
        {"nothing changed", [] {}, "Front:down"},
        {"moved under the panel, below its old sibling",
         [&] { front.GetTransform().SetParent(&panel.GetTransform()); }, "Back:down"},
        {"the panel moved to a canvas sorted higher",
         [&] { panel.GetTransform().SetParent(&high.GetTransform(), false); }, "Front:down"},
        {"a group letting rays through on the panel",
         [&] { panel.AddComponent<CanvasGroup>().SetBlocksRaycasts(false); }, "Back:down"},
        {"the group blocking again", [&] { panel.GetComponent<CanvasGroup>()->SetBlocksRaycasts(true); },
         "Front:down"},
        {"the higher canvas switched off", [&] { high.SetEnabled(false); }, "Back:down"},
        {"and on", [&] { high.SetEnabled(true); }, "Front:down"},
        {"the front moved away", [&] { front.GetTransform().SetPosition({1500, 500, 0}); }, "Back:down"},
        {"the back shrunk off the point", [&] { RectTransform::Of(back)->SetSizeDelta({100, 100}); back.GetTransform().SetPosition({300, 300, 0}); }, "nothing"},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(pressed(), step.pressed) << step.what;
    }

    // Three on top of each other; the lowest, asked first, switches the topmost off while it is asked:
    // the topmost is no hit of that raycast, kept ways or not.
    GameObject& low = Element("Low", {1000, 300}, {200, 200});
    GameObject& middle = Element("Middle", {1000, 300}, {200, 200});
    GameObject& top = Element("Top", {1000, 300}, {200, 200});
    for (GameObject* object : {&low, &middle, &top}) Record(*object);
    auto& switcher = low.AddComponent<SwitchOffWhenAsked>();
    const auto pressedThere = [&] {
        _log.clear();
        _input.Tap({1000, 300});
        return _log.empty() ? std::string("nothing") : _log.front();
    };
    EXPECT_EQ(pressedThere(), "Top:down");
    EXPECT_EQ(pressedThere(), "Top:down");
    switcher.target = top.GetComponent<Image>();
    EXPECT_EQ(pressedThere(), "Middle:down");
    switcher.target = nullptr;
    top.GetComponent<Image>()->SetRaycastTarget(true);
    EXPECT_EQ(pressedThere(), "Top:down");
}

TEST_F(EventSystemTest, FilterAboveReachesEveryElementBelowIt) {
    // A panel without a graphic of its own, refusing the screen's left half, over two pads; the one on
    // the right is under another filter-free element, and a canvas of its own sorting sits beneath that
    // panel too, out of its filter's reach.
    GameObject& panel = GetEngine().CreateObject("Panel", &_canvas->GetTransform());
    RectTransform::Ensure(panel).SetSizeDelta({1920, 1080});
    panel.AddComponent<RejectLeftHalf>();
    Record(Element("Left", {500, 500}, {200, 200}, &panel.GetTransform()));
    GameObject& box = GetEngine().CreateObject("Box", &panel.GetTransform());
    RectTransform::Ensure(box).SetSizeDelta({1920, 1080});
    Record(Element("Right", {1500, 500}, {200, 200}, &box.GetTransform()));
    GameObject& popup = Element("Popup", {300, 900}, {200, 200}, &panel.GetTransform());
    auto& popupCanvas = popup.AddComponent<Canvas>();
    popupCanvas.SetOverrideSorting(true);
    Record(popup);

    const auto pressed = [&](Vector2 at) {
        _log.clear();
        _input.Tap(at);
        return _log.empty() ? std::string("nothing") : _log.front();
    };
    struct Case {
        Vector2 at;
        const char* expected;
    };
    for (int round = 0; round < 2; ++round) {
        for (const Case& c :
             {Case{{500, 500}, "nothing"}, Case{{1500, 500}, "Right:down"}, Case{{300, 900}, "Popup:down"}}) {
            EXPECT_EQ(pressed(c.at), c.expected) << c.at.x << "," << c.at.y << " round " << round;
        }
        // Met in the other order the second time round.
        box.GetTransform().SetAsFirstSibling();
    }
}

TEST_F(EventSystemTest, SortOrderBeatsHierarchyAndEventsBubbleToTheHandler) {
    Canvas& upper = MakeCanvas("Upper", 5);
    // Made later but on a canvas sorted lower: still beneath.
    GameObject& low = Element("Low", {500, 500}, {200, 200});
    GameObject& high = Element("High", {500, 500}, {200, 200}, &upper.GetTransform());
    GameObject& leaf = Element("Leaf", {500, 500}, {50, 50}, &high.GetTransform());
    Record(low);
    Record(high);
    _input.Tap({500, 500});
    // The leaf is hit but handles nothing: the press goes up to its parent.
    EXPECT_EQ(_log, (Log{"High:down", "High:potential", "High:up", "High:click"}));

    // A nested canvas overriding the sorting order lifts its subtree over an upper canvas.
    auto& nested = low.AddComponent<Canvas>();
    nested.SetOverrideSorting(true);
    nested.SetSortingOrder(9);
    _log.clear();
    _input.Tap({500, 500});
    EXPECT_EQ(_log, (Log{"Low:down", "Low:potential", "Low:up", "Low:click"}));
    (void)leaf;
}

TEST_F(EventSystemTest, GroupsAboveACanvasThatSortsOnItsOwnDoNotReachIt) {
    GameObject& panel = Element("Panel", {500, 500}, {400, 400});
    Record(panel);
    panel.AddComponent<CanvasGroup>().SetBlocksRaycasts(false);
    GameObject& popup = Element("Popup", {500, 500}, {200, 200}, &panel.GetTransform());
    auto& canvas = popup.AddComponent<Canvas>();
    canvas.SetOverrideSorting(true);
    canvas.SetSortingOrder(3);
    Record(popup);
    _input.Tap({500, 500});
    EXPECT_EQ(_log, (Log{"Popup:down", "Popup:potential", "Popup:up", "Popup:click"}));

    // A group on the popup's own object still lets rays through, even beside one that blocks.
    auto& own = popup.AddComponent<CanvasGroup>();
    own.SetBlocksRaycasts(false);
    popup.AddComponent<CanvasGroup>().SetIgnoreParentGroups(true);
    _log.clear();
    _input.Tap({500, 500});
    EXPECT_TRUE(_log.empty());
    own.SetBlocksRaycasts(true);
    _input.Tap({500, 500});
    EXPECT_EQ(_log, (Log{"Popup:down", "Popup:potential", "Popup:up", "Popup:click"}));
}

TEST_F(EventSystemTest, CanvasesAnywhereInTheScenesAreRaycastInHierarchyOrder) {
    // Two more canvases of the main canvas's order, each with a pad over the same point: one under a plain
    // object made first, one kept across scene loads. At equal order the one later in the hierarchy is on
    // top: the kept scene's, then the active scene's roots in their order.
    GameObject& world = GetEngine().CreateObject("World");
    world.GetTransform().SetAsFirstSibling();
    GameObject& inWorld = GetEngine().CreateObject("InWorld", &world.GetTransform());
    auto& worldCanvas = inWorld.AddComponent<Canvas>();
    Record(Element("WorldPad", {500, 500}, {200, 200}, &worldCanvas.GetTransform()));
    Record(Element("MainPad", {500, 500}, {200, 200}));
    Canvas& kept = MakeCanvas("Kept", 0);
    GetEngine().DontDestroyOnLoad(kept.GetGameObject());
    Record(Element("KeptPad", {500, 500}, {200, 200}, &kept.GetTransform()));

    const auto pressed = [&] {
        _log.clear();
        _input.Tap({500, 500});
        return _log.empty() ? std::string("nothing") : _log.front();
    };
    EXPECT_EQ(pressed(), "KeptPad:down");
    kept.GetGameObject().SetActive(false);
    EXPECT_EQ(pressed(), "MainPad:down");
    // The world's canvas moves after the main one.
    world.GetTransform().SetAsLastSibling();
    EXPECT_EQ(pressed(), "WorldPad:down");

    // Under a group above it that lets rays through, or with its canvas switched off, the world's pad is
    // not hit; nor once its canvas is gone.
    auto& group = world.AddComponent<CanvasGroup>();
    group.SetBlocksRaycasts(false);
    EXPECT_EQ(pressed(), "MainPad:down");
    group.SetBlocksRaycasts(true);
    EXPECT_EQ(pressed(), "WorldPad:down");
    worldCanvas.SetEnabled(false);
    EXPECT_EQ(pressed(), "MainPad:down");
    worldCanvas.SetEnabled(true);
    GetEngine().Destroy(inWorld);
    RunFrames(1);
    EXPECT_EQ(pressed(), "MainPad:down");
    _canvas->GetGameObject().SetActive(false);
    EXPECT_EQ(pressed(), "nothing");
}

TEST_F(EventSystemTest, FullScreenBlockerSwallowsEverythingBeneath) {
    GameObject& buttonObject = Element("Button", {500, 500}, {200, 100});
    auto& button = buttonObject.AddComponent<Button>();
    int clicks = 0;
    (void)button.OnClick().Subscribe([&](const Unit&) { ++clicks; });
    EXPECT_TRUE(_input.ClickButton("Canvas/Button"));
    EXPECT_EQ(clicks, 1);

    Canvas& top = MakeCanvas("Top", 10);
    GameObject& blocker = GetEngine().CreateObject("Blocker", &top.GetTransform());
    auto& rect = RectTransform::Ensure(blocker);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    blocker.AddComponent<Image>().SetColor(Color::Clear());
    blocker.AddComponent<PressOnly>(_log);

    EXPECT_FALSE(_input.ClickButton("Canvas/Button"));
    _input.Drag({10, 10}, {1900, 1070}, 3);
    _input.Click({500, 500});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(_log, (Log{"Blocker:down", "Blocker:click", "Blocker:down", "Blocker:click", "Blocker:down",
                         "Blocker:click"}));
}

TEST_F(EventSystemTest, ReleaseSendsUpThenClickThenEndDrag) {
    auto& recorder = Record(Element("Pad", {500, 500}, {600, 600}));
    // A finger and the mouse give the same events.
    for (bool mouse : {false, true}) {
        _log.clear();
        if (mouse) {
            _input.MouseDrag({400, 500}, {600, 500}, 4);
        } else {
            _input.Drag({400, 500}, {600, 500}, 4);
        }
        EXPECT_EQ(_log, (Log{"Pad:down", "Pad:potential", "Pad:begin", "Pad:drag", "Pad:drag", "Pad:drag",
                             "Pad:drag", "Pad:up", "Pad:click", "Pad:end"}))
            << (mouse ? "mouse" : "touch");
        EXPECT_FLOAT_EQ(recorder.lastDelta.x, 50);
    }

    // Released outside the pressed element: no click, the drag still ends.
    _log.clear();
    _input.Drag({500, 500}, {1500, 500}, 2);
    EXPECT_EQ(_log,
              (Log{"Pad:down", "Pad:potential", "Pad:begin", "Pad:drag", "Pad:drag", "Pad:up", "Pad:end"}));

    // A press that does not move is a click without any drag events.
    _log.clear();
    _input.TouchDown(0, {500, 500});
    _input.Frame(5);
    _input.TouchUp(0, {500, 500});
    _input.Frame();
    EXPECT_EQ(_log, (Log{"Pad:down", "Pad:potential", "Pad:up", "Pad:click"}));
}

TEST_F(EventSystemTest, DragBeginsOnlyAtTheThreshold) {
    auto& recorder = Record(Element("Pad", {500, 500}, {600, 600}));
    struct Case {
        int32_t threshold;
        Vector2 move;
        bool begins;
    };
    const Case cases[] = {
        {10, {9, 0}, false}, {10, {10, 0}, true},   {10, {6, 7}, false},  {10, {6, 8}, true},
        {0, {1, 0}, true},   {25, {0, -24}, false}, {25, {0, -25}, true},
    };
    for (const auto& c : cases) {
        EventSystem::Current()->SetPixelDragThreshold(c.threshold);
        _log.clear();
        _input.Drag({500, 500}, Vector2(500, 500) + c.move, 1);
        bool began = std::find(_log.begin(), _log.end(), "Pad:begin") != _log.end();
        EXPECT_EQ(began, c.begins) << "threshold " << c.threshold << " move " << c.move.x << "," << c.move.y;
        // A press that never began a drag still clicks.
        EXPECT_NE(std::find(_log.begin(), _log.end(), "Pad:click"), _log.end());
    }
    // Movement below the threshold accumulates: the drag begins once the total reaches it.
    EventSystem::Current()->SetPixelDragThreshold(10);
    _log.clear();
    _input.Drag({500, 500}, {512, 500}, 4);
    EXPECT_EQ(_log,
              (Log{"Pad:down", "Pad:potential", "Pad:begin", "Pad:drag", "Pad:up", "Pad:click", "Pad:end"}));
    EXPECT_FLOAT_EQ(recorder.beginPosition.x, 512);
}

TEST_F(EventSystemTest, DraggingAnotherObjectThanThePressedOneCancelsTheClick) {
    GameObject& list = Element("List", {500, 500}, {600, 600});
    Record(list);
    GameObject& cell = Element("Cell", {500, 500}, {100, 100}, &list.GetTransform());
    cell.AddComponent<PressOnly>(_log);
    _input.Drag({500, 500}, {500, 560}, 2);
    // The cell takes the press; the list takes the drag and the cell's press is released unclicked.
    EXPECT_EQ(_log, (Log{"Cell:down", "List:potential", "List:begin", "List:drag", "List:drag", "List:end"}));
}

TEST_F(EventSystemTest, FingersArePointersOfTheirOwn) {
    Record(Element("Left", {300, 500}, {200, 200}));
    Record(Element("Right", {1300, 500}, {200, 200}));
    _input.TouchDown(0, {300, 500});
    _input.TouchDown(1, {1300, 500});
    _input.Frame();
    _input.TouchUp(1, {1300, 500});
    _input.Frame();
    _input.TouchUp(0, {300, 500});
    _input.Frame();
    EXPECT_EQ(_log, (Log{"Left:down", "Left:potential", "Right:down", "Right:potential", "Right:up",
                         "Right:click", "Left:up", "Left:click"}));
}

TEST_F(EventSystemTest, CameraCanvasReadsPointersThroughItsCamera) {
    auto& camera = GetEngine().CreateObject("Camera").AddComponent<Camera>();
    camera.SetOrthographicSize(5);
    camera.GetTransform().SetPosition({3, -2, -10});
    _canvas->SetRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
    _canvas->SetWorldCamera(&camera);
    GameObject& object = GetEngine().CreateObject("Element", &_canvas->GetTransform());
    auto& rect = RectTransform::Ensure(object);
    rect.SetAnchors({1, 1}, {1, 1});
    rect.SetPivot({1, 1});
    rect.SetSizeDelta({100, 100});
    rect.SetAnchoredPosition({0, 0});
    object.AddComponent<Image>();
    Record(object);

    // Top right corner of the screen, whatever the camera and canvas scale.
    _input.Tap({1870, 1030});
    _input.Tap({1810, 1030});
    EXPECT_EQ(_log, (Log{"Element:down", "Element:potential", "Element:up", "Element:click"}));
    EXPECT_EQ(testing::InputDriver::ScreenCenterOf(rect).x, 1870);

    // An overlay canvas draws over camera canvases whatever their sorting orders.
    _canvas->SetSortingOrder(50);
    Canvas& overlay = MakeCanvas("Overlay", -5);
    GameObject& cover = GetEngine().CreateObject("Cover", &overlay.GetTransform());
    RectTransform::Ensure(cover).SetSizeDelta({1920, 1080});
    cover.AddComponent<Image>();
    Record(cover);
    _log.clear();
    _input.Tap({1870, 1030});
    EXPECT_EQ(_log, (Log{"Cover:down", "Cover:potential", "Cover:up", "Cover:click"}));
}

TEST_F(EventSystemTest, HandlerExceptionIsReportedAndRoutingGoesOn) {
    class Throwing : public Component, public IPointerDownHandler {
    public:
        void OnPointerDown(PointerEventData&) override { throw std::runtime_error("handler failed"); }
    };
    GameObject& object = Element("Pad", {500, 500}, {200, 200});
    object.AddComponent<Throwing>();
    auto& button = object.AddComponent<Button>();
    int clicks = 0;
    (void)button.OnClick().Subscribe([&](const Unit&) { ++clicks; });
    ExpectExceptions();
    _input.Tap({500, 500});
    EXPECT_EQ(ReportedExceptions(), (Log{"handler failed"}));
    EXPECT_EQ(clicks, 1);
}

class EventSystemMouseTest : public testing::EngineFixture {
protected:
    testing::InputDriver _input;
};

TEST_F(EventSystemMouseTest, MouseMakesPointerEventsButNoTouches) {
    Screen::SetSize(1280, 720);
    GetEngine().CreateObject("EventSystem").AddComponent<EventSystem>();
    auto& canvas = GetEngine().CreateObject("Canvas").AddComponent<Canvas>();
    GameObject& object = GetEngine().CreateObject("Button", &canvas.GetTransform());
    RectTransform::Ensure(object).SetSizeDelta({200, 200});
    object.AddComponent<Image>();
    int clicks = 0;
    (void)object.AddComponent<Button>().OnClick().Subscribe([&](const Unit&) { ++clicks; });

    _input.MouseDown({640, 360});
    _input.Frame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::TouchCount(), 0);
    _input.MouseUp({650, 370});
    _input.Frame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_EQ(Input::MouseDelta(), Vector2(10, 10));
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_EQ(clicks, 1);

    // Input left over from one test never reaches the next: a reset forgets it.
    _input.TouchDown(0, {1, 1});
    _input.MouseDown({1, 1});
    GetEngine().Reset();
    _input.Frame();
    EXPECT_EQ(Input::TouchCount(), 0);
    EXPECT_FALSE(Input::GetMouseButton(0));
}

}  // namespace
}  // namespace engine
