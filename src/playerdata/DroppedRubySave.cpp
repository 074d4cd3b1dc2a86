/*
 * Queues the rubies of finished plays and reports them to the server one at a time. A record is
 * identified by its creation time: AddDrop opens it, AddTreasure adds to it, and Send posts the
 * oldest one and removes it after success or a final refusal. A record also carries a hash that
 * depends on its amount, so a change to the amount has to be followed by UpdateHash.
 */
#include "playerdata/DroppedRubySave.h"

#include <xxhash.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>

#include "app/dialogs/ConnectingScope.h"
#include "engine/platform/Log.h"
#include "net/ApiErrorCode.h"
#include "net/NetworkClient.h"
#include "net/messages/SpotMessages.h"
#include "playerdata/ItemCheckSettings.h"
#include "playerdata/ManagedItem.h"
#include "playerdata/UserManager.h"
#include "store/SaturatingCount.h"

namespace {

using Tarka::Network::ApiErrorCode;
using Tarka::Network::ApiName;
using Tarka::Network::NetworkClient;

// Codes with which the server refuses a report for good: resending the record would only stop every
// later home load at the same place.
bool IsFinalRefusal(ApiErrorCode code) {
    switch (code) {
        case ApiErrorCode::UnknownSpotDropGroup:
        case ApiErrorCode::UnknownSpotTreasureGroup:
        case ApiErrorCode::InvalidSpotCompletionReward:
        case ApiErrorCode::SpotCompletionTimestampIsDuplicated:
            return true;
        // With other codes the record stays queued and Send returns SendFailed, so a later call
        // can try again.
        default:
            return false;
    }
}

}  // namespace

DroppedRubySave::ModifyItem::ModifyItem(std::int64_t createdAt, std::int32_t amount, std::int32_t dropGroup,
                                        std::int32_t treasureGroup)
    : CreatedAt(createdAt), Amount(amount), DropGroup(dropGroup), TreasureGroup(treasureGroup) {
    // Runs in the body, once the initialisers have stored the fields that the hash reads.
    UpdateHash();
}

std::uint32_t DroppedRubySave::ModifyItem::CalcHash() const {
    const ItemCheckSettings& settings = ItemCheckSettings::Current();
    // The bracket in 32-bit wrapping arithmetic, widened with its sign.
    const std::uint32_t bracket = static_cast<std::uint32_t>(Amount) * settings.RubyAmountMultiplier +
                                  static_cast<std::uint32_t>(DropGroup) * settings.RubyDropGroupMultiplier;
    // The sign matters: a bracket of 0xFFFFFFFF counts as -1, so the value is CreatedAt - 1 and
    // not CreatedAt + 4294967295.
    const std::uint64_t value =
        static_cast<std::uint64_t>(CreatedAt) +
        static_cast<std::uint64_t>(static_cast<std::int64_t>(static_cast<std::int32_t>(bracket)));
    std::array<unsigned char, 8> bytes{};
    // Writes the lowest byte first whatever the machine's byte order, so the hash is the same on
    // all platforms: 0x0102 becomes 02, 01 and six zeros.
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<unsigned char>(value >> (8 * i));
    return XXH32(bytes.data(), bytes.size(), settings.RubySeed);
}

void DroppedRubySave::AddDrop(std::int32_t amount, std::int32_t dropGroup, std::int64_t timeStamp) {
    const bool queued = std::any_of(items.begin(), items.end(), [timeStamp](const ModifyItem& item) {
        return item.CreatedAt == timeStamp;
    });
    // The first drop for a time wins; a repeat is ignored, not added. The treasure group starts at
    // 0 until AddTreasure sets it.
    if (!queued) items.emplace_back(timeStamp, amount, dropGroup, 0);
}

void DroppedRubySave::AddTreasure(std::int32_t amount, std::int32_t treasureGroup, std::int64_t timeStamp) {
    auto it = std::find_if(items.begin(), items.end(),
                           [timeStamp](const ModifyItem& item) { return item.CreatedAt == timeStamp; });
    // Without a record for this time the treasure is dropped, so AddDrop has to come first with
    // the same time stamp.
    if (it == items.end()) return;
    // A drop of 5 and a treasure of 3 leave one record of 8, which Send reports as a single vc.
    it->Amount = store::SaturatingAdd(it->Amount, amount);
    it->TreasureGroup = treasureGroup;
    it->UpdateHash();
}

void DroppedRubySave::Remove(std::int64_t createdAt) {
    auto it = std::find_if(items.begin(), items.end(),
                           [createdAt](const ModifyItem& item) { return item.CreatedAt == createdAt; });
    if (it != items.end()) items.erase(it);
}

// Handles at most one record per call. The result is the reported amount on success, SendFailed
// when the record stays queued for another try, and 0 when the queue is empty or the record was
// discarded.
engine::Task<std::int32_t> DroppedRubySave::Send(engine::CancellationToken token) {
    if (items.empty()) co_return 0;
    // A copy, because the record is needed after the wait and after its removal, when a reference
    // into the vector could dangle.
    const ModifyItem record = items.front();
    if (!record.Validate()) {
        items.erase(items.begin());
        co_return 0;
    }

    // Created after the early returns, so an empty queue or a discarded record never opens it; it
    // lasts until the coroutine finishes.
    Nimbel::UI::ConnectingScope scope;
    auto body = std::make_shared<Tarka::Request::SpotComplete>();
    // The wire carries the low 32 bits of the time.
    body->timestamp = static_cast<std::int32_t>(record.CreatedAt);
    body->treasure_group_id = record.TreasureGroup;
    body->drop_group_id = record.DropGroup;
    body->vc = record.Amount;
    const std::unique_ptr<NetworkClient> client = NetworkClient::CreatePost(ApiName::SpotComplete, body);
    const NetworkClient::RequestResult result = co_await client->Send(std::move(token));

    if (result == NetworkClient::RequestResult::ServerError && IsFinalRefusal(client->ErrorCode())) {
        // The client's ignore list keeps this silent: the home load goes on.
        engine::Log::Warning("the server refused for good the rubies of the play at " +
                             std::to_string(record.CreatedAt) + " (code " +
                             std::to_string(static_cast<std::int32_t>(client->ErrorCode())) +
                             "); the play leaves the queue with none granted");
        // Removes by time and not by position, as the queue may have changed while the request was
        // pending.
        Remove(record.CreatedAt);
        co_return 0;
    }
    if (result != NetworkClient::RequestResult::Success) co_return SendFailed;

    // The record leaves the queue before the reply is read, so even a reply without an item set
    // does not cause it to be sent again.
    Remove(record.CreatedAt);
    const auto reply = client->DeserializeResponse<Tarka::Response::SpotComplete>();
    UserManager::Instance().User->ManagedItem->UpdateFromResponse(reply ? reply->item : nullptr);
    // This is the amount that was sent, not a figure taken from the reply.
    co_return record.Amount;
}
