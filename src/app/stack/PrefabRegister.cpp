/*
 * Maps slot names to the string members of the register through one constant table of member
 * pointers. Both the list of names and the lookup by name read that table, so they cannot disagree
 * with each other. The table holds no template names itself: these live in each component, and a
 * lookup gives access to the one in the instance it was called on.
 */
#include "app/stack/PrefabRegister.h"

#include <utility>

namespace Nimbel::UI {

namespace {

using SlotMember = std::string PrefabRegister::*;

// Every member of the register needs one row here, in the order of the header, since SlotNames
// promises declaration order. The size is fixed by SlotCount: a row too many does not compile, but
// a row too few does, and leaves a last entry with an empty name and a null member pointer. So a
// new slot means a new member, a new row and a higher count together. The key is a literal apart
// from the member, so renaming one does not rename the other.
constexpr std::array<std::pair<std::string_view, SlotMember>, PrefabRegister::SlotCount> kSlots = {{
    {"LocationWindow", &PrefabRegister::LocationWindow},
    {"ChallengeWindow", &PrefabRegister::ChallengeWindow},
    {"QuestWindow", &PrefabRegister::QuestWindow},
    {"MenuWindow", &PrefabRegister::MenuWindow},
    {"StoreRoomWindow", &PrefabRegister::StoreRoomWindow},
    {"LocationSkinWindow", &PrefabRegister::LocationSkinWindow},
    {"ProfileWindow", &PrefabRegister::ProfileWindow},
    {"NameChangeDialog", &PrefabRegister::NameChangeDialog},
    {"IconChangeDialog", &PrefabRegister::IconChangeDialog},
    {"CouponWindow", &PrefabRegister::CouponWindow},
    {"CouponHistoryWindow", &PrefabRegister::CouponHistoryWindow},
    {"CollectionWindow", &PrefabRegister::CollectionWindow},
    {"ShopWindow", &PrefabRegister::ShopWindow},
    {"LocationRewardDialog", &PrefabRegister::LocationRewardDialog},
    {"CharacterRewardDialog", &PrefabRegister::CharacterRewardDialog},
    {"GachaWindow", &PrefabRegister::GachaWindow},
    {"FriendMenu", &PrefabRegister::FriendMenu},
    {"TrunkDialog", &PrefabRegister::TrunkDialog},
    {"LanguageSelectDialog", &PrefabRegister::LanguageSelectDialog},
    {"RubyDetailDialog", &PrefabRegister::RubyDetailDialog},
    {"Inventory", &PrefabRegister::Inventory},
    {"InventoryDetailDialog", &PrefabRegister::InventoryDetailDialog},
    {"HomeHeader", &PrefabRegister::HomeHeader},
    {"LocationScenarioDialog", &PrefabRegister::LocationScenarioDialog},
    {"SupportMenuDialog", &PrefabRegister::SupportMenuDialog},
    {"EventWindow", &PrefabRegister::EventWindow},
    {"PauseWindow", &PrefabRegister::PauseWindow},
    {"GiveUpDialog", &PrefabRegister::GiveUpDialog},
    {"GiveUpConfirmDialog", &PrefabRegister::GiveUpConfirmDialog},
    {"TimeUpDialog", &PrefabRegister::TimeUpDialog},
    {"PuzzleResult", &PrefabRegister::PuzzleResult},
    {"TreasureBoxDialog", &PrefabRegister::TreasureBoxDialog},
    {"PuzzleTutorialDialog", &PrefabRegister::PuzzleTutorialDialog},
    {"GachaPercentageDialog", &PrefabRegister::GachaPercentageDialog},
    {"GachaPercentageContent", &PrefabRegister::GachaPercentageContent},
    {"GachaConfirmDialog", &PrefabRegister::GachaConfirmDialog},
    {"GachaConfirmShortageDialog", &PrefabRegister::GachaConfirmShortageDialog},
    {"GachaResultDialog", &PrefabRegister::GachaResultDialog},
    {"MigrationDialog", &PrefabRegister::MigrationDialog},
    {"MigrationCodeDialog", &PrefabRegister::MigrationCodeDialog},
    {"MigrationInputDialog", &PrefabRegister::MigrationInputDialog},
    {"ChallengeHintDialog", &PrefabRegister::ChallengeHintDialog},
    {"ShopConfirmDialogSingle", &PrefabRegister::ShopConfirmDialogSingle},
    {"ShopConfirmDialogMulti", &PrefabRegister::ShopConfirmDialogMulti},
    {"GridCellPrefab", &PrefabRegister::GridCellPrefab},
    {"LocationCellPrefab", &PrefabRegister::LocationCellPrefab},
    {"ChallengeCellPrefab", &PrefabRegister::ChallengeCellPrefab},
    {"QuestCellPrefab", &PrefabRegister::QuestCellPrefab},
    {"StoreRoomCellPrefab", &PrefabRegister::StoreRoomCellPrefab},
    {"IconChangeCellPrefab", &PrefabRegister::IconChangeCellPrefab},
    {"CouponCellPrefab", &PrefabRegister::CouponCellPrefab},
    {"CouponHistoryCellPrefab", &PrefabRegister::CouponHistoryCellPrefab},
    {"CollectionCellPrefab", &PrefabRegister::CollectionCellPrefab},
    {"ShopCellPrefab", &PrefabRegister::ShopCellPrefab},
    {"CharacterRewardCellPrefab", &PrefabRegister::CharacterRewardCellPrefab},
    {"FriendMenuCellPrefab", &PrefabRegister::FriendMenuCellPrefab},
    {"LocationSkinCellPrefab", &PrefabRegister::LocationSkinCellPrefab},
    {"InventoryCell", &PrefabRegister::InventoryCell},
    {"InventoryBoosterCell", &PrefabRegister::InventoryBoosterCell},
    {"LevelupStageDialog", &PrefabRegister::LevelupStageDialog},
    {"LevelupPlayerDialog", &PrefabRegister::LevelupPlayerDialog},
    {"LevelupCharacterDialog", &PrefabRegister::LevelupCharacterDialog},
    {"AsyncConfirmDialog", &PrefabRegister::AsyncConfirmDialog},
    {"RewardDialog", &PrefabRegister::RewardDialog},
    {"UIGuide", &PrefabRegister::UIGuide},
    {"TermsOfUseDialog", &PrefabRegister::TermsOfUseDialog},
    {"WebView", &PrefabRegister::WebView},
    {"ReviewDialog", &PrefabRegister::ReviewDialog},
    {"TokuteiShoTorihiki", &PrefabRegister::TokuteiShoTorihiki},
    {"TutorialReviewDialog", &PrefabRegister::TutorialReviewDialog},
    {"TutorialPuzzlePopup", &PrefabRegister::TutorialPuzzlePopup},
    {"TutorialPresentDialog", &PrefabRegister::TutorialPresentDialog},
    {"TutorialScenarioDialog", &PrefabRegister::TutorialScenarioDialog},
    {"AssetDownload", &PrefabRegister::AssetDownload},
}};

}  // namespace

// The reference stays valid for the whole run, as the array is static, and so do the views in it,
// which point at string literals.
const std::array<std::string_view, PrefabRegister::SlotCount>& PrefabRegister::SlotNames() {
    // Built on the first call and shared by later ones; the language makes this initialisation
    // happen once even when threads meet here.
    static const std::array<std::string_view, SlotCount> names = [] {
        std::array<std::string_view, SlotCount> out{};
        for (size_t i = 0; i < SlotCount; ++i) out[i] = kSlots[i].first;
        return out;
    }();
    return names;
}

// A linear scan with an exact, case-sensitive comparison; with 74 short names no index is needed.
// If two rows had the same name, the first would win and the second could not be reached.
std::string* PrefabRegister::Slot(std::string_view name) {
    for (const auto& [slotName, member] : kSlots) {
        // The member pointer is applied to this instance, so the caller gets the live string and
        // may write another template name through it. The pointer is good only as long as the
        // component lives.
        if (slotName == name) return &(this->*member);
    }
    // Callers have to test for this before they dereference: "NoSuchWindow", for example, ends
    // here.
    return nullptr;
}

}  // namespace Nimbel::UI
