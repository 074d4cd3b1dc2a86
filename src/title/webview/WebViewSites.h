#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The trusted sites that the in-app web view may show: the maker's site, the notice server and the
// publisher's site, a setting of the build. A page is trusted only when it is https and its host and port
// are those of a trusted site; a text prefix test would let a look-alike host such as
// "trusted.example.evil.test" through. Other pages leave the app for the system opener, and only when
// they are web or store addresses.
class WebViewSites {
public:
    struct Origin {
        std::string scheme;  // lowercase
        std::string host;    // lowercase
        int32_t port = 0;    // the scheme's default when the address names none; 0 for other schemes
        bool operator==(const Origin&) const = default;
    };

    // The origin of "scheme://host[:port][/path][?query][#fragment]". None for anything else, and for an
    // address whose host part is ambiguous (a user part "name@", a backslash, a per-cent escape, white space
    // or a control character), which browsers do not all read alike.
    static std::optional<Origin> OriginOf(std::string_view url);
    // The scheme in lowercase; none when the address has none.
    static std::optional<std::string> SchemeOf(std::string_view url);

    // Reads "web_view_allowed_sites", the trusted sites' addresses separated by commas;
    // engine::AppSettingsError when it is missing.
    static void LoadFromSettings();
    // The trusted sites' addresses; one that does not parse trusts nothing.
    static void SetAllowedSites(const std::vector<std::string>& sites);

    static bool IsAllowed(std::string_view url);
    // http, https and the store's market scheme go to the system opener, unless a control character
    // stands in the host; anything else is dropped.
    static bool MayOpenOutside(std::string_view url);
};
