#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "masterdata/ShopMaster.h"

// The windows of other folders that the home screen opens, each on the global stack. The folders that
// own them fill the slot (TownServices::HomeWindows) in their registration.
class IHomeWindows {
public:
    virtual ~IHomeWindows() = default;
    virtual void OpenShop(ShopType type) = 0;
    // The quest window: a quest's production deco reward, and the seek-material action for a spot.
    virtual void OpenQuest(std::function<void(std::int32_t productionDecoId)> onGetProductionDeco,
                           std::function<void(std::int32_t spotId)> onSeekSpot) = 0;
    // The home menu, a dialog with an int result (1: the friend entry).
    virtual void OpenMenu(std::function<void(std::int32_t result)> onClosed) = 0;
    // The friend menu; onPopped runs when it leaves the stack.
    virtual void OpenFriendMenu(std::function<void()> onPopped) = 0;
    virtual void OpenGacha() = 0;
    virtual void OpenCoupon() = 0;
    // The news page in the in-app browser.
    virtual void OpenNews(const std::string& titleKey, const std::string& url) = 0;
};
