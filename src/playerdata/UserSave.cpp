/*
 * Builds, completes, changes and stores the player's single record. A record starts with new
 * members from the constructor, may have them replaced by those read from a file or backup, and is
 * then completed by Initialize once the master data is there. Item calls go by kind to the hearts,
 * the ruby wallet or the managed item store, and change memory only. The formatter at the end
 * writes and reads the members through one shared visiting order, which therefore is the file
 * format.
 */
#include "playerdata/UserSave.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "app/text/Language.h"
#include "engine/codec/CodecError.h"
#include "engine/codec/Serializer.h"
#include "engine/platform/AppSettings.h"
#include "engine/platform/Log.h"
#include "engine/platform/Preferences.h"
#include "masterdata/MasterData.h"
#include "store/LocalData.h"
#include "store/SaveName.h"

using Tarka::Setting::MasterData;

// Heart and MapSave are left null on purpose: Initialize creates them, and takes null to mean that
// nothing was stored. ManagedItem needs the leading colons because the member of that name hides
// the type.
UserSave::UserSave()
    : Profile(std::make_shared<ProfileSave>()),
      SettingData(std::make_shared<SettingSave>()),
      DroppedItem(std::make_shared<DroppedItemSave>()),
      Spot(std::make_shared<SpotSave>()),
      Quest(std::make_shared<QuestSave>()),
      Achievement(std::make_shared<AchievementSave>()),
      Challenge(std::make_shared<ChallengeSave>()),
      ChallengeDaily(std::make_shared<ChallengeDailySave>()),
      ManagedItem(std::make_shared<::ManagedItem>()),
      Shop(std::make_shared<ShopSave>()),
      Character(std::make_shared<CharacterSave>()),
      PuzzleMode(std::make_shared<PuzzleModeSave>()),
      DroppedRuby(std::make_shared<DroppedRubySave>()),
      ProductionDeco(std::make_shared<ProductionDecoSave>()),
      Tutorial(std::make_shared<TutorialSave>()),
      Terms(std::make_shared<TermsSave>()),
      DailySpot(std::make_shared<DailySpotSave>()) {}

void UserSave::Initialize() {
    // A call before the master data is there leaves Initialized false, so a later call can still
    // do the work.
    if (Initialized || !MasterData::HasData()) return;
    const std::shared_ptr<const SettingMaster> setting = MasterData::Instance().Setting();
    // Must come before the row lookup, which uses the level computed here. The stored level may be
    // out of date if the level table has changed.
    Profile->UpdateLevelFromXp(Profile->Xp);
    const std::shared_ptr<const PlayerLevelMaster> level = MasterData::GetPlayerLevelMaster(Profile->Level);
    // A level the table does not know gives no maximum; the hearts then keep what they have.
    const std::int32_t maxHeart = level ? level->max_heart : (Heart ? Heart->MaxStamina : 0);
    // A missing record starts at the maximum of the current level. An existing one is kept, and
    // only its maximum and period are brought up to date further down.
    if (!Heart)
        Heart = std::make_shared<StaminaSave>(StaminaSave::Create(maxHeart, setting->heart_recover_sec));
    if (!MapSave) MapSave = std::make_shared<::MapSave>();
    Tutorial->Init();
    // A level reached or a setting changed since the last run takes effect now.
    Heart->SetMaxStamina(maxHeart, setting->heart_recover_sec);
    // Set last, so that an exception in an earlier step leaves the record open to another attempt.
    Initialized = true;
}

Nimbel::SaveStatus UserSave::Save() const {
    return Nimbel::LocalData::Save(*this, SaveName::UserSave);
}

bool UserSave::Exist() {
    return Nimbel::LocalData::Exist(SaveName::UserSave);
}

// Swaps the profile for a copy during serialization, since the formatter writes whatever Profile
// points to. That is why the method is not const although the record ends up as it was.
std::string UserSave::ToBackup() {
    // The stored form of this record with a copy of the profile that has no password.
    auto withoutPassword = std::make_shared<ProfileSave>(*Profile);
    withoutPassword->Password = std::string();
    // Puts the original profile back when the scope ends, also when the serialization throws.
    // Without it a failure would leave the player with an empty password.
    struct Restore {
        std::shared_ptr<ProfileSave>& slot;
        std::shared_ptr<ProfileSave> original;
        ~Restore() { slot = std::move(original); }
    } restore{Profile, std::exchange(Profile, std::move(withoutPassword))};
    // The text is complete before the guard's destructor runs, so it holds the copy and not the
    // original profile.
    return Nimbel::LocalData::ToCompressedBase64(*this);
}

std::shared_ptr<UserSave> UserSave::FromBackup(std::string_view backup) {
    constexpr std::string_view capKey = "backup_max_decompressed_bytes";
    // A setting that is present wins, even when it is smaller than the default; without one the
    // limit is 16 * 1024 * 1024 = 16777216 bytes.
    const std::int32_t cap = engine::AppSettings::HasKey(capKey) ? engine::AppSettings::GetInt(capKey)
                                                                 : DefaultBackupMaxDecompressedBytes;
    // A cap of 0 or below inflates nothing: every backup fails rather than one without a limit.
    const std::size_t maxSize = cap > 0 ? static_cast<std::size_t>(cap) : 0;
    return std::make_shared<UserSave>(Nimbel::LocalData::FromCompressedBase64<UserSave>(backup, maxSize));
}

// A record fresh from a backup fails this test because its password is empty; it passes once
// UpdateUser has set new credentials.
bool UserSave::IsValidUser() const {
    return Profile->Id != -1 && Profile->Password && !Profile->Password->empty();
}

// Changes memory only; the caller saves.
void UserSave::UpdateUser(std::int32_t userId, std::string password) {
    Profile->Id = userId;
    Profile->Password = std::move(password);
}

void UserSave::InitPlayer(std::string name, std::int32_t iconId) {
    Profile->UserName = std::move(name);
    Profile->Icon = iconId;
    Profile->Language = Tarka::DataType::Language::Current;
}

// The item id matters only in the default case, since hearts and rubies are single amounts.
std::int32_t UserSave::GetItemCount(std::int32_t itemType, std::int32_t itemId) {
    switch (static_cast<ItemType>(itemType)) {
        case ItemType::Heart:
            // Before Initialize there is no heart record, and so no hearts.
            return Heart ? Heart->CalcCurrentStamina() : 0;
        case ItemType::Ruby:
            return Ruby.GetTotal();
        default:
            return ManagedItem->GetCount(itemType, itemId);
    }
}

std::int32_t UserSave::GetItemCount(ItemType itemType, std::int32_t itemId) {
    return GetItemCount(static_cast<std::int32_t>(itemType), itemId);
}

// The booster's enum value serves as its item id within the booster kind.
std::int32_t UserSave::GetBoosterCount(BoosterType type) {
    return GetItemCount(ItemType::Booster, static_cast<std::int32_t>(type));
}

const ItemCount::Map& UserSave::GetDecoCount() const {
    return ManagedItem->Deco.Contents();
}

// Holding exactly the amount is enough: 5 held against 5 asked gives true.
bool UserSave::HasEnoughItem(std::int32_t itemType, std::int32_t itemId, std::int32_t itemCount) {
    return GetItemCount(itemType, itemId) >= itemCount;
}

bool UserSave::HasEnoughItem(const ItemData& item) {
    return HasEnoughItem(item.TypeInt(), item.Id, item.Count);
}

void UserSave::AddItem(std::int32_t itemType, std::int32_t itemId, std::int32_t itemCount) {
    // Rubies stop here because their total is whatever the server last reported.
    if (static_cast<ItemType>(itemType) == ItemType::Ruby || itemCount == 0) return;
    if (static_cast<ItemType>(itemType) == ItemType::Heart) {
        // The true lets the hearts rise above the maximum. Without a heart record nothing is
        // added, and the return below keeps hearts out of the managed item store.
        if (Heart) Heart->Recover(itemCount, true);
        return;
    }
    ManagedItem->Add(itemType, itemId, itemCount);
}

// The store counts by item_number within a kind, not by the row's id, so a row with id 11 and
// number 501 is added under 501.
void UserSave::AddItem(const ItemMaster& itemMaster, std::int32_t count) {
    AddItem(itemMaster.item_type, itemMaster.item_number, count);
}

void UserSave::AddItem(const ItemData& itemData) {
    AddItem(itemData.TypeInt(), itemData.Id, itemData.Count);
}

void UserSave::AddItem(ItemType itemType, std::int32_t itemId, std::int32_t itemCount) {
    AddItem(static_cast<std::int32_t>(itemType), itemId, itemCount);
}

// Takes the same three routes as AddItem, so an amount is taken from the place where it was added.
void UserSave::ConsumeItem(std::int32_t itemType, std::int32_t itemId, std::int32_t itemCount) {
    if (static_cast<ItemType>(itemType) == ItemType::Ruby || itemCount == 0) return;
    if (static_cast<ItemType>(itemType) == ItemType::Heart) {
        if (Heart) Heart->Consume(itemCount);
        return;
    }
    ManagedItem->Consume(itemType, itemId, itemCount);
}

void UserSave::ConsumeItem(ItemType itemType, std::int32_t itemId, std::int32_t itemCount) {
    ConsumeItem(static_cast<std::int32_t>(itemType), itemId, itemCount);
}

// Uses the level held in the profile, which Initialize recomputes from the experience; before that
// it is the level as stored.
bool UserSave::IsLevelMax() const {
    return Profile->Level == MasterData::GetMaxPlayerLevelMaster()->level;
}

// Adds to what is held rather than setting it, so two runs on an empty store give 198 of each
// material.
void UserSave::AddAllMaterials() {
    if (const auto& items = MasterData::Instance().Master().Item) {
        for (const auto& item : items->Array()) {
            if (static_cast<ItemType>(item->item_type) == ItemType::Material)
                ManagedItem->Add(item->item_type, item->item_number, 99);
        }
    }
    Save();
}

// Reads the preference alone and does not look at Profile->Id.
std::int32_t UserSave::GetUserPrefsID() {
    return engine::Preferences::GetInt("user_id", 0);
}

// --- saved form ---

namespace {

using engine::codec::GetFormatter;
using engine::codec::MessagePackReader;
using engine::codec::MessagePackWriter;
using engine::codec::SerializerOptions;

// Picks the formatter for the shared pointer, not for the record behind it, so that a null Heart
// or MapSave is written as nil and still takes up its position.
template <class T>
void WriteMember(MessagePackWriter& writer, const std::shared_ptr<T>& member,
                 const SerializerOptions& options) {
    GetFormatter<std::shared_ptr<T>>(options).Serialize(writer, member, options);
}

// The stored members' names by position, for the log.
constexpr std::array<std::string_view, UserSave::StoredMemberCount> kMemberNames = {
    "Profile",     "SettingData",    "Heart",    "DroppedItem", "Spot",     "Quest",     "Achievement",
    "Challenge",   "ChallengeDaily", "MapSave",  "ManagedItem", "Shop",     "Character", "PuzzleMode",
    "DroppedRuby", "ProductionDeco", "Tutorial", "Terms",       "DailySpot"};

// Each member is read from its own element, so that one that does not decode (a wrong kind, an integer
// out of range, the form of a later version) costs only itself: like a stored nil, it keeps what the
// constructor made, a new record, or none for Heart and MapSave. Bytes that are not even one whole
// MessagePack value still fail the whole record.
template <class T>
void ReadMember(MessagePackReader& reader, std::shared_ptr<T>& member, std::size_t position,
                const SerializerOptions& options) {
    // Together with the position after Skip this marks the exact bytes of the element. The outer
    // reader then stands at the next element whatever happens in decoding.
    const std::size_t start = reader.Position();
    // Outside the try on purpose: if the value is not whole, the start of the next element is
    // unknown and the error has to fail the whole record.
    reader.Skip();
    // The element gets a reader over its own bytes, so a bad member cannot read into the next one.
    // It also gets only the depth that is left: with a limit of 64 and one level in use, 63
    // remain.
    MessagePackReader element(reader.Data().subspan(start, reader.Position() - start),
                              reader.MaxDepth() - reader.Depth());
    try {
        // A stored nil comes back as a null pointer, and the member then keeps what the
        // constructor made.
        if (std::shared_ptr<T> read = GetFormatter<std::shared_ptr<T>>(options).Deserialize(element, options))
            member = std::move(read);
    } catch (const engine::codec::DecodeError& e) {
        engine::Log::Error("UserSave: member " + std::to_string(position) + " (" +
                           std::string(kMemberNames[position]) +
                           ") does not decode and reads as new: " + e.what());
    }
}

// Calls `visit` with each stored member of the record, in stored order.
template <class User, class Visit>
void ForEachMember(User& user, Visit&& visit) {
    // This order must agree with kMemberNames and StoredMemberCount. Swapping two lines would make
    // existing files feed one member with the other's data, while a member added at the end is
    // simply missing from older files and starts as new.
    visit(user.Profile);
    visit(user.SettingData);
    visit(user.Heart);
    visit(user.DroppedItem);
    visit(user.Spot);
    visit(user.Quest);
    visit(user.Achievement);
    visit(user.Challenge);
    visit(user.ChallengeDaily);
    visit(user.MapSave);
    visit(user.ManagedItem);
    visit(user.Shop);
    visit(user.Character);
    visit(user.PuzzleMode);
    visit(user.DroppedRuby);
    visit(user.ProductionDeco);
    visit(user.Tutorial);
    visit(user.Terms);
    visit(user.DailySpot);
}

}  // namespace

void UserSaveFormatter::Serialize(MessagePackWriter& writer, const UserSave& value,
                                  const SerializerOptions& options) const {
    // The header promises 19 elements, so ForEachMember must visit exactly that many or the reader
    // would misjudge where the record ends.
    writer.WriteArrayHeader(UserSave::StoredMemberCount);
    ForEachMember(value, [&](const auto& member) { WriteMember(writer, member, options); });
}

UserSave UserSaveFormatter::Deserialize(MessagePackReader& reader, const SerializerOptions& options) const {
    UserSave user;
    // A stored nil in place of the array reads as a new record.
    if (reader.TryReadNil()) return user;
    // Counts the array as one level of nesting, which ReadMember then takes off the depth left for
    // each element.
    MessagePackReader::NestingScope scope(reader);
    const std::uint32_t count = reader.ReadArrayHeader();
    std::uint32_t position = 0;
    // All members are visited even when the array is shorter. With 17 elements, positions 17 and
    // 18 (Terms and DailySpot) are not read and stay new.
    ForEachMember(user, [&](auto& member) {
        if (position < count) ReadMember(reader, member, position, options);
        ++position;
    });
    // The visits leave position at 19, so an array of 21 skips two more elements and the reader
    // ends right behind the array.
    for (; position < count; ++position) reader.Skip();
    // Initialized is not stored and is false here, so a loaded record still has to go through
    // Initialize.
    return user;
}
