#include "tutorial/TutorialRegistration.h"

#include "engine/core/Engine.h"
#include "puzzle/PuzzleServices.h"
#include "tutorial/puzzle/TutorialPuzzles.h"
#include "tutorial/screens/TutorialScreenModels.h"

namespace {

TutorialPuzzles g_puzzles;

}  // namespace

void TutorialRegistration::Register() {
    TutorialPuzzles::RegisterTemplates(engine::Engine::Instance().GetTemplates());
    puzzle::PuzzleServices::TutorialPuzzles.Set(g_puzzles);
    TutorialScreenModels::Register();
}

void TutorialRegistration::Reset() {
    puzzle::PuzzleServices::TutorialPuzzles.Reset();
    TutorialScreenModels::Reset();
}
