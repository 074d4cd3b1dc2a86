#include "town/TownRegistration.h"

#include "engine/core/Engine.h"
#include "engine/core/TemplateRegistry.h"
#include "town/map/MapDropAnimation.h"
#include "town/map/TownScene.h"
#include "town/map/TownSceneData.h"
#include "town/production/MapProduction.h"
#include "town/residents/HomeCharacterGround.h"
#include "town/residents/MapCharacterSetting.h"

void TownRegistration::Register() {
    engine::TemplateRegistry& templates = engine::Engine::Instance().GetTemplates();
    MapProduction::RegisterTemplate(templates);
    MapDropAnimation::RegisterTemplate();
    TownScene::RegisterTemplates(templates);
    HomeCharacterGround::RegisterTemplate(templates, TownSceneData::Home().lightDirection);
    MapCharacterSetting::RegisterTemplateComponents();
}

void TownRegistration::Reset() {
    MapCharacterSetting::UnregisterTemplateComponents();
}
