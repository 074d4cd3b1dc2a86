/*
 * Assembles a running town out of a TownSceneData record. The helpers make the animator
 * controllers, the edit UI and the way points, and Build joins them, collecting references in a
 * MapView::Parts that goes to the view near the end, once the grid, the trunk and the audio exist.
 * Layers turned off in Options leave their references in Built empty. Footprint cells and the
 * trunk are copied from templates by name, so RegisterTemplates has to run before Build.
 */
#include "town/map/TownScene.h"

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/screen/UIBuilder.h"
#include "app/toolkit/AutoSortOrder.h"
#include "app/toolkit/AutoSortZ.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/world/AnimatorController.h"
#include "engine/world/AnimatorControllers.h"
#include "engine/world/Sprite.h"
#include "town/map/MapAreaSetting.h"
#include "town/map/MapAudio.h"
#include "town/map/MapBonusObject.h"
#include "town/map/MapLocation.h"
#include "town/map/MapTrunk.h"
#include "town/map/MovingDummyTileObject.h"
#include "town/map/TileObject.h"
#include "town/residents/CharacterNav.h"
#include "town/residents/CharacterNavPoint.h"

using engine::GameObject;
using Nimbel::UI::UIBuilder;

namespace {

constexpr const char* DropSound = "se_drop_item";
// The edit canvas over the touch surface, the dragged deco between them.
constexpr int32_t SurfaceOrder = 0;
// The gaps between the three orders leave room for another canvas in between without renumbering.
constexpr int32_t DummyOrder = 5;
constexpr int32_t EditOrder = 10;

// Controllers are shared by name, and the first one made wins: if a later town asks for the same
// name with other animation lengths, it gets the first town's controller and its own states and
// transitions are dropped.
std::shared_ptr<const engine::AnimatorController> Controller(
    const std::string& name, std::vector<engine::AnimatorState> states,
    std::vector<engine::AnimatorTransition> transitions) {
    if (auto found = engine::AnimatorControllers::Find(name)) return found;
    auto controller =
        std::make_shared<const engine::AnimatorController>(name, std::move(states), std::move(transitions));
    engine::AnimatorControllers::Register(controller);
    return controller;
}

// Each trigger constant of MapPresenter names both a state and the transition into it, so renaming
// the constant keeps the two together.
std::shared_ptr<const engine::AnimatorController> UIController(
    const TownSceneData::AnimationLengths& lengths) {
    return Controller(TownScene::UIAnimator,
                      {{"Idle", 1, true},
                       {MapPresenter::ShowUITrigger, lengths.showUI},
                       {MapPresenter::HideUITrigger, lengths.hideUI}},
                      {{"", MapPresenter::ShowUITrigger, MapPresenter::ShowUITrigger, std::nullopt},
                       {"", MapPresenter::HideUITrigger, MapPresenter::HideUITrigger, std::nullopt}});
}

// Works like UIController, with the constants of MapView; showing and hiding the menu share the
// one length, 0.2 seconds by default.
std::shared_ptr<const engine::AnimatorController> MenuController(
    const TownSceneData::AnimationLengths& lengths) {
    return Controller(TownScene::EditMenuAnimator,
                      {{"Hidden", 1, true},
                       {MapView::EditMenuShow, lengths.editMenu},
                       {MapView::EditMenuHide, lengths.editMenu}},
                      {{"", MapView::EditMenuShow, MapView::EditMenuShow, std::nullopt},
                       {"", MapView::EditMenuHide, MapView::EditMenuHide, std::nullopt}});
}

// The sprite is 100 by 50, the same two-to-one shape as the default isometric cell of 1 by 0.5. A
// town with cells of another shape needs another size here.
std::shared_ptr<const engine::Tile> MakeTile(const std::string& name) {
    auto tile = std::make_shared<engine::Tile>();
    tile->name = name;
    tile->sprite = engine::Sprite::Make(name, 100, 50);
    return tile;
}

// Serves the touch surface and the edit UI, which both fill the camera's view. The dragged deco
// does not use it, since its canvas has to lie in the world and move with the map.
engine::Canvas& CameraCanvas(GameObject& object, engine::Camera& camera, int32_t order) {
    auto& canvas = object.AddComponent<engine::Canvas>();
    canvas.SetRenderMode(engine::Canvas::RenderMode::ScreenSpaceCamera);
    canvas.SetWorldCamera(&camera);
    canvas.SetSortingOrder(order);
    UIBuilder::Stretch(object);
    return canvas;
}

// The edit mode's canvas (store room, save, exit) and the move menu (fix, cancel, flip, store).
void BuildEditUI(engine::Camera& camera, const TownSceneData& data, MapView::Parts& parts) {
    engine::Engine& engine = engine::Engine::Instance();
    // Every object made here is handed on through parts, so the buttons, the menu and the dragged
    // deco reach the view only when Build calls this function before it adds MapView.
    GameObject& canvas = engine.CreateObject(TownScene::EditCanvas);
    CameraCanvas(canvas, camera, EditOrder);
    parts.uiCanvas = &canvas;
    parts.storeRoomButton = UIBuilder::MakeButton(canvas, "StoreRoomButton", {-780, -440}).button;
    parts.saveButton = UIBuilder::MakeButton(canvas, "SaveButton", {520, -440}).button;
    parts.exitButton = UIBuilder::MakeButton(canvas, "ExitButton", {800, -440}).button;
    // The four menu buttons below are children of this panel and placed relative to it, so they
    // move along with it when its animator plays.
    GameObject& menu = UIBuilder::Panel(canvas, "EditMenu", {1200, 120}, {0, -300});
    parts.editAnimator = &menu.AddComponent<engine::Animator>();
    parts.editAnimator->SetRuntimeAnimatorController(MenuController(data.animation));
    parts.fixButton = UIBuilder::MakeButton(menu, "FixButton", {-420, 0}).button;
    parts.cancelButton = UIBuilder::MakeButton(menu, "CancelButton", {-140, 0}).button;
    parts.flipButton = UIBuilder::MakeButton(menu, "FlipButton", {140, 0}).button;
    parts.storeButton = UIBuilder::MakeButton(menu, "StoreButton", {420, 0}).button;
    parts.editMenu = &menu;

    // The dragged deco: a world-space canvas of 100 units a world unit, caught above the touch surface.
    GameObject& dummy = engine.CreateObject("MovingDummy");
    auto& dummyCanvas = dummy.AddComponent<engine::Canvas>();
    dummyCanvas.SetRenderMode(engine::Canvas::RenderMode::WorldSpace);
    dummyCanvas.SetWorldCamera(&camera);
    dummyCanvas.SetSortingOrder(DummyOrder);
    engine::RectTransform::Ensure(dummy).SetSizeDelta({0, 0});
    // Undoes the factor that MovingDummyTileObject::Init applies to the cell size: at a scale of
    // 0.01, a cell 100 canvas units wide covers 1 world unit again. Changing one without the other
    // would make the cells miss the map's tiles.
    const float scale = 1 / MovingDummyTileObject::CanvasUnitsPerWorldUnit;
    dummy.GetTransform().SetLocalScale({scale, scale, scale});
    MovingDummyTileObject::Parts dummyParts;
    // The cells' parent is created before the image, so the cells are drawn under the deco's
    // picture.
    GameObject& grids = dummy.CreateChild("Grids");
    engine::RectTransform::Ensure(grids);
    dummyParts.gridsRoot = &grids.GetTransform();
    engine::Image& image = UIBuilder::ImagePanel(dummy, "Image", {100, 100});
    engine::RectTransform& imageRect = image.GetRectTransform();
    // With the pivot at the middle of the bottom edge, the picture stands on the canvas's origin
    // and grows upwards when Init gives it the size of its sprite.
    imageRect.SetPivot({0.5f, 0});
    dummyParts.dummyTileObjectImage = &image;
    parts.movingDummyTileObject = &dummy.AddComponent<MovingDummyTileObject>(std::move(dummyParts));
}

// Turns the way points of the data into components and resolves the indices that links, the
// primary point and the map positions use. An index past the end of the list is passed over, so a
// bad entry costs only itself.
CharacterNav& BuildNavigation(GameObject& parent, const TownSceneData& data) {
    GameObject& navObject = parent.CreateChild("CharacterNav");
    // Holds one entry per way point in the data's order, so an index in the data is also an index
    // here.
    std::vector<CharacterNavPoint*> points;
    for (std::size_t i = 0; i < data.wayPoints.size(); ++i) {
        const TownSceneData::WayPoint& way = data.wayPoints[i];
        GameObject& object = navObject.CreateChild("WayPoint" + std::to_string(i));
        object.GetTransform().SetLocalPosition(way.position);
        points.push_back(&object.AddComponent<CharacterNavPoint>(
            CharacterNavPoint::Settings{.walkingAreaRadius = way.radius,
                                        .isOneWay = way.isOneWay,
                                        .excludeFromInitial = way.excludeFromInitial}));
    }
    // Linking takes a second pass because links may point forward: in the home town, point 0 leads
    // to points 1 and 3, which do not exist yet while point 0 is being made.
    for (std::size_t i = 0; i < data.wayPoints.size(); ++i) {
        for (std::size_t link : data.wayPoints[i].links) {
            if (link < points.size()) points[i]->AddNavigator(*points[link]);
        }
    }
    CharacterNav::Settings settings;
    // An index out of range, as in a town without way points, leaves the primary point at the
    // default of Settings.
    if (data.primaryWayPoint < points.size()) settings.primaryNavigator = points[data.primaryWayPoint];
    // A location may appear more than once: the home town gives location 1 both point 0 and point
    // 3.
    std::vector<CharacterNav::MapPosition> positions;
    for (const auto& position : data.mapPositions) {
        if (position.wayPoint < points.size())
            positions.push_back({position.locationId, points[position.wayPoint]});
    }
    return navObject.AddComponent<CharacterNav>(settings, std::move(positions));
}

}  // namespace

// Goes from what others depend on to what depends on it: camera, touch surface, edit UI, tile
// maps, then the optional layers, and the view and presenter last. Moving a step up can leave a
// component without something it needs when it wakes.
TownScene::Built TownScene::Build(const TownSceneData& data, const Options& options) {
    engine::Engine& engine = engine::Engine::Instance();
    Built built;
    GameObject& cameraObject = engine.CreateObject("Main Camera");
    // The map is built around z 0, so the camera stands back from it on the z axis.
    cameraObject.GetTransform().SetPosition({0, 0, -10});
    engine::Camera& camera = cameraObject.AddComponent<engine::Camera>();
    camera.MakeMain();
    built.camera = &camera;

    GameObject& surfaceCanvas = engine.CreateObject("MapCanvas");
    CameraCanvas(surfaceCanvas, camera, SurfaceOrder);
    GameObject& surface = surfaceCanvas.CreateChild("TouchSurface");
    UIBuilder::AddTouchCatcher(surface);
    Nimbel::PanZoomCameraController::Settings settings;
    settings.camera = &camera;
    settings.minZoomSize = data.minZoomSize;
    settings.maxZoomSize = data.maxZoomSize;
    settings.contentMinPos = data.contentMin;
    settings.contentMaxPos = data.contentMax;
    // The controller shares its object with the touch catcher, which covers the whole screen at
    // the lowest order, so it gets the touches that no canvas above it takes.
    auto& controller = surface.AddComponent<Nimbel::PanZoomCameraController>(settings);
    controller.Init(data.maxZoomSize, data.contentMin, data.contentMax);
    built.cameraController = &controller;

    MapView::Parts parts;
    parts.camera = &camera;
    parts.cameraController = &controller;
    // Without edit mode the edit fields of parts stay unset, and the view has to do without the
    // buttons, the menu and the dragged deco.
    if (options.editable) BuildEditUI(camera, data, parts);

    // Each component wakes as it is added, after the parts it finds.
    GameObject& root = engine.CreateObject(MapRoot);
    GameObject& gridObject = root.CreateChild("Grid");
    engine::Grid& grid = gridObject.AddComponent<engine::Grid>();
    grid.SetCellSize(data.cellSize);
    grid.SetLayout(engine::CellLayout::Isometric);
    parts.tileGrid = &grid;
    // The three tile maps are children of the grid, so they share its cell size and layout and a
    // tile coordinate means the same place in each.
    parts.tileObjectMap = &gridObject.CreateChild("TileObjectMap").AddComponent<engine::Tilemap>();
    parts.gridLayer = &gridObject.CreateChild("GridLayer").AddComponent<engine::Tilemap>();
    parts.largeGridLayer = &gridObject.CreateChild("LargeGridLayer").AddComponent<engine::Tilemap>();
    parts.gridBaseTile = MakeTile(data.gridTile);
    parts.gridBaseLargeTile = MakeTile(data.gridLargeTile);
    // Needs the object map, so it follows that map's creation; the reference is kept for the
    // presenter at the end.
    auto& area = gridObject.AddComponent<MapAreaSetting>(parts.tileObjectMap, data.area);

    parts.locationParent = &root.CreateChild("Locations").GetTransform();
    GameObject& bonus = root.CreateChild("MapBonusObject");
    MapBonusObject::Parts bonusParts;
    for (std::size_t i = 0; i < data.trunkPoints.size(); ++i) {
        GameObject& point = bonus.CreateChild("TrunkPoint" + std::to_string(i));
        // The points are local to the bonus object, so they move with the map root.
        point.GetTransform().SetLocalPosition(data.trunkPoints[i]);
        bonusParts.trunkPositions.emplace_back(&point.GetTransform());
    }
    // Copied from the template that RegisterTemplates registers, and made before MapBonusObject,
    // which receives it with its parts.
    bonusParts.trunk = engine.Instantiate<MapTrunk>(MapTrunk::Template, &bonus.GetTransform());
    parts.mapBonusObject = &bonus.AddComponent<MapBonusObject>(std::move(bonusParts));

    GameObject& audio = root.CreateChild("MapAudio");
    auto& drop = audio.AddComponent<engine::AudioSource>();
    auto clip = engine::AudioClips::Find(DropSound);
    // A clip already registered under this name is used as it is. Otherwise one is registered
    // here, which also lets the next Build find it.
    drop.SetClip(clip ? clip : engine::AudioClips::Register(DropSound, 1));
    auto& mapAudio = audio.AddComponent<MapAudio>(engine::Ref<engine::AudioSource>(&drop));
    parts.mapAudio = &mapAudio;

    // The production layer comes after the audio because it shares the view's MapAudio.
    if (options.productions) {
        GameObject& layer = root.CreateChild("MapBuilding");
        MapBuilding::Parts buildingParts;
        buildingParts.productionParent = &layer.CreateChild("Productions").GetTransform();
        buildingParts.mapAudio = &mapAudio;
        built.building = &layer.AddComponent<MapBuilding>(std::move(buildingParts));
    }
    // The way points are built first, since the ground is given its navigation when it is added.
    if (options.residents) {
        GameObject& ground = root.CreateChild("CharacterGround");
        CharacterNav& navigation = BuildNavigation(ground, data);
        HomeCharacterGround::Parts groundParts;
        groundParts.charaGround = &ground.CreateChild("Characters").GetTransform();
        groundParts.navigation = &navigation;
        built.characterGround = &ground.AddComponent<HomeCharacterGround>(std::move(groundParts));
    }

    // The animator goes on the root before the view and the presenter, so it is already there when
    // they wake. Its triggers are the presenter's own constants.
    root.AddComponent<engine::Animator>().SetRuntimeAnimatorController(UIController(data.animation));
    built.pinchObserver = &root.AddComponent<MapPinchObserver>(&controller);
    // Gives parts away by move, so anything else the view should know has to be filled in above
    // this line.
    built.view = &root.AddComponent<MapView>(std::move(parts));
    built.presenter = &root.AddComponent<MapPresenter>(&area);
    return built;
}

void TownScene::RegisterTemplates(engine::TemplateRegistry& templates) {
    templates.Register(TileObject::Template, [] {
        auto root = std::make_unique<GameObject>(TileObject::Template);
        root->AddComponent<engine::SpriteRenderer>();
        root->AddComponent<Nimbel::AutoSortOrder>(0, false);
        root->AddComponent<Nimbel::AutoSortZ>(0, false);
        // Added last because TileObject::Awake looks up the renderer and both sorting components
        // on this object; one added after it could be missed.
        root->AddComponent<TileObject>();
        return root;
    });
    // These classes register their own templates, so each name stays beside the code that builds
    // the object.
    MovingDummyTileObject::RegisterTemplate(templates);
    MapLocation::RegisterTemplate(templates);
    MapTrunk::RegisterTemplate(templates);
}
