// Pointer routing: a press and a release through a screen of 5,000 UI elements; a frame of a finger
// dragging a scroll view whose content holds 1,000 cells of three elements each; and a frame of a finger
// dragging a recycled list of 1,000 or 10,000 items near its end, where only the cells in sight have views.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/input/InputDevice.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListCell.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecycledList.h"
#include "engine/ui/ScrollRect.h"

namespace {

using namespace engine;

constexpr int kPanels = 50;
constexpr int kButtonsPerPanel = 99;  // 50 panels + 4,950 buttons = 5,000 elements
constexpr int kCells = 1000;

// Panels in a 10 x 5 grid over a 1920 x 1080 screen, each a 11 x 9 grid of buttons with an image and a
// label image, the way a store screen nests cells in pages.
void BuildScreen() {
    Engine& engine = Engine::Instance();
    engine.Reset();
    Screen::SetSize(1920, 1080);
    engine.CreateObject("EventSystem").AddComponent<EventSystem>();
    auto& canvas = engine.CreateObject("Canvas").AddComponent<Canvas>();
    for (int p = 0; p < kPanels; ++p) {
        GameObject& panel = engine.CreateObject("Panel" + std::to_string(p), &canvas.GetTransform());
        auto& rect = RectTransform::Ensure(panel);
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetSizeDelta({192, 216});
        rect.SetAnchoredPosition({static_cast<float>(p % 10) * 192, static_cast<float>(p / 10) * 216});
        panel.AddComponent<Image>();
        for (int b = 0; b < kButtonsPerPanel; ++b) {
            GameObject& cell = engine.CreateObject("Button" + std::to_string(b), &panel.GetTransform());
            auto& r = RectTransform::Ensure(cell);
            r.SetAnchors({0, 0}, {0, 0});
            r.SetPivot({0, 0});
            r.SetSizeDelta({16, 22});
            r.SetAnchoredPosition({static_cast<float>(b % 11) * 17, static_cast<float>(b / 11) * 24});
            cell.AddComponent<Image>();
            cell.AddComponent<Button>();
        }
    }
}

void BM_PressAndReleaseThroughFiveThousandElements(benchmark::State& state) {
    BuildScreen();
    Engine& engine = Engine::Instance();
    // A button in the middle of the screen: panel 24 (row 2, column 4), button 60.
    Vector2 point(4 * 192 + 5 * 17 + 8, 2 * 216 + 5 * 24 + 11);
    Transform* target = engine.GetScenes().ActiveScene().GetRoot(1).GetTransform().Find("Panel24/Button60");
    int64_t clicks = 0;
    (void)target->GetGameObject().GetComponent<Button>()->OnClick().Subscribe([&](const Unit&) { ++clicks; });
    engine.Frame();
    for (auto _ : state) {
        InputDevice::TouchDown(0, point);
        engine.Frame();
        InputDevice::TouchUp(0, point);
        engine.Frame();
    }
    if (clicks != state.iterations()) state.SkipWithError("the press did not reach its button");
    state.counters["elements"] = kPanels * (kButtonsPerPanel + 1);
    engine.Reset();
}
BENCHMARK(BM_PressAndReleaseThroughFiveThousandElements)->Unit(benchmark::kMicrosecond);

// A 400 x 1000 viewport over a column of 1,000 cells, each with an icon and a label below it, the way a
// long item list is laid out without recycling.
ScrollRect& BuildScrollView() {
    Engine& engine = Engine::Instance();
    engine.Reset();
    Screen::SetSize(1920, 1080);
    engine.CreateObject("EventSystem").AddComponent<EventSystem>();
    auto& canvas = engine.CreateObject("Canvas").AddComponent<Canvas>();
    GameObject& view = engine.CreateObject("View", &canvas.GetTransform());
    RectTransform::Ensure(view).SetSizeDelta({400, 1000});
    view.AddComponent<Image>();
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.SetHorizontal(false);
    scroll.SetInertia(false);
    auto& content = RectTransform::Ensure(engine.CreateObject("Content", &view.GetTransform()));
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    content.SetSizeDelta({0, kCells * 100.0f});
    scroll.SetContent(&content);
    for (int i = 0; i < kCells; ++i) {
        GameObject& cell = engine.CreateObject("Cell" + std::to_string(i), &content.GetTransform());
        auto& rect = RectTransform::Ensure(cell);
        rect.SetAnchors({0, 1}, {1, 1});
        rect.SetPivot({0.5f, 1});
        rect.SetSizeDelta({0, 100});
        rect.SetAnchoredPosition({0, static_cast<float>(-100 * i)});
        cell.AddComponent<Image>();
        for (const char* part : {"Icon", "Label"}) {
            auto& r = RectTransform::Ensure(engine.CreateObject(part, &cell.GetTransform()));
            r.SetSizeDelta({80, 80});
            r.GetGameObject().AddComponent<Image>();
        }
    }
    return scroll;
}

void BM_DragFrameOfAScrollViewOfAThousandCells(benchmark::State& state) {
    ScrollRect& scroll = BuildScrollView();
    Engine& engine = Engine::Instance();
    engine.Frame();
    // The finger goes down and begins the drag; each measured frame then moves it 20 pixels up or down.
    InputDevice::TouchDown(0, {960, 500});
    engine.Frame();
    InputDevice::TouchMove(0, {960, 540});
    engine.Frame();
    bool up = true;
    for (auto _ : state) {
        InputDevice::TouchMove(0, {960, up ? 560.0f : 540.0f});
        engine.Frame();
        up = !up;
    }
    if (!scroll.IsDragging()) state.SkipWithError("the finger did not drag the view");
    state.counters["elements"] = kCells * 3;
    engine.Reset();
}
BENCHMARK(BM_DragFrameOfAScrollViewOfAThousandCells)->Unit(benchmark::kMicrosecond);

// Items of 100 units whose views are a cell with an icon and a label, as in the scroll view above.
class Items : public IListDataSource {
public:
    explicit Items(int32_t count) : _count(count) {}
    int32_t GetNumberOfCells(RecycledList&) override { return _count; }
    float GetCellViewSize(RecycledList&, int32_t) override { return 100; }
    ListCell& GetCellView(RecycledList& list, int32_t, int32_t) override { return list.GetCellView("Item"); }

private:
    int32_t _count;
};

void BM_DragFrameOfARecycledList(benchmark::State& state) {
    Engine& engine = Engine::Instance();
    engine.Reset();
    Screen::SetSize(1920, 1080);
    engine.GetTemplates().Register("Item", [] {
        auto root = std::make_unique<GameObject>("Item");
        root->AddComponent<ListCell>();
        root->AddComponent<Image>();
        for (const char* part : {"Icon", "Label"}) {
            GameObject& child = root->CreateChild(part);
            RectTransform::Ensure(child).SetSizeDelta({80, 80});
            child.AddComponent<Image>();
        }
        return root;
    });
    engine.CreateObject("EventSystem").AddComponent<EventSystem>();
    auto& canvas = engine.CreateObject("Canvas").AddComponent<Canvas>();
    GameObject& view = engine.CreateObject("List", &canvas.GetTransform());
    RectTransform::Ensure(view).SetSizeDelta({400, 1000});
    view.AddComponent<Image>();
    auto& list = view.AddComponent<RecycledList>();
    list.GetScrollRect().SetInertia(false);
    const auto count = static_cast<int32_t>(state.range(0));
    list.SetDataSource(std::make_shared<Items>(count));
    list.ReloadData();
    // Near the end, where a search that starts from the first item has the farthest to go.
    list.JumpToDataIndex(count - 20);
    engine.Frame();
    InputDevice::TouchDown(0, {960, 500});
    engine.Frame();
    InputDevice::TouchMove(0, {960, 540});
    engine.Frame();
    bool up = true;
    for (auto _ : state) {
        InputDevice::TouchMove(0, {960, up ? 560.0f : 540.0f});
        engine.Frame();
        up = !up;
    }
    if (!list.GetScrollRect().IsDragging()) state.SkipWithError("the finger did not drag the list");
    state.counters["items"] = static_cast<double>(count);
    state.counters["views"] = static_cast<double>(list.ActiveCellViews().size());
    engine.Reset();
}
BENCHMARK(BM_DragFrameOfARecycledList)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
