#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/screen/BaseModel.h"
#include "engine/core/Component.h"
#include "engine/rx/Observable.h"
#include "masterdata/SpotStageMaster.h"
#include "playerdata/app/TransitionParameter.h"
#include "playerdata/puzzle/BoosterType.h"
#include "puzzle/PuzzleAssetBundle.h"
#include "puzzle/PuzzleEventProperty.h"
#include "puzzle/PuzzleTouchData.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

class LevelLayout;

namespace puzzle {

// The tutorial's own game of a stage, as the puzzle scene drives it. The tutorial subsystem makes it;
// the scene installs it in place of the normal game for a tutorial change.
class ITutorialPuzzle : public BaseModel {
public:
    // The stage entry data, written by the scene before Init.
    TransitionParameter::Stage PuzzleParameter;

    // The stage's row, once Init has run.
    virtual std::shared_ptr<const SpotStageMaster> StageMaster() const = 0;
    // Announced once by Init, after the stage's templates are loaded from the shipped resources.
    virtual engine::Observable<ITutorialPuzzle*> OnInit() const = 0;
    virtual PuzzleEventProperty& EventProperty() = 0;
    virtual ::PuzzleAssetBundle& PuzzleAssetBundle() = 0;
    virtual std::int32_t TargetCount() const = 0;
    // The subject slots; 0 for an empty one.
    virtual const std::vector<std::int32_t>& SubjectList() const = 0;
    // The stage's rule component from the scene (null when the stage has no rule).
    virtual void InitRule(engine::Component* rule) = 0;
    virtual void StartGame() = 0;
    // Every frame.
    virtual void UpdateModel() = 0;
    virtual void TouchScreen(const PuzzleTouchData& touchData) = 0;
    virtual void UseBooster(BoosterType type) = 0;
    virtual void Pause() = 0;
    virtual void DisposeAssetBundle() = 0;
};

// The scene's nodes that the tutorial's rules point at.
struct TutorialRuleNodes {
    engine::Camera* camera = nullptr;
    engine::GameObject* hintButton = nullptr;
    engine::GameObject* timeButton = nullptr;
    engine::GameObject* subjectContainer = nullptr;
    engine::GameObject* subject3 = nullptr;
    engine::GameObject* timeBase = nullptr;
    LevelLayout* levelLayout = nullptr;
};

// What the tutorial subsystem registers (PuzzleServices::TutorialPuzzles): its games and their rules.
class ITutorialPuzzleFactory {
public:
    virtual ~ITutorialPuzzleFactory() = default;
    virtual std::shared_ptr<ITutorialPuzzle> CreateModel() = 0;
    // A fresh copy of the rule template under parent whose rule of that number (1 to 3) points at the
    // nodes; null for a number that has no rule.
    virtual engine::Component* AddPuzzleRule(std::int32_t ruleNumber, const TutorialRuleNodes& nodes,
                                             engine::Transform& parent) = 0;
};

}  // namespace puzzle
