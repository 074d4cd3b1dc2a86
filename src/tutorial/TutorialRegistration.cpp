/*
 * Plugs the tutorial into the puzzle and town code: Register adds the dialog and puzzle templates
 * to the engine's registry and sets the service slots through which the lower folders reach the
 * tutorial. Reset empties those slots again but does not take the templates out of the registry.
 */
#include "tutorial/TutorialRegistration.h"

#include "engine/core/Engine.h"
#include "puzzle/PuzzleServices.h"
#include "town/TownServices.h"
#include "tutorial/dialog/TutorialPresentDialog.h"
#include "tutorial/dialog/TutorialReviewDialog.h"
#include "tutorial/dialog/TutorialScenarioDialog.h"
#include "tutorial/home/TutorialHomeModel.h"
#include "tutorial/puzzle/TutorialPuzzles.h"
#include "tutorial/screens/TutorialScreenModels.h"

namespace {

// These have static storage, so they outlive the call to Register, and a later Register after a
// Reset hands the same objects to the slots.
TutorialPuzzles g_puzzles;
TutorialPresentDialog::Opener g_present;
TutorialHomeModels g_homeModels;

}  // namespace

void TutorialRegistration::Register() {
    engine::TemplateRegistry& templates = engine::Engine::Instance().GetTemplates();
    TutorialPuzzles::RegisterTemplates(templates);
    puzzle::PuzzleServices::TutorialPuzzles.Set(g_puzzles);
    TutorialScenarioDialog::RegisterTemplate(templates);
    TutorialReviewDialog::RegisterTemplate(templates);
    TutorialPresentDialog::RegisterTemplate(templates);
    puzzle::PuzzleServices::TutorialPresent.Set(g_present);
    TownServices::TutorialHome.Set(g_homeModels);
    TutorialScreenModels::Register();
}

void TutorialRegistration::Reset() {
    puzzle::PuzzleServices::TutorialPuzzles.Reset();
    puzzle::PuzzleServices::TutorialPresent.Reset();
    TownServices::TutorialHome.Reset();
    TutorialScreenModels::Reset();
}
