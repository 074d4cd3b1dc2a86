/*
 * Makes the town's objects known to the engine at start-up and takes part of that back at the end.
 * Register has the town's classes add their own templates and component types, then gives the home
 * scene to the engine's scenes. Reset removes the residents' component types and empties the
 * service slots; it touches neither the templates nor the scene.
 */
#include "town/TownRegistration.h"

#include "engine/core/Engine.h"
#include "engine/core/TemplateRegistry.h"
#include "town/TownServices.h"
#include "town/home/HomePresenter.h"
#include "town/location/LocationCell.h"
#include "town/location/LocationPresenter.h"
#include "town/location/LocationRewardDialog.h"
#include "town/location/LocationScenarioDialog.h"
#include "town/map/MapDropAnimation.h"
#include "town/map/TownScene.h"
#include "town/map/TownSceneData.h"
#include "town/production/MapProduction.h"
#include "town/residents/HomeCharacterGround.h"
#include "town/residents/MapCharacterSetting.h"
#include "town/skin/LocationSkinCell.h"
#include "town/skin/LocationSkinPresenter.h"
#include "town/storeroom/StoreRoomCell.h"
#include "town/storeroom/StoreRoomPresenter.h"

void TownRegistration::Register() {
    engine::TemplateRegistry& templates = engine::Engine::Instance().GetTemplates();
    MapProduction::RegisterTemplate(templates);
    MapDropAnimation::RegisterTemplate();
    TownScene::RegisterTemplates(templates);
    // The light direction is read from the home's scene data here, at registration, not when the
    // home scene loads.
    HomeCharacterGround::RegisterTemplate(templates, TownSceneData::Home().lightDirection);
    MapCharacterSetting::RegisterTemplateComponents();
    LocationPresenter::RegisterTemplate(templates);
    LocationCell::RegisterTemplate(templates);
    LocationRewardDialog::RegisterTemplate(templates);
    LocationScenarioDialog::RegisterTemplate(templates);
    LocationSkinPresenter::RegisterTemplate(templates);
    LocationSkinCell::RegisterTemplate(templates);
    StoreRoomPresenter::RegisterTemplate(templates);
    StoreRoomCell::RegisterTemplate(templates);
    HomePresenter::RegisterScene(engine::Engine::Instance().GetScenes());
}

void TownRegistration::Reset() {
    // The counterpart of RegisterTemplateComponents in Register.
    MapCharacterSetting::UnregisterTemplateComponents();
    TownServices::Slots().Reset();
}
