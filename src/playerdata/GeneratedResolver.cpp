#include "playerdata/GeneratedResolver.h"

// The records of the other subsystems that live in the user save and its neighbours.
#include "playerdata/assets/AssetBundleInfo.h"
#include "playerdata/assets/AssetBundleManifestInfo.h"
#include "playerdata/assets/AssetBundleSave.h"
#include "playerdata/progression/AchievementSave.h"
#include "playerdata/progression/ChallengeDailySave.h"
#include "playerdata/progression/ChallengeSave.h"
#include "playerdata/progression/CharacterSave.h"
#include "playerdata/progression/DailySpotSave.h"
#include "playerdata/progression/QuestSave.h"
#include "playerdata/puzzle/PuzzleModeSave.h"
#include "playerdata/puzzle/SpotSave.h"
#include "playerdata/shop/ShopSave.h"
#include "playerdata/social/ProfileSave.h"
#include "playerdata/title/NotificationSave.h"
#include "playerdata/title/TermsSave.h"
#include "playerdata/title/VersionSave.h"
#include "playerdata/town/DecoData.h"
#include "playerdata/town/MapEditData.h"
#include "playerdata/town/MapSave.h"
#include "playerdata/town/ProductionDecoSave.h"
#include "playerdata/tutorial/TutorialSave.h"

namespace MessagePack::Resolvers {

const std::shared_ptr<GeneratedResolver>& GeneratedResolver::Instance() {
    static const std::shared_ptr<GeneratedResolver> instance = std::make_shared<GeneratedResolver>();
    return instance;
}

GeneratedResolver::GeneratedResolver() {
    // Records of the other subsystems.
    Add<SpotSave, SpotSaveFormatter>();
    Add<SpotSave::Progress, SpotSave_ProgressFormatter>();
    Add<PuzzleModeSave, PuzzleModeSaveFormatter>();
    Add<PuzzleModeSave::SpotModeData, PuzzleModeSave_SpotModeDataFormatter>();
    Add<NotificationSave, NotificationSaveFormatter>();
    Add<NotificationSave::NotificationData, NotificationSave_NotificationDataFormatter>();
    Add<NotificationSave::NewsData, NotificationSave_NewsDataFormatter>();
    Add<TermsSave, TermsSaveFormatter>();
    Add<VersionSave, VersionSaveFormatter>();
    Add<AssetBundleSave, AssetBundleSaveFormatter>();
    Add<AssetBundleInfo, AssetBundleInfoFormatter>();
    Add<AssetBundleManifestInfo, AssetBundleManifestInfoFormatter>();
    Add<AssetBundleSizeList, AssetBundleSizeListFormatter>();
    Add<MapSave, MapSaveFormatter>();
    Add<MapEditData, MapEditDataFormatter>();
    Add<MapEditData::Location, MapEditData_LocationFormatter>();
    Add<DecoData, DecoDataFormatter>();
    Add<TileCoordinate, TileCoordinateFormatter>();
    Add<ProductionDecoSave, ProductionDecoSaveFormatter>();
    Add<ProductionDecoData, ProductionDecoDataFormatter>();
    Add<AchievementSave, AchievementSaveFormatter>();
    Add<AchievementSave::AchievementData, AchievementSave_AchievementDataFormatter>();
    Add<AchievementSave::AchievementDictionary, AchievementSave_AchievementDictionaryFormatter>();
    Add<ChallengeSave, ChallengeSaveFormatter>();
    Add<ChallengeSave::ChallengeData, ChallengeSave_ChallengeDataFormatter>();
    Add<ChallengeDailySave, ChallengeDailySaveFormatter>();
    Add<ChallengeDailyProgress, ChallengeDailyProgressFormatter>();
    Add<ChallengeDailyReward, ChallengeDailyRewardFormatter>();
    Add<QuestSave, QuestSaveFormatter>();
    Add<CharacterSave, CharacterSaveFormatter>();
    Add<CharacterSaveData, CharacterSaveDataFormatter>();
    Add<DailySpotSave, DailySpotSaveFormatter>();
    Add<ShopSave, ShopSaveFormatter>();
    Add<ProfileSave, ProfileSaveFormatter>();
    Add<TutorialSave, TutorialSaveFormatter>();
}

const engine::codec::FormatterBase* GeneratedResolver::GetFormatter(std::type_index type) const {
    return _table.GetFormatter(type);
}

}  // namespace MessagePack::Resolvers
