/*
 * Registers the home reply and the records nested in it. HomeGet sits at the top; below it are
 * three friend lists, a trunk status split into own and others' counters, and a profile.
 * Resolution works downwards from HomeGet by member type, so a nested type that no resolver serves
 * ends in FormatterNotFoundError. One nested type, Definition::Resident, gets its record and list
 * rows from AddCollectionRows instead.
 */
#include "net/messages/HomeMessages.h"

#include "net/messages/MessageRows.h"

namespace Tarka::Network::detail {

using engine::codec::Field;

void AddHomeRows(engine::codec::TableResolver& rows) {
    // The three friend entry types carry the same seven keys in the same order, yet they are
    // distinct structs, so a change to the shared keys has to be made in three places. The flags
    // following and followed_by are separate, so an entry can have both set.
    AddRecord<Response::HomeGetFollowingItem>(
        rows, {Field("user_id", &Response::HomeGetFollowingItem::user_id),
               Field("user_name", &Response::HomeGetFollowingItem::user_name),
               Field("user_icon", &Response::HomeGetFollowingItem::user_icon),
               Field("user_level", &Response::HomeGetFollowingItem::user_level),
               Field("following", &Response::HomeGetFollowingItem::following),
               Field("followed_by", &Response::HomeGetFollowingItem::followed_by),
               Field("trunk", &Response::HomeGetFollowingItem::trunk)});
    AddRecord<Response::HomeGetFollowersItem>(
        rows, {Field("user_id", &Response::HomeGetFollowersItem::user_id),
               Field("user_name", &Response::HomeGetFollowersItem::user_name),
               Field("user_icon", &Response::HomeGetFollowersItem::user_icon),
               Field("user_level", &Response::HomeGetFollowersItem::user_level),
               Field("following", &Response::HomeGetFollowersItem::following),
               Field("followed_by", &Response::HomeGetFollowersItem::followed_by),
               Field("trunk", &Response::HomeGetFollowersItem::trunk)});
    AddRecord<Response::HomeGetRecommendedItem>(
        rows, {Field("user_id", &Response::HomeGetRecommendedItem::user_id),
               Field("user_name", &Response::HomeGetRecommendedItem::user_name),
               Field("user_icon", &Response::HomeGetRecommendedItem::user_icon),
               Field("user_level", &Response::HomeGetRecommendedItem::user_level),
               Field("following", &Response::HomeGetRecommendedItem::following),
               Field("followed_by", &Response::HomeGetRecommendedItem::followed_by),
               Field("trunk", &Response::HomeGetRecommendedItem::trunk)});
    // The two counter types match key for key; on the wire, only the key "my" or "others" in the
    // wrapping record tells them apart.
    AddRecord<Response::HomeGetTrunkStatusMy>(rows, {Field("opened", &Response::HomeGetTrunkStatusMy::opened),
                                                     Field("limit", &Response::HomeGetTrunkStatusMy::limit)});
    AddRecord<Response::HomeGetTrunkStatusOthers>(
        rows, {Field("opened", &Response::HomeGetTrunkStatusOthers::opened),
               Field("limit", &Response::HomeGetTrunkStatusOthers::limit)});
    AddRecord<Response::HomeGetTrunkStatus>(rows, {Field("my", &Response::HomeGetTrunkStatus::my),
                                                   Field("others", &Response::HomeGetTrunkStatus::others)});
    // These three keys also occur in the friend entries, but a profile carries no user_id.
    AddRecord<Response::HomeGetProfile>(rows, {Field("user_name", &Response::HomeGetProfile::user_name),
                                               Field("user_icon", &Response::HomeGetProfile::user_icon),
                                               Field("user_level", &Response::HomeGetProfile::user_level)});
    // Here the key "following" names a list, whereas in the friend entries it names a bool; the
    // member pointer decides the type. The keys run in member order, so a new member needs its
    // entry at the matching position to keep that order.
    AddRecord<Response::HomeGet>(
        rows,
        {Field("available_coupon_count", &Response::HomeGet::available_coupon_count),
         Field("now", &Response::HomeGet::now), Field("residents", &Response::HomeGet::residents),
         Field("comeback_bonus_published", &Response::HomeGet::comeback_bonus_published),
         Field("ranking_id", &Response::HomeGet::ranking_id),
         Field("ranking_started_at", &Response::HomeGet::ranking_started_at),
         Field("user_rank_rewards_published", &Response::HomeGet::user_rank_rewards_published),
         Field("group_score_rewards_published", &Response::HomeGet::group_score_rewards_published),
         Field("following", &Response::HomeGet::following), Field("followers", &Response::HomeGet::followers),
         Field("recommended", &Response::HomeGet::recommended),
         Field("trunk_status", &Response::HomeGet::trunk_status),
         Field("profile", &Response::HomeGet::profile)});
    // The three friend entry types need list rows, while the profile and the trunk records hang on
    // single pointers.
    AddRecordList<Response::HomeGetFollowersItem>(rows);
    AddRecordList<Response::HomeGetFollowingItem>(rows);
    AddRecordList<Response::HomeGetRecommendedItem>(rows);
}

}  // namespace Tarka::Network::detail
