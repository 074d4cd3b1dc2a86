#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/screen/BaseModel.h"
#include "masterdata/SpotStageMaster.h"
#include "playerdata/app/TransitionParameter.h"
#include "playerdata/puzzle/BoosterType.h"
#include "puzzle/PuzzleAssetBundle.h"
#include "puzzle/PuzzleEventProperty.h"
#include "puzzle/PuzzleTouchData.h"

namespace puzzle {

// One game of a stage as the puzzle scene drives it: the normal game (PuzzleModel) or the tutorial's
// (ITutorialPuzzle, which adds its rule). The scene writes the stage before Init, sends the view's input
// and every frame to these operations, and hears back only through EventProperty.
class IPuzzleGame : public BaseModel {
public:
    // The stage entry data, written by the scene before Init.
    TransitionParameter::Stage PuzzleParameter;

    // The stage's row once Init has run; null before, and for a stage without one.
    virtual std::shared_ptr<const SpotStageMaster> StageMaster() const = 0;
    virtual PuzzleEventProperty& EventProperty() = 0;
    virtual ::PuzzleAssetBundle& PuzzleAssetBundle() = 0;
    virtual std::int32_t TargetCount() const = 0;
    // The subject slots; 0 for an empty one.
    virtual const std::vector<std::int32_t>& SubjectList() const = 0;
    // Play starts, after the opening.
    virtual void StartGame() = 0;
    // Every frame.
    virtual void UpdateModel() = 0;
    virtual void TouchScreen(const PuzzleTouchData& touchData) = 0;
    virtual void UseBooster(BoosterType type) = 0;
    // The pause button.
    virtual void Pause() = 0;
    // Gives the level's bundles back, when the scene goes.
    virtual void DisposeAssetBundle() = 0;
};

}  // namespace puzzle
