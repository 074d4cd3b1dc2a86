#pragma once

#include <string>
#include <string_view>

namespace Tarka::Network {

// The fixed server environment: the environment name, the API base address, the delivery-network roots,
// the store page and the builders of the localised notice and support pages. The addresses are settings
// of the build, read once at start-up by LoadFromSettings.
class AppEnvironment {
public:
    // Reads "api_domain", "notice_domain", "asset_domain", "terms_of_use_url", "privacy_policy_url_ja"
    // and "privacy_policy_url_other" from engine::AppSettings, then derives the roots (Init).
    // engine::AppSettingsError when one is missing.
    static void LoadFromSettings();
    // Derives the four roots from the environment, the base addresses and the app identifier.
    static void Init();

    static const std::string& BuildEnvironment();
    static const std::string& ApiDomain();
    static const std::string& GetApiRoot() { return ApiDomain(); }
    static const std::string& NoticeRoot();
    static const std::string& MaintenanceRoot();
    static const std::string& AssetRoot();
    static const std::string& StoreRoot();

    static std::string LocalizedNotice(std::string_view language);
    static std::string LocalizedCustomerSupport(std::string_view language);
    static std::string LocalizedDeviceChangeGuide(std::string_view language);
    static std::string LocalizedHelp(std::string_view language);
    // Japanese only, whatever the player's language.
    static std::string Licenses();
    static const std::string& TermOfUse();
    static const std::string& LocalizePrivacyPolicy(std::string_view language);

    // Address parts joined by one "/", none added when the left part already ends with one.
    static std::string Join(std::string_view left, std::string_view right);
};

}  // namespace Tarka::Network
