#include "town/TownRegistration.h"

#include "engine/core/Engine.h"
#include "engine/core/TemplateRegistry.h"
#include "town/map/MapDropAnimation.h"
#include "town/production/MapProduction.h"
#include "town/residents/HomeCharacterGround.h"
#include "town/residents/MapCharacterSetting.h"

void TownRegistration::Register() {
    engine::TemplateRegistry& templates = engine::Engine::Instance().GetTemplates();
    MapProduction::RegisterTemplate(templates);
    MapDropAnimation::RegisterTemplate();
    // The light falls from the front and above, as the town's pictures are lit.
    HomeCharacterGround::RegisterTemplate(templates, {-0.3f, 0.6f, -1.0f});
    MapCharacterSetting::RegisterTemplateComponents();
}

void TownRegistration::Reset() { MapCharacterSetting::UnregisterTemplateComponents(); }
