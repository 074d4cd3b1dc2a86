#pragma once

#include "engine/core/TemplateRegistry.h"

// The challenge window's templates, under their register slots: the window (ChallengeWindow), its row
// (ChallengeCellPrefab) and the hint dialog (ChallengeHintDialog), with the row's animator and the reward
// sound.
class ChallengeTemplates {
public:
    static constexpr const char* CellController = "Progression/ChallengeCell";
    static constexpr const char* RewardSe = "se_challenge_reward";
    // The tab bar's buttons, by the tab names.
    static constexpr const char* TabsName = "Tabs";

    static void Register(engine::TemplateRegistry& templates);
};
