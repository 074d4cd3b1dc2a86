#include "puzzle/PuzzleServices.h"

#include <algorithm>

#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"
#include "playerdata/progression/ChallengeDailySave.h"
#include "playerdata/progression/ChallengeSave.h"
#include "playerdata/social/ProfileSave.h"

namespace puzzle {

engine::ServiceSlots& PuzzleServices::Slots() {
    static engine::ServiceSlots slots("puzzle");
    return slots;
}

engine::ServiceSlot<IPuzzleDialogs> PuzzleServices::Dialogs{Slots(), "PuzzleServices::Dialogs"};
engine::ServiceSlot<IPuzzleShop> PuzzleServices::Shop{Slots(), "PuzzleServices::Shop"};
engine::ServiceSlot<IAchievementUpdater> PuzzleServices::Achievements{Slots(),
                                                                      "PuzzleServices::Achievements"};
engine::ServiceSlot<IStagePlayEvents> PuzzleServices::StagePlay{Slots(), "PuzzleServices::StagePlay"};
engine::ServiceSlot<IPuzzleBundles> PuzzleServices::Bundles{Slots(), "PuzzleServices::Bundles"};
engine::ServiceSlot<IPuzzleScenes> PuzzleServices::Scenes{Slots(), "PuzzleServices::Scenes"};
engine::ServiceSlot<ITutorialPuzzleFactory> PuzzleServices::TutorialPuzzles{
    Slots(), "PuzzleServices::TutorialPuzzles"};
engine::ServiceSlot<ITreasureMovies> PuzzleServices::TreasureMovies{Slots(),
                                                                    "PuzzleServices::TreasureMovies"};

IAchievementUpdater& PuzzleServices::AchievementsOrFallback() {
    static RecordedAchievements fallback;
    return Achievements.GetOr(fallback);
}

void RecordedAchievements::UpdateAchievement(AchievementType type, std::int32_t value1, std::int32_t value2) {
    UserSave& user = *UserManager::Instance().User;
    AchievementSave& achievement = *user.Achievement;
    ChallengeDailySave& daily = *user.ChallengeDaily;
    switch (type) {
        case AchievementType::PuzzleClear:
            achievement.PuzzleClearCount.IncrementCount(value1, value2);
            achievement.PuzzleContinuousClearCount =
                std::min(achievement.PuzzleContinuousClearCount, AchievementSave::AchievementData::_max - 1) +
                1;
            daily.UpdatePuzzleClear(value1);
            break;
        case AchievementType::PuzzleRetire:
            achievement.PuzzleContinuousClearCount = 0;
            break;
        case AchievementType::BoosterUse:
            achievement.BoosterUseCount.IncrementCount(value1);
            daily.UpdateUseBooster(value1);
            break;
        case AchievementType::ClearTime:
            daily.UpdateRemainTime(value1);
            break;
        case AchievementType::GetPlayerExp:
            daily.UpdateGetExp(value1);
            break;
        case AchievementType::OpenTreasure:
            achievement.OpenTreasure =
                std::min(achievement.OpenTreasure, AchievementSave::AchievementData::_max - 1) + 1;
            daily.UpdateOpenTreasure();
            break;
        default:
            break;
    }
    user.Challenge->CheckChallengeClear(achievement, *user.Quest, user.Profile->Level);
}

}  // namespace puzzle
