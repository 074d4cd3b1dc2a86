#pragma once

#include <cstdint>
#include <string>

#include "app/time/DateUtil.h"

// The home screen's menu buttons, also used by the tutorial (HomeView::MenuType).
enum class HomeMenuType : std::int32_t {
    Quest = 0,
    Shop = 1,
    EditMap = 2,
    Challenge = 3,
    Menu = 4,
    HideUi = 5,
    CaptureScreenShot = 6,
    Gacha = 7,
    News = 8,
    MailBox = 9,
    DailySpot = 10,
};

enum class HomeNotificationType : std::int32_t { News = 0 };

// A page queued to show when the home load has finished.
struct HomeNotificationData {
    HomeNotificationType Type = HomeNotificationType::News;
};

enum class HomeEventBannerType : std::int32_t { DailyEventSpot = 0 };

// One event banner of the home screen.
class HomeEventBannerData {
public:
    HomeEventBannerType Type = HomeEventBannerType::DailyEventSpot;
    // Unix seconds at which the event ends.
    std::int64_t FinishedAt = 0;
    std::string BannerAssetBundleName;
    std::string BannerResourceName;
    std::string BannerTitle;

    // Seconds left by the server-aware clock; negative once over.
    std::int64_t RemainingTime() const { return FinishedAt - Nimbel::DateUtil::ServerUnixTime(); }

    bool operator==(const HomeEventBannerData&) const = default;
};
