/*
 * Asks the notice server when maintenance ends and turns the answer into a message.
 * CheckMaintenance awaits the response, gives a successful body to ParseEndTime and the resulting
 * time to FinishedAtText; a failed request or an unreadable body both end in the connection
 * message. No state is kept between calls.
 */
#include "title/notice/MaintenanceNotice.h"

#include <charconv>
#include <cstdio>

#include "app/dialogs/ConnectingScope.h"
#include "app/stack/GlobalCanvas.h"
#include "app/text/TextManager.h"
#include "app/time/DateTime.h"
#include "app/time/DateUtil.h"
#include "engine/http/HttpRequest.h"
#include "net/AppEnvironment.h"
#include "title/notice/NoticeClient.h"

namespace {

// The range from tab to carriage return also takes in line feed, vertical tab and form feed.
bool IsWhiteSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

std::string TwoDigits(int32_t value) {
    // Room for the longest 32-bit value, "-2147483648", and its terminator: 11 + 1.
    char buffer[12];
    std::snprintf(buffer, sizeof buffer, "%02d", static_cast<int>(value));
    return buffer;
}

}  // namespace

std::optional<int32_t> MaintenanceNotice::ParseEndTime(std::string_view body) {
    while (!body.empty() && IsWhiteSpace(body.front())) body.remove_prefix(1);
    while (!body.empty() && IsWhiteSpace(body.back())) body.remove_suffix(1);
    // The sign is read by hand because std::from_chars does not accept a leading plus.
    bool negative = false;
    if (!body.empty() && (body.front() == '+' || body.front() == '-')) {
        negative = body.front() == '-';
        body.remove_prefix(1);
    }
    // A digit is required here, since from_chars would take a minus of its own and let "+-1"
    // through.
    if (body.empty() || body.front() < '0' || body.front() > '9') return std::nullopt;
    int64_t magnitude = 0;
    const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), magnitude);
    // The end check turns down leftovers as in "12 34" or "1e5"; the error check catches numbers
    // too long for 64 bits.
    if (error != std::errc() || end != body.data() + body.size()) return std::nullopt;
    // Worked out in 64 bits so that -2147483648 passes while 2147483648 is refused.
    const int64_t value = negative ? -magnitude : magnitude;
    if (value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(value);
}

std::string MaintenanceNotice::FinishedAtText(int32_t endTime) {
    const Nimbel::DateTime local = Nimbel::DateUtil::DateFromUnixTime(endTime);
    std::string text = TextManager::Get("ui_api_maintenance_finished_at");
    text = TextManager::Replace(text, "month", local.Month());
    text = TextManager::Replace(text, "day", local.Day());
    // Only the hour and minute are padded: 7:05 becomes "07" and "05".
    text = TextManager::Replace(text, "hour", TwoDigits(local.Hour()));
    text = TextManager::Replace(text, "min", TwoDigits(local.Minute()));
    return text;
}

engine::Task<void> MaintenanceNotice::CheckMaintenance() {
    using Nimbel::UI::GlobalCanvas;
    // Lives until the coroutine ends, so it spans the whole request.
    Nimbel::UI::ConnectingScope connecting;
    engine::http::HttpRequest request;
    request.url = Tarka::Network::AppEnvironment::MaintenanceRoot();
    const engine::http::HttpResponse response = co_await NoticeClient::Send(std::move(request));

    const std::optional<int32_t> endTime =
        response.outcome == engine::http::HttpOutcome::Success ? ParseEndTime(response.body) : std::nullopt;
    if (endTime) {
        GlobalCanvas::ShowMessage(TextManager::Get("ui_api_maintenance"), FinishedAtText(*endTime), nullptr,
                                  GlobalCanvas::PopupType::Small);
    } else {
        GlobalCanvas::ShowMessage("", TextManager::Get("ui_api_error_connection"), nullptr,
                                  GlobalCanvas::PopupType::Small);
    }
}
