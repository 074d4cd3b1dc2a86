// Frames of the pan and zoom camera over a town-sized map: a 100 x 100 tile map seen through an
// orthographic camera, with the touch surface over the whole screen. One benchmark is a frame of a finger
// dragging the view, the other a frame of two fingers pinching it.
#include <benchmark/benchmark.h>

#include <memory>

#include "app/camera/PanZoomCameraController.h"
#include "app/device/Device.h"
#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/input/InputDevice.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/Camera.h"
#include "engine/world/Grid.h"
#include "engine/world/Tilemap.h"

namespace {

using namespace engine;

constexpr int kTiles = 100;

Nimbel::PanZoomCameraController& BuildMap() {
    Engine& engine = Engine::Instance();
    engine.Reset();
    Screen::SetSize(1920, 1080);
    Nimbel::Common::Device::RuntimeInitializeOnLoad();
    engine.CreateObject("EventSystem").AddComponent<EventSystem>();

    GameObject& map = engine.CreateObject("Map");
    map.AddComponent<Grid>();
    auto& tilemap = engine.CreateObject("Ground", &map.GetTransform()).AddComponent<Tilemap>();
    auto grass = std::make_shared<Tile>(Tile{"grass", Sprite::Make("tile_grass", 128, 128)});
    auto road = std::make_shared<Tile>(Tile{"road", Sprite::Make("tile_road", 128, 128)});
    for (int x = 0; x < kTiles; ++x) {
        for (int y = 0; y < kTiles; ++y)
            tilemap.SetTile({x, y, 0}, (x % 7 == 0 || y % 9 == 0) ? road : grass);
    }

    GameObject& cameraObject = engine.CreateObject("Camera");
    cameraObject.GetTransform().SetPosition({50, 50, -10});
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.MakeMain();

    auto& canvas = engine.CreateObject("Canvas").AddComponent<Canvas>();
    GameObject& surface = engine.CreateObject("Surface", &canvas.GetTransform());
    auto& rect = RectTransform::Ensure(surface);
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetSizeDelta({0, 0});
    surface.AddComponent<Image>();
    Nimbel::PanZoomCameraController::Settings settings;
    settings.camera = &camera;
    auto& controller = surface.AddComponent<Nimbel::PanZoomCameraController>(settings);
    controller.Init(7, {0, 0}, {kTiles, kTiles});
    camera.SetOrthographicSize(5);
    controller.SetCameraPosition({50, 50, -10});
    engine.Frame();
    return controller;
}

void BM_DragFrameOverATileMap(benchmark::State& state) {
    Nimbel::PanZoomCameraController& controller = BuildMap();
    Engine& engine = Engine::Instance();
    // The finger goes down and begins the drag; each measured frame then moves it 20 pixels left or right.
    InputDevice::TouchDown(0, {960, 540});
    engine.Frame();
    InputDevice::TouchMove(0, {1000, 540});
    engine.Frame();
    bool right = true;
    for (auto _ : state) {
        InputDevice::TouchMove(0, {right ? 1020.0f : 1000.0f, 540});
        engine.Frame();
        right = !right;
    }
    float before = controller.CameraPosition().x;
    InputDevice::TouchMove(0, {1200, 540});
    engine.Frame();
    if (controller.CameraPosition().x == before) state.SkipWithError("the finger did not move the view");
    state.counters["tiles"] = kTiles * kTiles;
    engine.Reset();
}
BENCHMARK(BM_DragFrameOverATileMap)->Unit(benchmark::kMicrosecond);

void BM_PinchFrameOverATileMap(benchmark::State& state) {
    Nimbel::PanZoomCameraController& controller = BuildMap();
    Engine& engine = Engine::Instance();
    InputDevice::TouchDown(0, {860, 540});
    InputDevice::TouchDown(1, {1060, 540});
    engine.Frame();
    InputDevice::TouchMove(0, {840, 540});
    InputDevice::TouchMove(1, {1080, 540});
    engine.Frame();
    // Each measured frame spreads or closes the fingers by 20 pixels each, zooming about their midpoint.
    bool spread = true;
    for (auto _ : state) {
        InputDevice::TouchMove(0, {spread ? 820.0f : 840.0f, 540});
        InputDevice::TouchMove(1, {spread ? 1100.0f : 1080.0f, 540});
        engine.Frame();
        spread = !spread;
    }
    float size = controller.Camera()->OrthographicSize();
    InputDevice::TouchMove(0, {700, 540});
    engine.Frame();
    if (controller.Camera()->OrthographicSize() == size)
        state.SkipWithError("the fingers did not zoom the view");
    state.counters["tiles"] = kTiles * kTiles;
    engine.Reset();
}
BENCHMARK(BM_PinchFrameOverATileMap)->Unit(benchmark::kMicrosecond);

}  // namespace
