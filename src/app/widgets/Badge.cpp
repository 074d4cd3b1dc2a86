/*
 * Shows or hides the object through a subscription to the player's flag, made once in Start.
 */
#include "app/widgets/Badge.h"

#include "app/UIServices.h"
#include "engine/core/GameObject.h"

void Badge::Start() {
    const auto type = static_cast<int32_t>(_badgeType);
    // Manual (0) and values above Coupon (6) get no subscription, so visibility stays untouched.
    if (type < static_cast<int32_t>(BadgeType::Challenge) || type > static_cast<int32_t>(BadgeType::Coupon))
        return;
    auto* player = Nimbel::UI::UIServices::PlayerState.Get();
    if (!player) return;
    Subscribe(player->NotificationFlag(_badgeType), [this](bool shown) { GetGameObject().SetActive(shown); });
}
