/*
 * Defines the slots through which a game reaches its windows, shop, analytics, bundles and scene
 * changes. Each is built with the registry from Slots() and its own name.
 */
#include "puzzle/PuzzleServices.h"

namespace puzzle {

engine::ServiceSlots& PuzzleServices::Slots() {
    // Built on the first call, so the registry exists by the time the first slot below is
    // constructed during static initialisation. A plain global in another file would have no such
    // guaranteed order.
    static engine::ServiceSlots slots("puzzle");
    return slots;
}

engine::ServiceSlot<IPuzzleDialogs> PuzzleServices::Dialogs{Slots(), "PuzzleServices::Dialogs"};
engine::ServiceSlot<IPuzzleShop> PuzzleServices::Shop{Slots(), "PuzzleServices::Shop"};
engine::ServiceSlot<IStagePlayEvents> PuzzleServices::StagePlay{Slots(), "PuzzleServices::StagePlay"};
engine::ServiceSlot<IPuzzleBundles> PuzzleServices::Bundles{Slots(), "PuzzleServices::Bundles"};
engine::ServiceSlot<IPuzzleScenes> PuzzleServices::Scenes{Slots(), "PuzzleServices::Scenes"};
engine::ServiceSlot<ITutorialPuzzleFactory> PuzzleServices::TutorialPuzzles{
    Slots(), "PuzzleServices::TutorialPuzzles"};
engine::ServiceSlot<ITreasureMovies> PuzzleServices::TreasureMovies{Slots(),
                                                                    "PuzzleServices::TreasureMovies"};
engine::ServiceSlot<ITutorialPresent> PuzzleServices::TutorialPresent{Slots(),
                                                                      "PuzzleServices::TutorialPresent"};

}  // namespace puzzle
