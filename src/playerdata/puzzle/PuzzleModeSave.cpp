/*
 * Keeps the mode chosen for each spot and the two introduction flags as plain values in memory.
 * Reading and writing a spot's mode use the same linear search by spot id, which is what holds a
 * spot to one entry. The formatters at the end tie the fields to their positions in the saved
 * array.
 */
#include "playerdata/puzzle/PuzzleModeSave.h"

#include <algorithm>

using engine::codec::Field;

bool PuzzleModeSave::IsTutorialFinished(PuzzleModeType modeType) const {
    switch (modeType) {
        case PuzzleModeType::Shadow:
            return _tutorialShadowFinished;
        case PuzzleModeType::Silhouette:
            return _tutorialSilhouetteFinished;
        default:
            return true;
    }
}

void PuzzleModeSave::SetTutorialFinish(PuzzleModeType modeType) {
    if (modeType == PuzzleModeType::Shadow) _tutorialShadowFinished = true;
    if (modeType == PuzzleModeType::Silhouette) _tutorialSilhouetteFinished = true;
}

PuzzleModeType PuzzleModeSave::GetPuzzleMode(std::int32_t spotId) const {
    auto it = std::ranges::find(_spotList, spotId, &SpotModeData::SpotId);
    // An entry whose stored mode is 0 comes back as value 0, not as Word; the fallback is for a
    // missing entry.
    return it == _spotList.end() ? PuzzleModeType::Word : static_cast<PuzzleModeType>(it->ModeType);
}

void PuzzleModeSave::SetPuzzleMode(std::int32_t spotId, PuzzleModeType modeType) {
    auto it = std::ranges::find(_spotList, spotId, &SpotModeData::SpotId);
    // The search result is replaced by the iterator insert returns, because growing the vector may
    // invalidate the old one. Mode 0 lasts only until the next statement.
    if (it == _spotList.end()) it = _spotList.insert(_spotList.end(), SpotModeData{spotId, 0});
    it->ModeType = static_cast<std::int32_t>(modeType);
}

// Position decides meaning in the saved array: swapping the two flags here would exchange them in
// existing saves.
PuzzleModeSaveFormatter::PuzzleModeSaveFormatter()
    : ArrayRecordFormatter({Field(&PuzzleModeSave::_tutorialSilhouetteFinished),
                            Field(&PuzzleModeSave::_tutorialShadowFinished),
                            Field(&PuzzleModeSave::_spotList)}) {}

PuzzleModeSave_SpotModeDataFormatter::PuzzleModeSave_SpotModeDataFormatter()
    : ArrayRecordFormatter(
          {Field(&PuzzleModeSave::SpotModeData::SpotId), Field(&PuzzleModeSave::SpotModeData::ModeType)}) {}
