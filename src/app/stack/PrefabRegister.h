/*
 * Holds one public string per window, dialog or cell, each naming a template, and offers the same
 * strings by slot name at run time. Code that knows its window reads the member directly, while
 * code that has only a name goes through Slot, and SlotNames lets a caller walk through all of
 * them. Both ways reach the same string, so a change made through one is seen through the other.
 */
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/core/Component.h"

namespace Nimbel::UI {

// The window templates that screens open through the global canvas, as names in the engine's template
// registry. Each slot starts with the template of its own name; the canvas template may point it elsewhere.
class PrefabRegister final : public engine::Component {
public:
    // The members are public and not const because the table in the source file takes pointers to
    // them and Slot hands them out for writing. Each default repeats the member's name, so a
    // freshly made register is complete without any setup. Changing a default redirects the slot
    // to another template but leaves the slot's name alone, as that is spelled in the table.
    std::string LocationWindow = "LocationWindow";
    std::string ChallengeWindow = "ChallengeWindow";
    std::string QuestWindow = "QuestWindow";
    std::string MenuWindow = "MenuWindow";
    std::string StoreRoomWindow = "StoreRoomWindow";
    std::string LocationSkinWindow = "LocationSkinWindow";
    std::string ProfileWindow = "ProfileWindow";
    std::string NameChangeDialog = "NameChangeDialog";
    std::string IconChangeDialog = "IconChangeDialog";
    std::string CouponWindow = "CouponWindow";
    std::string CouponHistoryWindow = "CouponHistoryWindow";
    std::string CollectionWindow = "CollectionWindow";
    std::string ShopWindow = "ShopWindow";
    std::string LocationRewardDialog = "LocationRewardDialog";
    std::string CharacterRewardDialog = "CharacterRewardDialog";
    std::string GachaWindow = "GachaWindow";
    std::string FriendMenu = "FriendMenu";
    std::string TrunkDialog = "TrunkDialog";
    std::string LanguageSelectDialog = "LanguageSelectDialog";
    std::string RubyDetailDialog = "RubyDetailDialog";
    std::string Inventory = "Inventory";
    std::string InventoryDetailDialog = "InventoryDetailDialog";
    std::string HomeHeader = "HomeHeader";
    std::string LocationScenarioDialog = "LocationScenarioDialog";
    std::string SupportMenuDialog = "SupportMenuDialog";
    std::string EventWindow = "EventWindow";
    std::string PauseWindow = "PauseWindow";
    std::string GiveUpDialog = "GiveUpDialog";
    std::string GiveUpConfirmDialog = "GiveUpConfirmDialog";
    std::string TimeUpDialog = "TimeUpDialog";
    std::string PuzzleResult = "PuzzleResult";
    std::string TreasureBoxDialog = "TreasureBoxDialog";
    std::string PuzzleTutorialDialog = "PuzzleTutorialDialog";
    std::string GachaPercentageDialog = "GachaPercentageDialog";
    std::string GachaPercentageContent = "GachaPercentageContent";
    std::string GachaConfirmDialog = "GachaConfirmDialog";
    std::string GachaConfirmShortageDialog = "GachaConfirmShortageDialog";
    std::string GachaResultDialog = "GachaResultDialog";
    std::string MigrationDialog = "MigrationDialog";
    std::string MigrationCodeDialog = "MigrationCodeDialog";
    std::string MigrationInputDialog = "MigrationInputDialog";
    std::string ChallengeHintDialog = "ChallengeHintDialog";
    std::string ShopConfirmDialogSingle = "ShopConfirmDialogSingle";
    std::string ShopConfirmDialogMulti = "ShopConfirmDialogMulti";
    // The suffix belongs to both the slot name and the template name here, so a lookup must spell
    // it out: "GridCell" finds nothing, "GridCellPrefab" does.
    std::string GridCellPrefab = "GridCellPrefab";
    std::string LocationCellPrefab = "LocationCellPrefab";
    std::string ChallengeCellPrefab = "ChallengeCellPrefab";
    std::string QuestCellPrefab = "QuestCellPrefab";
    std::string StoreRoomCellPrefab = "StoreRoomCellPrefab";
    std::string IconChangeCellPrefab = "IconChangeCellPrefab";
    std::string CouponCellPrefab = "CouponCellPrefab";
    std::string CouponHistoryCellPrefab = "CouponHistoryCellPrefab";
    std::string CollectionCellPrefab = "CollectionCellPrefab";
    std::string ShopCellPrefab = "ShopCellPrefab";
    std::string CharacterRewardCellPrefab = "CharacterRewardCellPrefab";
    std::string FriendMenuCellPrefab = "FriendMenuCellPrefab";
    std::string LocationSkinCellPrefab = "LocationSkinCellPrefab";
    // The two inventory cells have no such suffix, so a slot name cannot be built from a cell's
    // name by rule.
    std::string InventoryCell = "InventoryCell";
    std::string InventoryBoosterCell = "InventoryBoosterCell";
    std::string LevelupStageDialog = "LevelupStageDialog";
    std::string LevelupPlayerDialog = "LevelupPlayerDialog";
    std::string LevelupCharacterDialog = "LevelupCharacterDialog";
    std::string AsyncConfirmDialog = "AsyncConfirmDialog";
    std::string RewardDialog = "RewardDialog";
    std::string UIGuide = "UIGuide";
    std::string TermsOfUseDialog = "TermsOfUseDialog";
    std::string WebView = "WebView";
    std::string ReviewDialog = "ReviewDialog";
    std::string TokuteiShoTorihiki = "TokuteiShoTorihiki";
    std::string TutorialReviewDialog = "TutorialReviewDialog";
    std::string TutorialPuzzlePopup = "TutorialPuzzlePopup";
    std::string TutorialPresentDialog = "TutorialPresentDialog";
    std::string TutorialScenarioDialog = "TutorialScenarioDialog";
    std::string AssetDownload = "AssetDownload";

    // Sizes both the table and the array of names, and has to equal the number of strings above.
    // Raise it together with a new member and its row in the table: if it is raised without the
    // row, the table still compiles but ends in an empty entry.
    static constexpr size_t SlotCount = 74;
    // The slot names in declaration order.
    static const std::array<std::string_view, SlotCount>& SlotNames();
    // The template name held by a slot; null for an unknown slot.
    std::string* Slot(std::string_view name);
};

}  // namespace Nimbel::UI
