#pragma once

#include "app/camera/PanZoomCameraController.h"
#include "engine/core/Ref.h"
#include "engine/core/TemplateRegistry.h"
#include "engine/world/Camera.h"
#include "town/map/MapPinchObserver.h"
#include "town/map/MapPresenter.h"
#include "town/map/MapView.h"
#include "town/map/TownSceneData.h"
#include "town/production/MapBuilding.h"
#include "town/residents/HomeCharacterGround.h"

// Builds a town into the running scene from its data: the camera with its touch surface, the tile maps,
// the map's view and presenter with the trunk and the location parent, and as asked the edit UI, the
// production layer and the residents' ground. A friend's town and the tutorial take neither edit mode nor
// productions.
class TownScene {
public:
    struct Options {
        bool editable = true;
        bool productions = true;
        bool residents = true;
    };
    struct Built {
        engine::Ref<engine::Camera> camera;
        engine::Ref<Nimbel::PanZoomCameraController> cameraController;
        engine::Ref<MapPresenter> presenter;
        engine::Ref<MapView> view;
        engine::Ref<MapPinchObserver> pinchObserver;
        engine::Ref<MapBuilding> building;
        engine::Ref<HomeCharacterGround> characterGround;
    };

    static constexpr const char* MapRoot = "Map";
    static constexpr const char* EditCanvas = "MapEditCanvas";
    static constexpr const char* UIAnimator = "Town/MapUI";
    static constexpr const char* EditMenuAnimator = "Town/MapEditMenu";

    static Built Build(const TownSceneData& data, const Options& options);
    // The templates of the map's objects: placed decos, footprint cells, location icons and the trunk.
    static void RegisterTemplates(engine::TemplateRegistry& templates);
};
