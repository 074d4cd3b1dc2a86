/*
 * Keeps one process-wide record that the static methods read and write through State(). Reply
 * headers enter through UpdateRemoteStatus, which rewrites the three update flags and may replace
 * the session key; GotoTitleIfNeed later turns a raised flag into a popup that leads to the title.
 * The age of the login is the difference between two readings of the engine's real-time clock, one
 * stamped by SaveLoginTime and one taken by NeedLogin. ApiDeviceInfo stands apart: it reads the
 * platform and leaves the record alone.
 */
#include "net/ApplicationStatus.h"

#include <string_view>

#include "engine/core/Engine.h"
#include "engine/platform/Device.h"
#include "net/ClientHooks.h"

namespace Tarka::Network {

namespace {

// The initialisers are the fresh-start state, and Reset assigns a new Status, so a field added
// here needs its default here too.
struct Status {
    std::optional<std::string> sessionKey;
    bool shouldUpdateApplication = false;
    bool shouldUpdateDatatable = false;
    bool shouldUpdateAsset = false;
    int32_t lastPlayedLocation = 0;
    // Seconds since start-up, not a time of day, so it means nothing in another run of the
    // process.
    float lastLoggedInAt = 0;
};

// The record is built on the first call and handed out by reference, so every caller changes the
// same one.
Status& State() {
    static Status status;
    return status;
}

float RealtimeSinceStartup() {
    return static_cast<float>(engine::Engine::Instance().GetTime().RealtimeSinceStartup());
}

// A missing header counts as false. The search is for a lowercase substring, so "is true" passes
// and "TRUE" does not.
bool HeaderSaysTrue(const engine::http::HttpHeaders& headers, std::string_view name) {
    const std::string* value = headers.Find(name);
    return value != nullptr && value->find("true") != std::string::npos;
}

// The names are spelled out because they go into the device record as text. With no default case,
// a compiler can warn about an enumerator that is not listed.
const char* LanguageName(engine::SystemLanguage language) {
    switch (language) {
        case engine::SystemLanguage::English:
            return "English";
        case engine::SystemLanguage::Japanese:
            return "Japanese";
        case engine::SystemLanguage::Korean:
            return "Korean";
        case engine::SystemLanguage::ChineseSimplified:
            return "ChineseSimplified";
        case engine::SystemLanguage::ChineseTraditional:
            return "ChineseTraditional";
        case engine::SystemLanguage::French:
            return "French";
        case engine::SystemLanguage::German:
            return "German";
        case engine::SystemLanguage::Spanish:
            return "Spanish";
        case engine::SystemLanguage::Unknown:
            break;
    }
    return "Unknown";
}

constexpr std::string_view kSessionMarker = "rack.session=";

// The first ";"-separated part (untrimmed) that holds the session marker.
std::optional<std::string> FindSessionPart(std::string_view cookie) {
    while (true) {
        const std::size_t end = cookie.find(';');
        // Nothing is trimmed: "other=1; rack.session=abc" gives "other=1" first, then "
        // rack.session=abc" with its space.
        const std::string_view part = cookie.substr(0, end);
        if (part.find(kSessionMarker) != std::string_view::npos) return std::string(part);
        // Tested after the search so that the last part, which has no ";" behind it, is still
        // looked at. It also keeps npos + 1, which wraps to 0, from reaching remove_prefix and
        // looping forever.
        if (end == std::string_view::npos) return std::nullopt;
        cookie.remove_prefix(end + 1);
    }
}

}  // namespace

void ApplicationStatus::UpdateRemoteStatus(const engine::http::HttpHeaders& responseHeaders) {
    Status& status = State();
    // The flags come before the cookies because the loop below returns as soon as it finds a
    // session.
    status.shouldUpdateApplication = HeaderSaysTrue(responseHeaders, "X-Application-Update-Required");
    status.shouldUpdateDatatable = HeaderSaysTrue(responseHeaders, "X-Datatable-Update-Required");
    status.shouldUpdateAsset = HeaderSaysTrue(responseHeaders, "X-Asset-Update-Required");

    // A reply may set several cookies; the first one that carries the session wins.
    for (const std::string& cookie : responseHeaders.GetAll("Set-Cookie")) {
        if (cookie.empty()) continue;
        if (auto part = FindSessionPart(cookie)) {
            status.sessionKey = std::move(part);
            return;
        }
    }
}

bool ApplicationStatus::NeedLogin() {
    // Strictly greater: at exactly 86400 seconds the login still counts as fresh.
    return RealtimeSinceStartup() - State().lastLoggedInAt > LoginInterval;
}

void ApplicationStatus::SaveLoginTime() {
    State().lastLoggedInAt = RealtimeSinceStartup();
}

bool ApplicationStatus::GotoTitleIfNeed() {
    const Status& status = State();
    if (!status.shouldUpdateApplication && !status.shouldUpdateDatatable && !status.shouldUpdateAsset) {
        return false;
    }
    // The title change waits for the popup to close, while this method returns at once, so a
    // caller that gets true has to stop its own work.
    ClientHooks::ShowMessage(
        "", ClientHooks::Text("sys_require_goto_title"), [] { ClientHooks::TransitionToTitle(); },
        MessagePopupType::Normal);
    return true;
}

std::shared_ptr<Definition::Device> ApplicationStatus::ApiDeviceInfo() {
    auto device = std::make_shared<Definition::Device>();
    device->model = engine::Device::Model();
    device->os_version = engine::Device::OperatingSystem();
    device->application_version = engine::Device::AppVersion();
    device->token = "";
    device->language = LanguageName(engine::Device::Language());
    return device;
}

// The reference is to the live record, so a later reply, setter or Reset changes what the holder
// sees; copy it to keep a value.
const std::optional<std::string>& ApplicationStatus::SessionKey() {
    return State().sessionKey;
}
void ApplicationStatus::SetSessionKey(std::optional<std::string> value) {
    State().sessionKey = std::move(value);
}
bool ApplicationStatus::ShouldUpdateApplication() {
    return State().shouldUpdateApplication;
}
void ApplicationStatus::SetShouldUpdateApplication(bool value) {
    State().shouldUpdateApplication = value;
}
bool ApplicationStatus::ShouldUpdateDatatable() {
    return State().shouldUpdateDatatable;
}
void ApplicationStatus::SetShouldUpdateDatatable(bool value) {
    State().shouldUpdateDatatable = value;
}
bool ApplicationStatus::ShouldUpdateAsset() {
    return State().shouldUpdateAsset;
}
void ApplicationStatus::SetShouldUpdateAsset(bool value) {
    State().shouldUpdateAsset = value;
}
int32_t ApplicationStatus::LastPlayedLocation() {
    return State().lastPlayedLocation;
}
void ApplicationStatus::SetLastPlayedLocation(int32_t value) {
    State().lastPlayedLocation = value;
}

void ApplicationStatus::Reset() {
    State() = Status{};
}

}  // namespace Tarka::Network
