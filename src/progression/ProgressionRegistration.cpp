#include "progression/ProgressionRegistration.h"

#include "engine/core/Engine.h"
#include "progression/challenge/ChallengeCell.h"
#include "progression/challenge/ChallengeHintDialog.h"
#include "progression/challenge/ChallengePresenter.h"
#include "progression/collection/CollectionCell.h"
#include "progression/collection/CollectionPresenter.h"
#include "progression/event/EventPresenter.h"
#include "progression/friendship/CharacterRewardDialog.h"
#include "progression/levelup/LevelupPopup.h"
#include "progression/quest/QuestCell.h"
#include "progression/quest/QuestPresenter.h"

void ProgressionRegistration::Register() {
    engine::TemplateRegistry& templates = engine::Engine::Instance().GetTemplates();
    ChallengePresenter::RegisterTemplate(templates);
    ChallengeCell::RegisterTemplate(templates);
    ChallengeHintDialog::RegisterTemplate(templates);
    LevelupPopup::RegisterTemplate(templates);
    CharacterRewardDialog::RegisterTemplate(templates);
    QuestPresenter::RegisterTemplate(templates);
    QuestCell::RegisterTemplate(templates);
    EventPresenter::RegisterTemplate(templates);
    CollectionPresenter::RegisterTemplate(templates);
    CollectionCell::RegisterTemplate(templates);
}
