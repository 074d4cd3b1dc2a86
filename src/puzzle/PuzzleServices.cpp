#include "puzzle/PuzzleServices.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/platform/Analytics.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"
#include "playerdata/progression/ChallengeDailySave.h"
#include "playerdata/progression/ChallengeSave.h"
#include "playerdata/social/ProfileSave.h"

namespace puzzle {

IPuzzleDialogs* PuzzleServices::Dialogs = nullptr;
IPuzzleShop* PuzzleServices::Shop = nullptr;
IAchievementUpdater* PuzzleServices::Achievements = nullptr;
IStagePlayEvents* PuzzleServices::StagePlay = nullptr;
IPuzzleBundles* PuzzleServices::Bundles = nullptr;
IPuzzleScenes* PuzzleServices::Scenes = nullptr;
ITutorialPuzzleFactory* PuzzleServices::TutorialPuzzles = nullptr;

IAchievementUpdater& PuzzleServices::AchievementsOrFallback() {
    static RecordedAchievements fallback;
    return Achievements ? *Achievements : fallback;
}

IStagePlayEvents& PuzzleServices::StagePlayOrFallback() {
    static AnalyticsStagePlayEvents fallback;
    return StagePlay ? *StagePlay : fallback;
}

IPuzzleScenes& PuzzleServices::ScenesOrFallback() {
    static EngineScenes fallback;
    return Scenes ? *Scenes : fallback;
}

void PuzzleServices::Reset() {
    Dialogs = nullptr;
    Shop = nullptr;
    Achievements = nullptr;
    StagePlay = nullptr;
    Bundles = nullptr;
    Scenes = nullptr;
    TutorialPuzzles = nullptr;
}

void EngineScenes::TransitionToHome() {
    engine::Engine::Instance().GetScenes().LoadSceneAsync("Home");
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

void AnalyticsStagePlayEvents::StagePlayEvent(std::int32_t spotId, std::int32_t stageId, std::int32_t levelId,
                                              bool isCleared, std::int32_t timeUsed, std::int32_t hintUsed,
                                              std::int32_t /*lanternUsed*/, std::int32_t remainedSec) {
    engine::Analytics::LogEvent({"spot_play",
                                 {{"spot", std::int64_t{spotId}},
                                  {"stage", std::int64_t{stageId}},
                                  {"level", std::int64_t{levelId}},
                                  {"isCleared", std::int64_t{isCleared ? 1 : 0}},
                                  {"use_time", std::int64_t{timeUsed}},
                                  {"use_loupe", std::int64_t{hintUsed}},
                                  {"remaining_sec", std::int64_t{remainedSec}}}});
}

}  // namespace puzzle
