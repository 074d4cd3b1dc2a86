#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/http/HttpHeaders.h"
#include "net/messages/AccountMessages.h"

namespace Tarka::Network {

// What the server's replies say about this client (the update-required flags and the session cookie),
// the age of the last login and the location of the last puzzle played. Lives for the process and is
// never saved. Main thread only.
class ApplicationStatus {
public:
    static constexpr float LoginInterval = 86400.0f;

    // Reads a successful reply's headers: each update flag is set anew from its header, and the
    // "rack.session=" part of "Set-Cookie" replaces the session key when there is one.
    static void UpdateRemoteStatus(const engine::http::HttpHeaders& responseHeaders);

    // True once the last login is more than LoginInterval seconds of real time old (counted from start-up
    // before the first login).
    static bool NeedLogin();
    static void SaveLoginTime();

    // When an update flag is set: shows the popup that sends the player to the title and returns true at
    // once. The flags stay set; the title acts on them.
    static bool GotoTitleIfNeed();

    // A fresh device record for register and login: the platform's model, OS text and app version, an
    // empty token, and the system language's English name ("Japanese"; "Unknown" when not known).
    static std::shared_ptr<Definition::Device> ApiDeviceInfo();

    // The session cookie part ("rack.session=..."); never logged or shown. Null until a reply carried one.
    static const std::optional<std::string>& SessionKey();
    static void SetSessionKey(std::optional<std::string> value);
    static bool ShouldUpdateApplication();
    static void SetShouldUpdateApplication(bool value);
    static bool ShouldUpdateDatatable();
    static void SetShouldUpdateDatatable(bool value);
    static bool ShouldUpdateAsset();
    static void SetShouldUpdateAsset(bool value);
    static int32_t LastPlayedLocation();
    static void SetLastPlayedLocation(int32_t value);

    // Back to the state of a fresh start.
    static void Reset();
};

}  // namespace Tarka::Network
