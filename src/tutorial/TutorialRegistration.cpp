#include "tutorial/TutorialRegistration.h"

#include "engine/core/Engine.h"
#include "puzzle/PuzzleServices.h"
#include "tutorial/puzzle/TutorialPuzzles.h"

namespace {

TutorialPuzzles g_puzzles;

}  // namespace

void TutorialRegistration::Register() {
    TutorialPuzzles::RegisterTemplates(engine::Engine::Instance().GetTemplates());
    puzzle::PuzzleServices::TutorialPuzzles.Set(g_puzzles);
}

void TutorialRegistration::Reset() {
    puzzle::PuzzleServices::TutorialPuzzles.Reset();
}
