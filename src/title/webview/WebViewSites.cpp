/*
 * Decides which addresses the browser window may show and which may go to the system opener. The
 * settings text is split into sites, each is reduced to an origin of scheme, host and port, and
 * the https ones are kept in one shared list; a page's address is reduced the same way and looked
 * up there. Until the list is filled, no page is allowed. The outside check ignores the list and
 * goes by the scheme and the characters up to the end of the host.
 */
#include "title/webview/WebViewSites.h"

#include <algorithm>
#include <charconv>

#include "engine/platform/AppSettings.h"

namespace {

// Built on first use, so it does not depend on the order in which other statics are set up.
std::vector<WebViewSites::Origin>& Allowed() {
    static std::vector<WebViewSites::Origin> origins;
    return origins;
}

// Changes ASCII letters only, whatever the locale; other bytes pass unchanged.
char Lower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string ToLower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), Lower);
    return out;
}

bool IsAlpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Lets an https host with ":443" and the same host without a port give one origin. Zero means that
// the scheme has no default here.
int32_t DefaultPort(std::string_view scheme) {
    if (scheme == "https") return 443;
    if (scheme == "http") return 80;
    return 0;
}

}  // namespace

std::optional<std::string> WebViewSites::SchemeOf(std::string_view url) {
    const std::size_t colon = url.find(':');
    // The colon tests come first, so url[0] is never read from an empty view. "HTTPS:" yields
    // "https", while ":x" and "1a:" yield nothing.
    if (colon == std::string_view::npos || colon == 0 || !IsAlpha(url[0])) return std::nullopt;
    for (std::size_t i = 1; i < colon; ++i) {
        const char c = url[i];
        if (!IsAlpha(c) && !IsDigit(c) && c != '+' && c != '-' && c != '.') return std::nullopt;
    }
    return ToLower(url.substr(0, colon));
}

std::optional<WebViewSites::Origin> WebViewSites::OriginOf(std::string_view url) {
    std::optional<std::string> scheme = SchemeOf(url);
    if (!scheme) return std::nullopt;
    // Lowering the scheme keeps its length, so its size also fits the address as written.
    std::string_view rest = url.substr(scheme->size() + 1);
    if (rest.substr(0, 2) != "//") return std::nullopt;
    rest.remove_prefix(2);
    const std::size_t end = rest.find_first_of("/?#");
    const std::string_view authority = rest.substr(0, end);
    for (const char c : authority) {
        const auto byte = static_cast<unsigned char>(c);
        // Readers of an address can disagree about the host when it holds a user part, a
        // backslash, an escape or a blank, so such an address gets no origin at all.
        if (c == '@' || c == '\\' || c == '%' || byte <= 0x20 || byte == 0x7F) return std::nullopt;
    }
    std::string_view host = authority;
    std::optional<int32_t> port;
    const std::size_t portColon = authority.rfind(':');
    // A colon with a "]" after it belongs to an IPv6 address. "[::1]" is all host, while
    // "[::1]:8443" splits into "[::1]" and 8443.
    if (portColon != std::string_view::npos && authority.find(']', portColon) == std::string_view::npos) {
        host = authority.substr(0, portColon);
        const std::string_view digits = authority.substr(portColon + 1);
        // A bare colon after the host counts as no port, so the default applies.
        if (!digits.empty()) {
            int32_t value = 0;
            const auto [at, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
            // The whole text must be a port: "80a" stops early, "70000" is out of range, and "-0"
            // parses as 0 but does not begin with a digit.
            if (error != std::errc() || at != digits.data() + digits.size() || value < 0 || value > 65535 ||
                !IsDigit(digits.front()))
                return std::nullopt;
            port = value;
        }
    }
    if (host.empty()) return std::nullopt;
    Origin origin{*scheme, ToLower(host), port.value_or(DefaultPort(*scheme))};
    return origin;
}

void WebViewSites::LoadFromSettings() {
    const std::string text = engine::AppSettings::GetString("web_view_allowed_sites");
    std::vector<std::string> sites;
    std::size_t start = 0;
    // The text "a, ,b" gives "a" and "b": the blank piece trims to nothing and is dropped.
    // Equality lets a last pass run after a trailing comma, which adds nothing either.
    while (start <= text.size()) {
        const std::size_t comma = std::min(text.find(',', start), text.size());
        std::string site = text.substr(start, comma - start);
        site.erase(0, site.find_first_not_of(' '));
        site.erase(site.find_last_not_of(' ') + 1);
        if (!site.empty()) sites.push_back(std::move(site));
        start = comma + 1;
    }
    SetAllowedSites(sites);
}

// Replaces the whole list. Entries that give no origin or are not https are left out without a
// message, and a path in an entry has no effect.
void WebViewSites::SetAllowedSites(const std::vector<std::string>& sites) {
    std::vector<Origin> origins;
    for (const std::string& site : sites) {
        std::optional<Origin> origin = OriginOf(site);
        if (origin && origin->scheme == "https") origins.push_back(std::move(*origin));
    }
    Allowed() = std::move(origins);
}

bool WebViewSites::IsAllowed(std::string_view url) {
    const std::optional<Origin> origin = OriginOf(url);
    if (!origin || origin->scheme != "https") return false;
    const auto& allowed = Allowed();
    // Origins are compared, so the path and query of the page play no part.
    return std::find(allowed.begin(), allowed.end(), *origin) != allowed.end();
}

bool WebViewSites::MayOpenOutside(std::string_view url) {
    const std::optional<std::string> scheme = SchemeOf(url);
    if (!scheme || (*scheme != "http" && *scheme != "https" && *scheme != "market")) return false;
    // The host: after the scheme and any slashes (openers read a backslash as one), up to the path, query
    // or fragment. Openers that drop a control character there and openers that stop at it reach
    // different hosts.
    std::string_view rest = url.substr(scheme->size() + 1);
    // Both searches fall back to the end of the text when nothing is found, so an address without
    // a host or a path stays within range.
    const std::size_t hostStart = std::min(rest.find_first_not_of("/\\"), rest.size());
    const std::size_t hostEnd = std::min(rest.find_first_of("/\\?#", hostStart), rest.size());
    // Starts before the host, so control characters among the slashes are refused too.
    return std::none_of(rest.begin(), rest.begin() + static_cast<std::ptrdiff_t>(hostEnd), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7f;
    });
}
