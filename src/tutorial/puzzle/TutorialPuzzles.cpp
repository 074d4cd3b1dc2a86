/*
 * Registers one template object that carries all three tutorial rules, and makes from a copy of it
 * the rule that a stage asks for. RegisterTemplates has to run first, because AddPuzzleRule
 * instantiates the template by its name. The rules that were not chosen stay on the copy but are
 * disabled, and the chosen one is handed the scene's nodes.
 */
#include "tutorial/puzzle/TutorialPuzzles.h"

#include <array>
#include <utility>

#include "app/guide/UIGuide.h"
#include "app/screen/UIBuilder.h"
#include "app/stack/PrefabRegister.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "tutorial/puzzle/TutorialPuzzleModel.h"
#include "tutorial/puzzle/TutorialPuzzlePopup.h"
#include "tutorial/puzzle/TutorialPuzzleRule1.h"
#include "tutorial/puzzle/TutorialPuzzleRule2.h"
#include "tutorial/puzzle/TutorialPuzzleRule3.h"

namespace {

// The rule number is part of the child names, so the six guides under the one root can be told
// apart: rule 2 gets Rule2Guide and Rule2GuideCircle.
TutorialPuzzleRule::Guides BuildGuides(engine::GameObject& root, int ruleNumber) {
    const std::string prefix = "Rule" + std::to_string(ruleNumber);
    TutorialPuzzleRule::Guides guides;
    guides.uiGuide = &UIGuide::Build(root.CreateChild(prefix + "Guide"));
    guides.uiGuideCircle = &UIGuide::Build(root.CreateChild(prefix + "GuideCircle"));
    return guides;
}

}  // namespace

void TutorialPuzzles::RegisterTemplates(engine::TemplateRegistry& templates) {
    templates.Register(RuleTemplate, [] {
        auto root = std::make_unique<engine::GameObject>(RuleTemplate);
        Nimbel::UI::UIBuilder::Stretch(*root);
        root->AddComponent<TutorialPuzzleRule1>(BuildGuides(*root, 1));
        root->AddComponent<TutorialPuzzleRule2>(BuildGuides(*root, 2));
        root->AddComponent<TutorialPuzzleRule3>(BuildGuides(*root, 3));
        return root;
    });
    TutorialPuzzlePopup::RegisterTemplate(templates, Nimbel::UI::PrefabRegister().TutorialPuzzlePopup);
}

std::shared_ptr<puzzle::ITutorialPuzzle> TutorialPuzzles::CreateModel() {
    return std::make_shared<TutorialPuzzleModel>();
}

engine::Component* TutorialPuzzles::AddPuzzleRule(std::int32_t ruleNumber,
                                                  const puzzle::TutorialRuleNodes& nodes,
                                                  engine::Transform& parent) {
    // Checked before instantiating, so a number such as 4 leaves no stray copy under the parent.
    // It also keeps the index ruleNumber - 1 within 0 to 2.
    if (ruleNumber < 1 || ruleNumber > 3) return nullptr;
    engine::GameObject* copy = engine::Engine::Instance().Instantiate(RuleTemplate, &parent);
    if (!copy) return nullptr;
    const std::array<TutorialPuzzleRule*, 3> rules{copy->GetComponent<TutorialPuzzleRule1>(),
                                                   copy->GetComponent<TutorialPuzzleRule2>(),
                                                   copy->GetComponent<TutorialPuzzleRule3>()};
    TutorialPuzzleRule* chosen = rules[static_cast<std::size_t>(ruleNumber - 1)];
    // The three rules share one object, so they are switched off one by one as components;
    // disabling the object would stop the chosen rule too.
    for (TutorialPuzzleRule* rule : rules)
        if (rule && rule != chosen) rule->SetEnabled(false);
    if (chosen) chosen->SetNodes(nodes);
    return chosen;
}
