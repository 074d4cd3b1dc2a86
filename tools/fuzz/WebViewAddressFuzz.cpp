// Addresses that pages in the web view lead to, and the first page a notice names: the origin and scheme
// read, the trusted sites checked, the system opener's rule, and the address as the log writes it. A
// trusted page is also one that may leave, and a logged address holds no control character.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "FuzzSetup.h"
#include "engine/platform/Log.h"
#include "title/webview/WebViewSites.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SetUp();
    WebViewSites::LoadFromSettings();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view url(reinterpret_cast<const char*>(data), size);
    (void)WebViewSites::SchemeOf(url);
    if (const auto origin = WebViewSites::OriginOf(url)) {
        if (origin->host.empty()) fuzz::Fail("an origin without a host");
    }
    const bool allowed = WebViewSites::IsAllowed(url);
    const bool outside = WebViewSites::MayOpenOutside(url);
    if (allowed && !outside) fuzz::Fail("a trusted page may not leave for the system opener");
    for (const char c : engine::Log::Escape(url)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) fuzz::Fail("a control character reaches the log");
    }
    return 0;
}
