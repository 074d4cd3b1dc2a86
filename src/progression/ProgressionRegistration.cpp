#include "progression/ProgressionRegistration.h"

#include "engine/core/Engine.h"
#include "progression/challenge/ChallengeTemplates.h"

void ProgressionRegistration::Register() {
    ChallengeTemplates::Register(engine::Engine::Instance().GetTemplates());
}
