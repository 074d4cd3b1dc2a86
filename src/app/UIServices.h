#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "app/widgets/BadgeType.h"
#include "engine/core/ServiceSlot.h"
#include "engine/rx/Observable.h"
#include "engine/task/Task.h"
#include "engine/world/Sprite.h"
#include "store/ItemType.h"

class SettingSave;

namespace Nimbel::UI {

// What the UI kit needs from subsystems above it, each through a slot of UIServices below.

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

// The player's save as the scene starts, the sound and the badges need it.
class IPlayerState {
public:
    virtual ~IPlayerState() = default;
    // Whether a user save exists on the device; asking loads nothing.
    virtual bool IsUserExist() const = 0;
    virtual bool IsTutorialFinished() const = 0;
    // The loaded user's sound settings (the first use loads the saves); changing them writes nothing.
    virtual SettingSave& Settings() = 0;
    // The notification flag a badge of that type follows: it replays its current value, then every change.
    // Manual and unknown types give a stream that never delivers.
    virtual engine::Observable<bool> NotificationFlag(BadgeType type) = 0;
};

// The icon cache of the asset bundles.
class IIconCache {
public:
    virtual ~IIconCache() = default;
    // Lets go of every icon bundle and cached sprite.
    virtual void Clear() = 0;
    // Loads and holds the named bundle's sprites unless it is held already; a bundle never downloaded
    // loads nothing.
    virtual engine::Task<void> LoadIcon(std::string assetBundleName) = 0;
    // Loads and holds the bundle of the deco icons.
    virtual engine::Task<void> LoadDeco() = 0;
    // The icon of an item; an empty sprite when none is cached.
    virtual std::shared_ptr<const engine::Sprite> GetIcon(ItemType type, int32_t id) = 0;
};

// The application's sounds that windows play.
class IUISound {
public:
    virtual ~IUISound() = default;
    virtual void PlayHideSe() = 0;
};

// What the UI kit reaches in the folders above it: this folder's service slots. The player's facts are
// filled by the player data's registration, the icons by the icon manager and the sound by the audio
// manager when they wake, the pages by this folder's registration (tests fill them with fakes).
class UIServices {
public:
    static engine::ServiceSlot<IPageAddresses> Pages;
    static engine::ServiceSlot<IPlayerIdentity> Player;
    // Empty: no user save exists and the tutorial counts as running.
    static engine::ServiceSlot<IPlayerState> PlayerState;
    static engine::ServiceSlot<IUISound> Sound;
    // Empty: scene starts load no icons and icon images show nothing.
    static engine::ServiceSlot<IIconCache> Icons;

    static engine::ServiceSlots& Slots();
};

}  // namespace Nimbel::UI
