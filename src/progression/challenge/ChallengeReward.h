#pragma once

#include <functional>

#include "store/ItemData.h"

// What a claimed challenge paid, told to the player: a one-button message with the item's name and
// count, until the reward displays have a dialog of their own. onClosed runs when it has closed.
class ChallengeReward {
public:
    static void ShowItem(const ItemData& item, std::function<void()> onClosed);
};
