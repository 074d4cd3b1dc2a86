#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Nimbel::UI {

// What the UI kit needs from subsystems above it. Each is registered at start-up by the subsystem that
// owns the answer; until then the kit acts as if nothing were there (no pages, no user, no sound).

// The addresses of the pages that the canvas's browser confirmations open, by language suffix.
class IPageAddresses {
public:
    virtual ~IPageAddresses() = default;
    virtual std::string LocalizedHelp(const std::string& language) const = 0;
    // The caller appends its own query string.
    virtual std::string LocalizedCustomerSupport(const std::string& language) const = 0;
    virtual std::string LocalizedDeviceChangeGuide(const std::string& language) const = 0;
    virtual std::string LocalizePrivacyPolicy(const std::string& language) const = 0;
};

// The saved player, as far as support queries need it.
class IPlayerIdentity {
public:
    virtual ~IPlayerIdentity() = default;
    // The account id when a user save exists and the loaded user is valid; none otherwise.
    virtual std::optional<int32_t> ValidUserId() const = 0;
};

// The application's sounds that windows play.
class IUISound {
public:
    virtual ~IUISound() = default;
    virtual void PlayHideSe() = 0;
};

// The store's review page.
class IReviewOpener {
public:
    virtual ~IReviewOpener() = default;
    virtual void OpenReview() = 0;
};

// The registered services; pointers are not owned and must outlive their registration.
class UIServices {
public:
    static IPageAddresses* Pages;
    static IPlayerIdentity* Player;
    static IUISound* Sound;
    // When none is registered the engine's store review is opened directly.
    static IReviewOpener* Review;

    static void Reset();
};

}  // namespace Nimbel::UI
