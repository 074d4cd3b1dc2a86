#include "progression/ProgressionRegistration.h"

#include "engine/core/Engine.h"
#include "progression/challenge/ChallengeCell.h"
#include "progression/challenge/ChallengeHintDialog.h"
#include "progression/challenge/ChallengePresenter.h"
#include "progression/friendship/CharacterRewardDialog.h"
#include "progression/levelup/LevelupPopup.h"
#include "progression/menu/MenuPresenter.h"

void ProgressionRegistration::Register() {
    engine::TemplateRegistry& templates = engine::Engine::Instance().GetTemplates();
    ChallengePresenter::RegisterTemplate(templates);
    ChallengeCell::RegisterTemplate(templates);
    ChallengeHintDialog::RegisterTemplate(templates);
    LevelupPopup::RegisterTemplate(templates);
    CharacterRewardDialog::RegisterTemplate(templates);
    MenuPresenter::RegisterTemplate(templates);
}
