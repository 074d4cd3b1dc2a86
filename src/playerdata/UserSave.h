#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/codec/Formatter.h"
#include "engine/rx/Observable.h"
#include "engine/rx/ReactiveProperty.h"
#include "masterdata/ItemMaster.h"
#include "playerdata/DroppedItemSave.h"
#include "playerdata/DroppedRubySave.h"
#include "playerdata/ManagedItem.h"
#include "playerdata/RubyProperty.h"
#include "playerdata/StaminaSave.h"
#include "playerdata/progression/AchievementSave.h"
#include "playerdata/progression/ChallengeDailySave.h"
#include "playerdata/progression/ChallengeSave.h"
#include "playerdata/progression/CharacterSave.h"
#include "playerdata/progression/DailySpotSave.h"
#include "playerdata/progression/QuestSave.h"
#include "playerdata/puzzle/BoosterType.h"
#include "playerdata/puzzle/PuzzleModeSave.h"
#include "playerdata/puzzle/SpotSave.h"
#include "playerdata/shop/ShopSave.h"
#include "playerdata/social/ProfileSave.h"
#include "playerdata/title/TermsSave.h"
#include "playerdata/town/MapSave.h"
#include "playerdata/town/ProductionDecoSave.h"
#include "playerdata/tutorial/TutorialSave.h"
#include "store/ItemCount.h"
#include "store/ItemData.h"
#include "store/ItemType.h"
#include "store/SaveStatus.h"
#include "store/SettingSave.h"

// The whole local state of the player in one record, stored as "us.pbs": profile and account, sound
// settings, hearts, items, progress, the town, the shop, the residents, the tutorial and the agreed
// terms. Written through: whoever changes a member calls Save at once, and every save rewrites the
// whole file. The user manager owns the loaded one. Main thread only.
class UserSave {
public:
    // Every member but Heart and MapSave gets a new record; those two wait for Initialize.
    UserSave();
    UserSave(UserSave&&) noexcept = default;
    UserSave& operator=(UserSave&&) noexcept = default;

    // Stored, in this order. Never null, but Heart and MapSave until Initialize creates them. The
    // members are shared: code that keeps one keeps that record, also after the user save is replaced.
    std::shared_ptr<ProfileSave> Profile;
    std::shared_ptr<SettingSave> SettingData;
    std::shared_ptr<StaminaSave> Heart;
    std::shared_ptr<DroppedItemSave> DroppedItem;
    std::shared_ptr<SpotSave> Spot;
    std::shared_ptr<QuestSave> Quest;
    std::shared_ptr<AchievementSave> Achievement;
    std::shared_ptr<ChallengeSave> Challenge;
    std::shared_ptr<ChallengeDailySave> ChallengeDaily;
    std::shared_ptr<::MapSave> MapSave;
    std::shared_ptr<::ManagedItem> ManagedItem;
    std::shared_ptr<ShopSave> Shop;
    std::shared_ptr<CharacterSave> Character;
    std::shared_ptr<PuzzleModeSave> PuzzleMode;
    std::shared_ptr<DroppedRubySave> DroppedRuby;
    std::shared_ptr<ProductionDecoSave> ProductionDeco;
    std::shared_ptr<TutorialSave> Tutorial;
    std::shared_ptr<TermsSave> Terms;
    std::shared_ptr<DailySpotSave> DailySpot;

    static constexpr std::size_t StoredMemberCount = 19;

    // Not stored: the ruby total the server last reported (a new wallet with every record), and whether
    // Initialize has completed this record.
    RubyProperty Ruby;
    bool Initialized = false;

    // Completes the record against the master data, once: the level from the experience, a full heart
    // record and an empty town when they are missing, the tutorial's step, and the heart maximum and
    // period of the current level. Does nothing before the master data is complete (a later call
    // completes it). Does not save.
    void Initialize();

    // Writes the whole record as "us.pbs". The store logs a failure; after one, the old file stays.
    Nimbel::SaveStatus Save() const;
    static bool Exist();

    // The account backup: this record's stored form, gzipped, as Base64, with an empty password (the
    // server keeps the text, and migration brings its own credentials).
    std::string ToBackup();
    // The record in a backup text, which comes from the server. It may inflate to at most the setting
    // "backup_max_decompressed_bytes" (16 MiB without it) and nest no deeper than the codec allows.
    // Every decoding failure goes to the caller (engine::codec::CodecError).
    static std::shared_ptr<UserSave> FromBackup(std::string_view backup);
    static constexpr std::int32_t DefaultBackupMaxDecompressedBytes = 16 * 1024 * 1024;

    // A server-issued account id (not -1) and a password that is neither null nor empty.
    bool IsValidUser() const;
    void UpdateUser(std::int32_t userId, std::string password);
    // The new player's name and icon, and the language in use as the profile's language.
    void InitPlayer(std::string name, std::int32_t iconId);

    // Whether the home header may play its text animations: the current value on subscribing, then
    // every change.
    engine::Observable<bool> HeaderAnimation() const { return _headerAnimation->AsObservable(); }
    void SetIsHeaderAnimation(bool enableAnimation) { _headerAnimation->SetValue(enableAnimation); }

    // Item operations by kind (ItemType values). Hearts are the heart record's current count, rubies the
    // server's total, every other kind the managed item store's. Rubies never change here, and a count
    // of 0 changes nothing; neither the sign of a count nor the amount held is checked.
    std::int32_t GetItemCount(std::int32_t itemType, std::int32_t itemId);
    std::int32_t GetItemCount(ItemType itemType, std::int32_t itemId);
    std::int32_t GetBoosterCount(BoosterType type);
    // The owned decorations, id to count: the item store's own map, not a copy.
    const ItemCount::Map& GetDecoCount() const;
    bool HasEnoughItem(std::int32_t itemType, std::int32_t itemId, std::int32_t itemCount);
    bool HasEnoughItem(const ItemData& item);
    // Hearts given as items may go above the maximum.
    void AddItem(std::int32_t itemType, std::int32_t itemId, std::int32_t itemCount);
    void AddItem(const ItemMaster& itemMaster, std::int32_t count);
    void AddItem(const ItemData& itemData);
    void AddItem(ItemType itemType, std::int32_t itemId, std::int32_t itemCount);
    void ConsumeItem(std::int32_t itemType, std::int32_t itemId, std::int32_t itemCount);
    void ConsumeItem(ItemType itemType, std::int32_t itemId, std::int32_t itemCount);

    // The profile's level is the highest of the player level table (std::out_of_range without one).
    bool IsLevelMax() const;
    // Debug aid: 99 of every material of the item table, then Save.
    void AddAllMaterials();
    // The engine's preference "user_id", 0 when it is not set.
    static std::int32_t GetUserPrefsID();

private:
    playerdata::RecordStream<engine::ReactiveProperty<bool>> _headerAnimation;
};

// Saved form: an array of the 19 stored members in order, an absent member as nil. Reading takes any
// length and skips the elements past the 19th; a member whose element is missing, nil or does not decode
// (logged with its position) gets a new record, as the constructor makes it (Heart and MapSave stay
// absent for Initialize to create), so one lost member never costs the player the rest of the save.
class UserSaveFormatter final : public engine::codec::Formatter<UserSave> {
public:
    void Serialize(engine::codec::MessagePackWriter& writer, const UserSave& value,
                   const engine::codec::SerializerOptions& options) const override;
    UserSave Deserialize(engine::codec::MessagePackReader& reader,
                         const engine::codec::SerializerOptions& options) const override;
};
