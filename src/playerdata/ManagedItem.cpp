/*
 * Keeps item counts in two layers: base counts refilled from a server reply, and local differences
 * that stay apart until the server acknowledges an upload. Reads add the two layers, while Add and
 * Consume touch the difference alone and set Modified. Sync and UploadSync send a request and hand
 * the reply to UpdateFromResponse, which empties the base, lets ResetDiff judge the stamp, refills
 * the base and moves granted hearts into the loaded user's heart record. Rubies are read and
 * written through UserManager's user, so that user must exist before such a call.
 */
#include "playerdata/ManagedItem.h"

#include <charconv>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

#include "app/dialogs/ConnectingScope.h"
#include "app/time/DateUtil.h"
#include "engine/platform/Log.h"
#include "net/NetworkClient.h"
#include "playerdata/RubyProperty.h"
#include "playerdata/StaminaSave.h"
#include "playerdata/UserManager.h"
#include "store/ItemType.h"
#include "store/SaturatingCount.h"

namespace {

using Tarka::Network::ApiName;
using Tarka::Network::NetworkClient;

using store::SaturatingAdd;
using store::SaturatingSubtract;

// The keys of an item set are JSON strings. The whole text has to be consumed: "12" gives 12,
// while "12a", "x", an empty key and 99999999999, which overflows 32 bits, all throw. `what` only
// names the key in the message.
std::int32_t ParseKey(std::string_view text, std::string_view what) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    if (text.empty() || error != std::errc() || stop != end)
        throw std::invalid_argument("item set: the " + std::string(what) + " key \"" + std::string(text) +
                                    "\" is not a decimal 32-bit number");
    return value;
}

// Lists the entries in the order of the merged map. `keep` sees the merged count, so an item whose
// base and difference cancel out is judged by the result and not by either part.
std::vector<ItemData> Owned(ItemType type, const ItemCount::Map& counts, bool (*keep)(std::int32_t)) {
    std::vector<ItemData> items;
    for (const auto& [id, count] : counts) {
        if (keep(count)) items.emplace_back(type, id, count);
    }
    return items;
}

// Finds the difference that Add and Consume treat alike. Icons and hearts are left out on purpose
// of that symmetry: Add handles icons itself and Consume handles hearts itself. The pointer leads
// into `store` and lives no longer than it.
ItemCount* Difference(ManagedItem& store, std::int32_t itemType) {
    switch (static_cast<ItemType>(itemType)) {
        case ItemType::Ticket:
            return &store.TicketDiff;
        case ItemType::Booster:
            return &store.BoosterDiff;
        case ItemType::Material:
            return &store.MaterialDiff;
        default:
            return nullptr;
    }
}

}  // namespace

// Hearts and rubies are single totals, so itemId plays no part for them.
std::int32_t ManagedItem::GetCount(std::int32_t itemType, std::int32_t itemId) const {
    switch (static_cast<ItemType>(itemType)) {
        case ItemType::Ruby:
            return UserManager::Instance().User->Ruby.GetTotal();
        case ItemType::Heart:
            return SaturatingAdd(Heart, HeartDiff);
        case ItemType::Ticket:
            return SaturatingAdd(Ticket.GetCount(itemId), TicketDiff.GetCount(itemId));
        case ItemType::Booster:
            return SaturatingAdd(Booster.GetCount(itemId), BoosterDiff.GetCount(itemId));
        case ItemType::Material:
            return SaturatingAdd(Material.GetCount(itemId), MaterialDiff.GetCount(itemId));
        case ItemType::Icon:
            return SaturatingAdd(PlayerIcon.GetCount(itemId), PlayerIconDiff.GetCount(itemId));
        case ItemType::Deco:
            return Deco.GetCount(itemId);
        case ItemType::LocationSkin:
            return LocationSkin.GetCount(itemId);
        case ItemType::DecoProduction:
            return DecoProduction.GetCount(itemId);
        default:
            return 0;
    }
}

// The count may be negative: adding -1 to a base of 3 leaves a current count of 2. Modified is set
// even if the count is 0.
void ManagedItem::Add(std::int32_t itemType, std::int32_t itemId, std::int32_t itemCount) {
    ItemCount* diff =
        static_cast<ItemType>(itemType) == ItemType::Icon ? &PlayerIconDiff : Difference(*this, itemType);
    if (diff == nullptr) return;
    diff->AddCount(itemId, itemCount);
    Modified = true;
}

// Consuming more than is held is accepted and leaves a negative total: 3 hearts taken from a base
// and difference of 0 give -3. Callers that must not overspend check GetCount first.
void ManagedItem::Consume(std::int32_t itemType, std::int32_t itemId, std::int32_t itemCount) {
    if (static_cast<ItemType>(itemType) == ItemType::Heart) {
        HeartDiff = SaturatingSubtract(HeartDiff, itemCount);
        Modified = true;
        return;
    }
    ItemCount* diff = Difference(*this, itemType);
    if (diff == nullptr) return;
    diff->Consume(itemId, itemCount);
    Modified = true;
}

// The merge keeps ids whose total is 0, so used-up boosters have to be filtered here: base 2 with
// difference -2 is not listed.
std::vector<ItemData> ManagedItem::GetBoosters() const {
    return Owned(ItemType::Booster, Booster.MergeDictionary(BoosterDiff),
                 [](std::int32_t n) { return n > 0; });
}

// Overspent materials stay visible: base 1 with difference -2 is listed as -1, and only an exact 0
// is left out.
std::vector<ItemData> ManagedItem::GetMaterials() const {
    return Owned(ItemType::Material, Material.MergeDictionary(MaterialDiff),
                 [](std::int32_t n) { return n != 0; });
}

engine::Task<bool> ManagedItem::Sync(engine::CancellationToken token) {
    // Declared first so that it lives in the coroutine's frame across the co_await and ends on
    // each way out, be it success, failure, cancellation or an exception from the reply.
    Nimbel::UI::ConnectingScope scope;
    const std::unique_ptr<NetworkClient> client = NetworkClient::CreateGet(ApiName::ItemGet);
    const NetworkClient::RequestResult result = co_await client->Send(std::move(token));
    if (result != NetworkClient::RequestResult::Success) co_return false;
    const auto reply = client->DeserializeResponse<Tarka::Response::ItemUpdate>();
    // A reply that does not decode to an object becomes a null item set, which UpdateFromResponse
    // rejects before it changes anything.
    UpdateFromResponse(reply ? reply->item : nullptr);
    co_return true;
}

engine::Task<bool> ManagedItem::UploadSync(engine::CancellationToken token) {
    Nimbel::UI::ConnectingScope scope;
    auto body = std::make_shared<Tarka::Request::ItemUpdate>();
    // Built before the request is sent, so body and stamp describe the store as it was when the
    // call started.
    body->item = ToDefinitionItem();
    const std::unique_ptr<NetworkClient> client = NetworkClient::CreatePost(ApiName::ItemUpdate, body);
    const NetworkClient::RequestResult result = co_await client->Send(std::move(token));
    if (result != NetworkClient::RequestResult::Success) co_return false;
    const auto reply = client->DeserializeResponse<Tarka::Response::ItemUpdate>();
    UpdateFromResponse(reply ? reply->item : nullptr);
    co_return true;
}

// 1. Every base-count map is emptied; Heart keeps its value until the set names hearts.
// 2. ResetDiff with the set's stamp.
// 3. Each entry in the set's order: rubies set the loaded user's total and hearts set Heart (the last
//    entry wins), the other kinds add to their base count of the id.
// 4. Heart items the set leaves with the store (Heart + HeartDiff above 0) move into the loaded user's
//    heart record, beyond the maximum if need be, and the user save is written: the server's heart entry
//    is an inbox, and the next upload reports it empty.
void ManagedItem::UpdateFromResponse(const std::shared_ptr<Tarka::Definition::Item>& item) {
    if (!item || !item->contents)
        throw std::invalid_argument("item set: the reply carries no item set to apply");

    // Both steps come after the check above, so a missing set leaves the store whole. ResetDiff
    // has to run before the heart step, which adds HeartDiff to the new Heart.
    Reset();
    ResetDiff(item->client_updated_at);

    for (const auto& [kindKey, counts] : *item->contents) {
        for (const auto& [idKey, count] : counts) {
            // Keys are parsed for each count, so a kind with an empty map applies nothing. The id
            // must be a number even for rubies and hearts, which do not use it.
            const std::int32_t kind = ParseKey(kindKey, "kind");
            const std::int32_t id = ParseKey(idKey, "id");
            switch (static_cast<ItemType>(kind)) {
                case ItemType::Ruby:
                    UserManager::Instance().User->Ruby.SetRuby(count);
                    break;
                case ItemType::Heart:
                    Heart = count;
                    break;
                case ItemType::Ticket:
                    Ticket.AddCount(id, count);
                    break;
                case ItemType::Booster:
                    Booster.AddCount(id, count);
                    break;
                case ItemType::Material:
                    Material.AddCount(id, count);
                    break;
                case ItemType::Icon:
                    PlayerIcon.AddCount(id, count);
                    break;
                case ItemType::Deco:
                    Deco.AddCount(id, count);
                    break;
                case ItemType::LocationSkin:
                    LocationSkin.AddCount(id, count);
                    break;
                case ItemType::DecoProduction:
                    DecoProduction.AddCount(id, count);
                    break;
                default:
                    throw std::out_of_range("item set: kind " + std::to_string(kind) +
                                            " has no place in the item store");
            }
        }
    }

    // Hearts already moved are held as a negative difference. If the server repeats 5 while
    // HeartDiff is -5, the sum is 0 and nothing moves a second time.
    const std::int32_t moved = SaturatingAdd(Heart, HeartDiff);
    if (moved <= 0) return;
    UserSave& user = *UserManager::Instance().User;
    StaminaSave* hearts = user.Heart.get();
    // Before the user save is complete there is no heart record: the hearts wait in the inbox and move
    // with the next item set.
    if (hearts == nullptr) return;
    // The second argument lets the record go beyond its maximum: a full record of 5 that receives
    // 5 ends at 10.
    hearts->Recover(moved, true);
    Modified = true;
    // Brings the store's heart total to 0 without touching Heart: with Heart 5 and HeartDiff -2, 3
    // hearts move and HeartDiff becomes -5. This precedes Save so that the written user holds both
    // the moved hearts and the difference that stops them from moving again.
    HeartDiff = SaturatingSubtract(HeartDiff, moved);
    if (const Nimbel::SaveStatus saved = user.Save(); !saved)
        engine::Log::Error("granted hearts were moved but the user save could not be written: " +
                           saved.detail);
}

// The insertion order below is the order of the kinds in the sent JSON, so moving a line changes
// the body.
std::shared_ptr<Tarka::Definition::Item> ManagedItem::ToDefinitionItem() const {
    auto item = std::make_shared<Tarka::Definition::Item>();
    auto& contents = item->contents.emplace();
    contents.insert_or_assign("4", Booster.MergeStrDictionary(BoosterDiff));
    contents.insert_or_assign("3", Ticket.MergeStrDictionary(TicketDiff));
    contents.insert_or_assign("5", Material.MergeStrDictionary(MaterialDiff));
    // Hearts have no item ids; their total goes under the id "0", as the ruby total does below.
    contents.insert_or_assign("2", ItemCount::StrMap{{"0", SaturatingAdd(Heart, HeartDiff)}});
    contents.insert_or_assign("6", PlayerIcon.MergeStrDictionary(PlayerIconDiff));
    contents.insert_or_assign("1", ItemCount::StrMap{{"0", UserManager::Instance().User->Ruby.GetTotal()}});
    contents.insert_or_assign("7", Deco.ToStrDictionary());
    contents.insert_or_assign("9", LocationSkin.ToStrDictionary());
    contents.insert_or_assign("10", DecoProduction.ToStrDictionary());
    // This stamp is what ResetDiff later compares with UpdatedAt to tell whether a reply
    // acknowledges this upload.
    item->client_updated_at = static_cast<std::int32_t>(Nimbel::DateUtil::UnixTimeNow());
    item->server_updated_at = 0;
    return item;
}

void ManagedItem::ResetDiff(std::int32_t clientUpdatedAt) {
    // A reply that answers no upload newer than the last acknowledged one keeps every change.
    if (UpdatedAt >= clientUpdatedAt) return;
    Modified = false;
    UpdatedAt = clientUpdatedAt;
    BoosterDiff.Clear();
    MaterialDiff.Clear();
    TicketDiff.Clear();
    // After a transfer Heart is 5 and HeartDiff -5, and the upload reports 0. Once the server
    // answers with 0, a kept difference would turn the total into -5.
    HeartDiff = 0;
    // The upload sent base plus difference as the icon totals too; keeping the difference would count
    // every granted icon twice once the reply refills the base.
    PlayerIconDiff.Clear();
}

// Heart is not emptied because HeartDiff may offset it: with 5 and -5, clearing Heart alone would
// leave -5 if the next set names no hearts.
void ManagedItem::Reset() {
    Booster.Clear();
    Material.Clear();
    Ticket.Clear();
    PlayerIcon.Clear();
    Deco.Clear();
    LocationSkin.Clear();
    DecoProduction.Clear();
}
