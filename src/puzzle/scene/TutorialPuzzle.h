#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/rx/Observable.h"
#include "puzzle/PuzzleGame.h"

namespace engine {
class Camera;
class GameObject;
class Transform;
}  // namespace engine

class LevelLayout;

namespace puzzle {

// The tutorial's own game of a stage, as the puzzle scene drives it: the game's operations, its own
// announcement of the set-up and the stage's rule. The tutorial subsystem makes it; the scene installs
// it in place of the normal game for a tutorial change.
class ITutorialPuzzle : public IPuzzleGame {
public:
    // Announced once by Init, after the stage's templates are loaded from the shipped resources.
    virtual engine::Observable<ITutorialPuzzle*> OnInit() const = 0;
    // The stage's rule component from the scene (null when the stage has no rule), before StartGame.
    virtual void InitRule(engine::Component* rule) = 0;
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
