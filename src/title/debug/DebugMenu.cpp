/*
 * Fills the text panels of the developer menu, switches between its four pages and offers a few
 * direct actions. UpdateInfo gathers the user save, the build manifest and the time service into
 * three labels, and it runs whenever the component is enabled, so the texts are a snapshot of that
 * moment. SetActiveView works by object name and records the choice in a static that outlives the
 * menu. Labels and pages that are not set are skipped.
 */
#include "title/debug/DebugMenu.h"

#include <stdexcept>

#include "app/device/DebugLog.h"
#include "app/time/DateTimeFormat.h"
#include "app/time/DateUtil.h"
#include "engine/core/Engine.h"
#include "net/AppEnvironment.h"
#include "net/ClientHooks.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"

std::string DebugMenu::currentTab;

namespace {

constexpr const char* kDateTime = "yyyy/MM/dd HH:mm:ss";

// Both overloads share one pattern; this one first turns a unix time into a date, the other
// formats the date it is given.
std::string LocalDate(int64_t unixTime) {
    return Nimbel::DateTimeFormat::FormatDate(Nimbel::DateUtil::DateFromUnixTime(unixTime), kDateTime);
}

std::string LocalDate(const Nimbel::DateTime& date) {
    return Nimbel::DateTimeFormat::FormatDate(date, kDateTime);
}

}  // namespace

// A name that matches none of the four hides them all and is still recorded in currentTab.
void DebugMenu::SetActiveView(const std::string& pageName) {
    for (const auto* page : {&_parts.infoView, &_parts.testView, &_parts.dataView, &_parts.puzzleView}) {
        if (engine::GameObject* object = page->Get()) object->SetActive(object->Name() == pageName);
    }
    currentTab = pageName;
}

// Needs uiStack to be set and popup to name a template that the stack can open as a CommonPopup.
CommonPopup& DebugMenu::CreateAlert() {
    return _parts.uiStack->PushDialogPrefab<CommonPopup>(_parts.popup);
}

void DebugMenu::UpdateInfo() {
    const UserSave& user = *UserManager::Instance().User;
    if (engine::Text* label = _parts.topInfo.Get()) {
        label->SetText(Nimbel::Common::DebugLog::Format(
            "UserId:{0} Env:{1} ",
            {std::to_string(user.Profile->Id), Tarka::Network::AppEnvironment::BuildEnvironment()}));
    }
    // Without a manifest the build label keeps whatever text it already had.
    if (_parts.buildManifest) {
        if (engine::Text* label = _parts.buildInfo.Get()) {
            const CloudBuildManifest& build = *_parts.buildManifest;
            label->SetText(build.buildNumber + " " + build.scmCommitId + ", " + build.cloudBuildTargetName +
                           ", " + build.engineVersion + " " + build.xcodeVersion);
        }
    }
    if (engine::Text* label = _parts.info.Get()) {
        const ChallengeDailySave& challenge = *user.ChallengeDaily;
        std::string text;
        text += "デイリー更新: " + LocalDate(challenge.DailyUpdatedAt()) +
                " 次回更新: " + LocalDate(challenge.NextDailyUpdatedAt()) + "\n";
        text += "ウィークリー更新: " + LocalDate(challenge.WeeklyUpdatedAt()) +
                " 次回更新: " + LocalDate(challenge.NextWeeklyUpdatedAt()) + "\n";
        // The server lines appear only after a server time has been received; until then the text
        // ends with the two challenge lines.
        if (Nimbel::DateUtil::IsServerTimeUpdated()) {
            // The engine clock gives UTC, so it is made local here before it is printed beside the
            // server time.
            const Nimbel::DateTime deviceNow =
                Nimbel::DateTime::FromSystemTime(engine::Engine::Instance().GetTime().UtcNow()).ToLocalTime();
            text += Nimbel::Common::DebugLog::Format("Server時刻更新: {0}",
                                                     {LocalDate(Nimbel::DateUtil::ServerTimeUpdatedAt())}) +
                    "\n";
            text += Nimbel::Common::DebugLog::Format(
                        "Server時刻: {0} 端末時刻: {1} 差分: {2}",
                        {LocalDate(Nimbel::DateUtil::ServerTime()), LocalDate(deviceNow),
                         std::to_string(Nimbel::DateUtil::TimeDifference())}) +
                    "\n";
        }
        label->SetText(std::move(text));
    }
}

void DebugMenu::ResetUser() {
    Tarka::Network::ClientHooks::TransitionToTitle();
}

void DebugMenu::ThrowException() {
    // Logged before the throw, so the log shows the attempt whatever later handles the exception.
    Nimbel::Common::DebugLog::Log("throw exception");
    throw std::runtime_error("throw exception");
}
