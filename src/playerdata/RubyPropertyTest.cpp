/*
 * Checks what observers of the ruby total receive. The first test works on a wallet of its own;
 * the second uses the one in the user save, which the managed items update when a server reply
 * arrives.
 */
#include "playerdata/RubyProperty.h"

#include <gtest/gtest.h>

#include <vector>

#include "net/messages/MessageCodec.h"
#include "playerdata/ManagedItem.h"
#include "playerdata/testing/PlayerDataFixture.h"

namespace {

class RubyPropertyTest : public playerdata_testing::PlayerDataFixture {};

TEST_F(RubyPropertyTest, ObserversStartWithTheTotalAndSeeEverySet) {
    RubyProperty wallet;
    EXPECT_EQ(wallet.GetTotal(), 0);
    EXPECT_EQ(wallet.Free(), 0);
    EXPECT_EQ(wallet.Paid(), 0);

    std::vector<std::int32_t> seen;
    engine::Subscription subscription =
        wallet.Total().Subscribe([&](std::int32_t total) { seen.push_back(total); });
    wallet.SetRuby(120);
    wallet.SetRuby(120);
    wallet.SetRuby(7);
    EXPECT_EQ(wallet.GetTotal(), 7);
    // The leading 0 is the total at subscription, and the repeated 120 is passed on twice.
    EXPECT_EQ(seen, (std::vector<std::int32_t>{0, 120, 120, 7}));

    // A late observer starts at the current total; one that left hears nothing more.
    std::vector<std::int32_t> late;
    engine::Subscription lateSubscription =
        wallet.Total().Subscribe([&](std::int32_t total) { late.push_back(total); });
    // Ends only the first subscription: 8 reaches the late observer, while the first list stays at
    // 4 entries.
    subscription.Dispose();
    wallet.SetRuby(8);
    EXPECT_EQ(late, (std::vector<std::int32_t>{7, 8}));
    EXPECT_EQ(seen.size(), 4u);

    // Moving the wallet (as a user save is moved out of its reader) keeps its observers.
    RubyProperty moved = std::move(wallet);
    // The late observer subscribed through the old wallet, but the shared state went along with
    // the move.
    moved.SetRuby(9);
    EXPECT_EQ(late.back(), 9);
}

TEST_F(RubyPropertyTest, AnItemSetReplacesTheTotalRatherThanAddingToIt) {
    User().Ruby.SetRuby(120);
    std::vector<std::int32_t> seen;
    engine::Subscription subscription =
        User().Ruby.Total().Subscribe([&](std::int32_t total) { seen.push_back(total); });
    // The reply sets item type 1, id 0, to 45.
    User().ManagedItem->UpdateFromResponse(
        Tarka::Network::MessageCodec::FromJson<std::shared_ptr<Tarka::Definition::Item>>(
            R"({"contents":{"1":{"0":45}},"client_updated_at":0,"server_updated_at":0})"));
    EXPECT_EQ(User().Ruby.GetTotal(), 45);
    EXPECT_EQ(User().ManagedItem->GetCount(static_cast<std::int32_t>(ItemType::Ruby), 0), 45);
    // A sum would have shown 165 after the 120.
    EXPECT_EQ(seen, (std::vector<std::int32_t>{120, 45}));
}

}  // namespace
