/*
 * Turns the result of a won game into plain values the screen can draw: a fill for each bar and a
 * reward list for each level-up popup. The bars are measured from the state before the clear, and
 * a bar with no level above returns early with its remaining fields at their defaults. Master rows
 * are looked up afresh on each call, and a missing table reads the same as a missing row, as null.
 * What null means is left to the caller: an exception for the spot bar, zero hearts for a player
 * level.
 */
#include "puzzle/result/ResultRules.h"

#include <cstdint>
#include <stdexcept>
#include <string>

#include "app/toolkit/ExtensionMethod.h"
#include "masterdata/MasterData.h"
#include "playerdata/social/ProfileSave.h"
#include "store/SaturatingCount.h"

namespace puzzle {

namespace {

using Tarka::Setting::MasterData;
using RewardType = LevelupRewardData::RewardType;

std::shared_ptr<const SpotStageMaster> StageRow(std::int32_t stageId) {
    const auto& table = MasterData::Instance().Master().SpotStage;
    return table ? table->ByID(stageId) : nullptr;
}

std::shared_ptr<const SpotMaster> SpotRow(std::int32_t spotId) {
    const auto& table = MasterData::Instance().Master().Spot;
    return table ? table->ByID(spotId) : nullptr;
}

std::shared_ptr<const ItemMaster> ItemRow(std::int32_t itemId) {
    const auto& table = MasterData::Instance().Master().Item;
    return table ? table->ByID(itemId) : nullptr;
}

// A level without a row counts as 0, so going from 7 hearts to such a level gives -7, which
// PlayerLevelRewards drops.
std::int32_t MaxHeart(std::int32_t level) {
    const auto row = MasterData::GetPlayerLevelMaster(level);
    return row ? row->max_heart : 0;
}

}  // namespace

SpotBarFill CalcSpotBar(const PuzzleResult& result) {
    const auto stage = StageRow(result.StageId);
    if (!stage) throw std::runtime_error("no spot_stage row " + std::to_string(result.StageId));
    const auto spot = SpotRow(stage->spot_id);
    if (!spot) throw std::runtime_error("no spot row " + std::to_string(stage->spot_id));
    SpotBarFill fill;
    fill.spotId = stage->spot_id;
    fill.resourceId = spot->resource_id;
    // The spot's own level is tested first, so replaying stage 1 of a spot already at its top
    // reads as max even though a row for stage 2 exists.
    const auto next = MasterData::IsMaxLvStage(stage->spot_id, result.SpotLevelBefore)
                          ? nullptr
                          : MasterData::GetStage(stage->spot_id, stage->level + 1);
    // The spot and picture ids are set before this return because the level-up popup needs them on
    // a full bar too.
    if (!next) {
        fill.max = true;
        return fill;
    }
    fill.playCount = result.PlayCountBefore;
    fill.requiredPlayCount = next->required_play_count;
    return fill;
}

ExperienceBarFill CalcExperienceBar(const PuzzleResult& result) {
    ExperienceBarFill fill;
    if (MasterData::IsMaxPlayerLv(result.LevelBefore)) {
        fill.max = true;
        return fill;
    }
    // The span comes first in the pair. With levels 2 and 3 starting at 200 and 400, 350 points at
    // level 2 give a span of 200 and 150 earned.
    const auto [span, earned] = ProfileSave::CalcXpToTheNextLevel(result.LevelBefore, result.XpBefore);
    fill.earned = earned;
    fill.span = span;
    return fill;
}

FriendshipFill CalcFriendshipFill(const CharacterSaveData& before, const CharacterSaveData& after) {
    FriendshipFill fill;
    fill.levelUp = after.FriendshipLevel() > before.FriendshipLevel();
    fill.added = store::SaturatingSubtract(after.PresentCount(), before.PresentCount());
    const auto current = before.GetCurrentLevelData();
    const auto next = before.GetNextLevelData();
    const std::int32_t c = current ? current->friendship_count : 0;
    // Equal thresholds would make the span zero, so this return also guards the divisions below.
    if (!next || next->friendship_count == c) {
        fill.from = 1;
        fill.to = 1;
        return fill;
    }
    // In 64 bits: a stored present count may sit at an end of the integers.
    const float span = static_cast<float>(static_cast<std::int64_t>(next->friendship_count) - c);
    const std::int64_t p = static_cast<std::int64_t>(before.PresentCount()) - c;
    fill.from = static_cast<float>(p) / span;
    // With thresholds 1 and 3, going from 2 presents to 4 starts at 1/2 and would end at 3/2; the
    // level-up stops it at 1.
    fill.to = fill.levelUp ? 1.0f : static_cast<float>(p + fill.added) / span;
    // Scaling by the distance keeps the speed constant: half a bar takes 0.75 seconds.
    fill.duration = (fill.to - fill.from) * FriendshipFullSeconds;
    return fill;
}

std::vector<LevelupRewardData> PlayerLevelRewards(std::int32_t levelBefore, std::int32_t levelAfter) {
    std::vector<LevelupRewardData> rewards;
    rewards.emplace_back(RewardType::RecoverHeart, ItemData(ItemType::Heart, 0, 1));
    // Only the two end levels are compared, so a jump over several levels yields one entry with
    // the whole gain.
    const std::int32_t gained = MaxHeart(levelAfter) - MaxHeart(levelBefore);
    if (gained > 0) rewards.emplace_back(RewardType::HeartMax, ItemData(ItemType::Heart, 0, gained));
    rewards.emplace_back(
        RewardType::GetItem,
        ItemData(ItemType::Ruby, 0, MasterData::Instance().Setting()->player_level_reward_gem));
    return rewards;
}

std::vector<LevelupRewardData> FriendshipRewards(std::int32_t characterId, std::int32_t level) {
    std::vector<LevelupRewardData> rewards;
    for (const auto& row : MasterData::GetCharacterRewardMasterList(characterId, level)) {
        switch (row->reward_type) {
            case 1:
                rewards.emplace_back(
                    RewardType::GetItem,
                    Nimbel::ExtensionMethod::ToItemData(ItemRow(row->reward_item_id), row->reward_count));
                break;
            case 2:
                rewards.emplace_back(RewardType::CharacterProfile, ItemData::Empty);
                break;
            case 3:
                rewards.emplace_back(RewardType::CharacterMap, ItemData::Empty);
                break;
            case 4:
                rewards.emplace_back(RewardType::CharacterEmote, ItemData::Empty);
                break;
            // An unknown type still adds an entry, with an empty item, so the list keeps one entry
            // per row.
            default:
                rewards.emplace_back(RewardType::GetItem, ItemData::Empty);
                break;
        }
    }
    return rewards;
}

}  // namespace puzzle
