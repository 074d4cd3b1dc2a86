#include "progression/ProgressionRegistration.h"

#include "engine/core/Engine.h"
#include "progression/friendship/CharacterRewardDialog.h"
#include "progression/levelup/LevelupPopup.h"

void ProgressionRegistration::Register() {
    engine::TemplateRegistry& templates = engine::Engine::Instance().GetTemplates();
    LevelupPopup::RegisterTemplate(templates);
    CharacterRewardDialog::RegisterTemplate(templates);
}
