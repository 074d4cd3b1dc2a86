// What the notice server sends besides its pages: the maintenance file's planned end, shown as a local
// time, and the news page's "Last-Modified" date, which is stored and sent back as "If-Modified-Since".
// The first byte picks the text. A date that parses formats back to the same text.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "FuzzSetup.h"
#include "engine/http/HttpDate.h"
#include "title/notice/MaintenanceNotice.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SetUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::Choice choice = fuzz::Choose(data, size, 2);
    if (choice.index == 0) {
        if (const std::optional<std::int32_t> end = MaintenanceNotice::ParseEndTime(choice.Text()))
            (void)MaintenanceNotice::FinishedAtText(*end);
        return 0;
    }
    const std::optional<std::int64_t> modifiedAt = engine::http::HttpDate::Parse(choice.Text());
    if (!modifiedAt) return 0;
    const std::optional<std::string> text = engine::http::HttpDate::Format(*modifiedAt);
    if (!text || *text != choice.Text()) fuzz::Fail("a date that parses does not format back to its text");
    return 0;
}
