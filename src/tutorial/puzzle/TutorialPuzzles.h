#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/TemplateRegistry.h"
#include "puzzle/scene/TutorialPuzzle.h"

// The tutorial's games for the puzzle scene: a TutorialPuzzleModel for each tutorial stage, and the
// stage's rule from a fresh copy of the rule template, whose one object holds the three rules, each
// with its two guides.
class TutorialPuzzles final : public puzzle::ITutorialPuzzleFactory {
public:
    static constexpr const char* RuleTemplate = "TutorialPuzzleRule";

    static void RegisterTemplates(engine::TemplateRegistry& templates);

    std::shared_ptr<puzzle::ITutorialPuzzle> CreateModel() override;
    // The copy's rule of that number pointing at the nodes, its other rules switched off; null (and no
    // copy) for a number without a rule.
    engine::Component* AddPuzzleRule(std::int32_t ruleNumber, const puzzle::TutorialRuleNodes& nodes,
                                     engine::Transform& parent) override;
};
