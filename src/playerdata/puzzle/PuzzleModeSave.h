#pragma once

#include <cstdint>
#include <vector>

#include "engine/codec/ArrayRecordFormatter.h"
#include "playerdata/puzzle/PuzzleModeType.h"

// Which puzzle mode each spot's next stage is played in, and whether the player has met the Silhouette
// and Shadow modes (the first stage in such a mode shows its introduction). Lives inside the user save
// and never saves itself. The flags only go from false to true; an entry, once added, only changes mode.
class PuzzleModeSave {
public:
    // The next mode of one spot; a nil-stored entry reads as spot 0 and mode 0.
    class SpotModeData {
    public:
        std::int32_t SpotId = 0;
        std::int32_t ModeType = 0;

        bool operator==(const SpotModeData&) const = default;
    };

    // Word and every value other than Silhouette and Shadow count as met.
    bool IsTutorialFinished(PuzzleModeType modeType) const;
    // Nothing for a mode other than Silhouette and Shadow.
    void SetTutorialFinish(PuzzleModeType modeType);
    // Word for a spot without an entry.
    PuzzleModeType GetPuzzleMode(std::int32_t spotId) const;
    void SetPuzzleMode(std::int32_t spotId, PuzzleModeType modeType);

    bool TutorialSilhouetteFinished() const { return _tutorialSilhouetteFinished; }
    void SetTutorialSilhouetteFinished(bool finished) { _tutorialSilhouetteFinished = finished; }
    bool TutorialShadowFinished() const { return _tutorialShadowFinished; }
    void SetTutorialShadowFinished(bool finished) { _tutorialShadowFinished = finished; }
    // In the order in which spots were first given a mode.
    const std::vector<SpotModeData>& SpotList() const { return _spotList; }

private:
    friend class PuzzleModeSaveFormatter;

    bool _tutorialSilhouetteFinished = false;
    bool _tutorialShadowFinished = false;
    std::vector<SpotModeData> _spotList;
};

// Saved form: [silhouette met, shadow met, spot modes]. A missing flag reads as false, a missing or nil
// list as empty.
class PuzzleModeSaveFormatter final : public engine::codec::ArrayRecordFormatter<PuzzleModeSave> {
public:
    PuzzleModeSaveFormatter();
};

// Saved form: [SpotId, ModeType]; a missing element reads as 0.
class PuzzleModeSave_SpotModeDataFormatter final
    : public engine::codec::ArrayRecordFormatter<PuzzleModeSave::SpotModeData> {
public:
    PuzzleModeSave_SpotModeDataFormatter();
};
