/*
 * Builds the table that maps each save record type to the formatter that writes and reads it. The
 * constructor fills the table, and the process-wide instance is created on the first request for
 * it. List and map formatters take their element types from the resolver chain, so a record kept
 * in a list needs its own entry beside its owner's. The order of the entries does not matter, but
 * a type may appear only once.
 */
#include "playerdata/GeneratedResolver.h"

#include "playerdata/DroppedItemSaveFormatter.h"
#include "playerdata/DroppedRubySaveFormatter.h"
#include "playerdata/ManagedItemFormatter.h"
#include "playerdata/StaminaSaveFormatter.h"
#include "playerdata/UserSave.h"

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

// The function-local static is built on the first call, once even if several threads arrive
// together. Should the constructor throw, the static stays unset and the next call runs it again.
const std::shared_ptr<GeneratedResolver>& GeneratedResolver::Instance() {
    static const std::shared_ptr<GeneratedResolver> instance = std::make_shared<GeneratedResolver>();
    return instance;
}

// A type listed twice makes the table throw std::logic_error, which for the shared resolver
// surfaces at the first Instance call. A type listed here must not be registered again at start-up
// either, for the same reason.
GeneratedResolver::GeneratedResolver() {
    _table.Add<UserSave, UserSaveFormatter>();
    _table.Add<StaminaSave, StaminaSaveFormatter>();
    _table.Add<ManagedItem, ManagedItemFormatter>();
    _table.Add<DroppedItem, DroppedItemFormatter>();
    _table.Add<DroppedItemSave, DroppedItemSaveFormatter>();
    _table.Add<ItemSave, ItemSaveFormatter>();
    // The queue's own formatter covers only its list field; the records in that list are looked up
    // by their own type, so saving or loading a queue needs both entries.
    _table.Add<DroppedRubySave::ModifyItem, DroppedRubyItemFormatter>();
    _table.Add<DroppedRubySave, DroppedRubySaveFormatter>();

    // Records of the other subsystems.
    _table.Add<SpotSave, SpotSaveFormatter>();
    // Nested types are separate keys: the entry for the outer record does not cover the types
    // declared inside it.
    _table.Add<SpotSave::Progress, SpotSave_ProgressFormatter>();
    _table.Add<PuzzleModeSave, PuzzleModeSaveFormatter>();
    _table.Add<PuzzleModeSave::SpotModeData, PuzzleModeSave_SpotModeDataFormatter>();
    _table.Add<NotificationSave, NotificationSaveFormatter>();
    _table.Add<NotificationSave::NotificationData, NotificationSave_NotificationDataFormatter>();
    _table.Add<NotificationSave::NewsData, NotificationSave_NewsDataFormatter>();
    _table.Add<TermsSave, TermsSaveFormatter>();
    _table.Add<VersionSave, VersionSaveFormatter>();
    _table.Add<AssetBundleSave, AssetBundleSaveFormatter>();
    _table.Add<AssetBundleInfo, AssetBundleInfoFormatter>();
    _table.Add<AssetBundleManifestInfo, AssetBundleManifestInfoFormatter>();
    _table.Add<AssetBundleSizeList, AssetBundleSizeListFormatter>();
    _table.Add<MapSave, MapSaveFormatter>();
    _table.Add<MapEditData, MapEditDataFormatter>();
    _table.Add<MapEditData::Location, MapEditData_LocationFormatter>();
    _table.Add<DecoData, DecoDataFormatter>();
    _table.Add<TileCoordinate, TileCoordinateFormatter>();
    _table.Add<ProductionDecoSave, ProductionDecoSaveFormatter>();
    _table.Add<ProductionDecoData, ProductionDecoDataFormatter>();
    _table.Add<AchievementSave, AchievementSaveFormatter>();
    _table.Add<AchievementSave::AchievementData, AchievementSave_AchievementDataFormatter>();
    _table.Add<AchievementSave::AchievementDictionary, AchievementSave_AchievementDictionaryFormatter>();
    _table.Add<ChallengeSave, ChallengeSaveFormatter>();
    _table.Add<ChallengeSave::ChallengeData, ChallengeSave_ChallengeDataFormatter>();
    _table.Add<ChallengeDailySave, ChallengeDailySaveFormatter>();
    _table.Add<ChallengeDailyProgress, ChallengeDailyProgressFormatter>();
    _table.Add<ChallengeDailyReward, ChallengeDailyRewardFormatter>();
    _table.Add<QuestSave, QuestSaveFormatter>();
    _table.Add<CharacterSave, CharacterSaveFormatter>();
    _table.Add<CharacterSaveData, CharacterSaveDataFormatter>();
    _table.Add<DailySpotSave, DailySpotSaveFormatter>();
    _table.Add<ShopSave, ShopSaveFormatter>();
    _table.Add<ProfileSave, ProfileSaveFormatter>();
    _table.Add<TutorialSave, TutorialSaveFormatter>();
}

// Gives null for a type not in the table, which leaves the request to the next resolver. The
// formatter belongs to the table, so callers must not delete it.
const engine::codec::FormatterBase* GeneratedResolver::GetFormatter(std::type_index type) const {
    return _table.GetFormatter(type);
}

}  // namespace MessagePack::Resolvers
