/*
 * Keeps the server and page addresses in one shared object and builds longer addresses from them.
 * LoadFromSettings fills the base addresses and then calls Init, which derives the roots; the page
 * builders append to the notice root on every call. Until loading has run, the getters return
 * empty strings, apart from the environment name. Nothing here locks, so loading should finish
 * before other threads read.
 */
#include "net/AppEnvironment.h"

#include <initializer_list>

#include "engine/platform/AppSettings.h"
#include "engine/platform/Device.h"

namespace Tarka::Network {

namespace {

struct Environment {
    // Const and set here, so no setting can change it; it becomes a path segment in the notice,
    // maintenance and asset roots.
    const std::string name = "production";
    std::string apiDomain;
    std::string notice;
    std::string asset;
    std::string termsOfUse;
    std::string privacyPolicyJa;
    std::string privacyPolicyOther;

    // The fields from here on are derived by Init and go stale if a base address changes without
    // another call to it.
    std::string noticeRoot;
    std::string maintenanceRoot;
    std::string assetRoot;
    std::string storeRoot;
};

// Created on first use, so it is ready even for callers that run during static initialisation.
Environment& State() {
    static Environment environment;
    return environment;
}

std::string JoinAll(std::string_view first, std::initializer_list<std::string_view> parts) {
    std::string out(first);
    for (std::string_view part : parts) out = AppEnvironment::Join(out, part);
    return out;
}

}  // namespace

std::string AppEnvironment::Join(std::string_view left, std::string_view right) {
    std::string out(left);
    // Only the end of the left part is examined, so right should not begin with a slash. "a" and
    // "a/" joined with "b" both give "a/b"; an empty left part gives "/b".
    if (out.empty() || out.back() != '/') out += '/';
    out += right;
    return out;
}

void AppEnvironment::LoadFromSettings() {
    Environment& env = State();
    env.apiDomain = engine::AppSettings::GetString("api_domain");
    env.notice = engine::AppSettings::GetString("notice_domain");
    env.asset = engine::AppSettings::GetString("asset_domain");
    env.termsOfUse = engine::AppSettings::GetString("terms_of_use_url");
    env.privacyPolicyJa = engine::AppSettings::GetString("privacy_policy_url_ja");
    env.privacyPolicyOther = engine::AppSettings::GetString("privacy_policy_url_other");
    // Has to come last, as it reads the fields set above. If a setting is missing, the exception
    // skips it and the roots keep their previous values.
    Init();
}

void AppEnvironment::Init() {
    Environment& env = State();
    // With a notice address of "N" this gives "N/production/maintenance.txt".
    env.maintenanceRoot = JoinAll(env.notice, {env.name, "maintenance.txt"});
    env.noticeRoot = Join(env.notice, env.name);
    env.assetRoot = JoinAll(env.asset, {env.name, "android"});
    env.storeRoot = "market://details?id=" + engine::Device::AppIdentifier();
}

const std::string& AppEnvironment::BuildEnvironment() {
    return State().name;
}
const std::string& AppEnvironment::ApiDomain() {
    return State().apiDomain;
}
const std::string& AppEnvironment::NoticeRoot() {
    return State().noticeRoot;
}
const std::string& AppEnvironment::MaintenanceRoot() {
    return State().maintenanceRoot;
}
const std::string& AppEnvironment::AssetRoot() {
    return State().assetRoot;
}
const std::string& AppEnvironment::StoreRoot() {
    return State().storeRoot;
}

std::string AppEnvironment::LocalizedNotice(std::string_view language) {
    // For a root of "N/production" and the language "en" the result is
    // "N/production/en/notice/index.html". The language is inserted as given, without a check that
    // such a page exists.
    return JoinAll(NoticeRoot(), {language, "notice", "index.html"});
}

std::string AppEnvironment::LocalizedCustomerSupport(std::string_view language) {
    return JoinAll(NoticeRoot(), {language, "support", "enquiries.html"});
}

std::string AppEnvironment::LocalizedDeviceChangeGuide(std::string_view language) {
    return JoinAll(NoticeRoot(), {language, "notice", "migration", "index.html"});
}

std::string AppEnvironment::LocalizedHelp(std::string_view language) {
    return JoinAll(NoticeRoot(), {language, "support", "index.html"});
}

std::string AppEnvironment::Licenses() {
    return JoinAll(NoticeRoot(), {"ja", "notice", "rightnotation", "index.html"});
}

const std::string& AppEnvironment::TermOfUse() {
    return State().termsOfUse;
}

const std::string& AppEnvironment::LocalizePrivacyPolicy(std::string_view language) {
    // The match is exact, so "ja-JP" or "JA" gets the other policy.
    return language == "ja" ? State().privacyPolicyJa : State().privacyPolicyOther;
}

}  // namespace Tarka::Network
