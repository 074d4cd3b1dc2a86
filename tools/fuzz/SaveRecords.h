#pragma once

#include "TypeList.h"
#include "playerdata/DroppedItemSave.h"
#include "playerdata/DroppedRubySave.h"
#include "playerdata/ItemSave.h"
#include "playerdata/ManagedItem.h"
#include "playerdata/StaminaSave.h"
#include "playerdata/UserSave.h"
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
#include "playerdata/town/MapSave.h"
#include "playerdata/town/ProductionDecoSave.h"
#include "playerdata/tutorial/TutorialSave.h"
#include "store/ItemCount.h"
#include "store/SettingSave.h"

namespace fuzz {

// Every record the device's disk holds, alone in its file or inside the user save, in the order of the
// save-record resolvers. Records only ever stored inside one of these are read with it.
using SaveRecords = TypeList<SettingSave, ItemCount, StaminaSave, ManagedItem, DroppedItemSave, ItemSave,
                             DroppedRubySave, SpotSave, PuzzleModeSave, NotificationSave, TermsSave,
                             VersionSave, AssetBundleSave, AssetBundleSizeList, MapSave, ProductionDecoSave,
                             AchievementSave, ChallengeSave, ChallengeDailySave, QuestSave, CharacterSave,
                             DailySpotSave, ShopSave, ProfileSave, TutorialSave>;

}  // namespace fuzz
