#pragma once

#include "TypeList.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/ApiError.h"
#include "net/messages/ChallengeMessages.h"
#include "net/messages/CollectionMessages.h"
#include "net/messages/CouponMessages.h"
#include "net/messages/DatatableMessages.h"
#include "net/messages/EventMessages.h"
#include "net/messages/GachaMessages.h"
#include "net/messages/HeartMessages.h"
#include "net/messages/HomeMessages.h"
#include "net/messages/ItemMessages.h"
#include "net/messages/MigrationMessages.h"
#include "net/messages/ProfileMessages.h"
#include "net/messages/QuestMessages.h"
#include "net/messages/RankingMessages.h"
#include "net/messages/ShopMessages.h"
#include "net/messages/SpotMessages.h"
#include "net/messages/TrunkMessages.h"
#include "net/messages/UserMessages.h"
#include "net/messages/VirtualCurrencyMessages.h"

namespace fuzz {

// Every record a reply of the game server is read as, and the error body, in the order of the message
// samples.
using Replies = TypeList<
    Tarka::Response::AccountBackup, Tarka::Response::AccountHello, Tarka::Response::AccountLogin,
    Tarka::Response::AccountRegister, Tarka::Response::AccountWhoami, Tarka::Response::CampaignAchieve,
    Tarka::Response::ChallengeReceiveDaily, Tarka::Response::ChallengeReceiveTotal,
    Tarka::Response::ChallengeReceiveWeekly, Tarka::Response::ChallengeStatus,
    Tarka::Response::CouponGetHistory, Tarka::Response::CouponList, Tarka::Response::CouponReceive,
    Tarka::Response::DatatableGet, Tarka::Response::EventGetDailyEvent, Tarka::Response::EventOpenDailyEvent,
    Tarka::Response::GachaDraw, Tarka::Response::GachaDrawMaterialItem, Tarka::Response::GachaDrawResultItem,
    Tarka::Response::GachaGet, Tarka::Response::HeartRecover, Tarka::Response::HomeGet,
    Tarka::Response::HomeGetFollowersItem, Tarka::Response::HomeGetFollowingItem,
    Tarka::Response::HomeGetProfile, Tarka::Response::HomeGetRecommendedItem,
    Tarka::Response::HomeGetTrunkStatus, Tarka::Response::HomeGetTrunkStatusMy,
    Tarka::Response::HomeGetTrunkStatusOthers, Tarka::Response::ItemDecoProduce, Tarka::Response::ItemGet,
    Tarka::Response::ItemUpdate, Tarka::Response::MigrationGet, Tarka::Response::MigrationMigrateStrict,
    Tarka::Response::MigrationUpdate, Tarka::Response::ProfileGet, Tarka::Response::ProfileLevelUp,
    Tarka::Response::ProfileUpdate, Tarka::Response::QuestComplete, Tarka::Response::QuestGetStatus,
    Tarka::Response::RankingGet, Tarka::Response::RankingUpdate, Tarka::Response::ResidentUpdate,
    Tarka::Response::ShopBuy, Tarka::Response::ShopBuyBoughtItem, Tarka::Response::SpotComplete,
    Tarka::Response::TrunkBuyOtherTrunk, Tarka::Response::TrunkBuyOtherTrunkResult,
    Tarka::Response::TrunkGetMyTrunk, Tarka::Response::TrunkGetMyTrunkResult,
    Tarka::Response::TrunkGetOtherTrunk, Tarka::Response::TrunkGetOtherTrunkResult,
    Tarka::Response::UserFollow, Tarka::Response::UserRecommended,
    Tarka::Response::UserRecommendedRecommendedItem, Tarka::Response::UserSearch,
    Tarka::Response::UserUnfollow, Tarka::Response::VirtualCurrencyList, Tarka::Network::ApiError>;

}  // namespace fuzz
