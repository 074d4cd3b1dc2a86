/*
 * Asks the notice server by a conditional request whether the news page has changed, and stores
 * the new modification time in the notice record. The time stored by one check becomes the
 * condition of the next.
 */
#include "title/notice/NewsCheck.h"

#include <memory>
#include <optional>
#include <string>

#include "app/dialogs/ConnectingScope.h"
#include "app/text/Language.h"
#include "engine/http/HttpDate.h"
#include "engine/http/HttpRequest.h"
#include "net/AppEnvironment.h"
#include "playerdata/UserManager.h"
#include "title/notice/NoticeClient.h"

engine::Task<void> NewsCheck::FetchNewsUpdate() {
    // Held for the whole check: a record replaced meanwhile is not written into.
    const std::shared_ptr<NotificationSave> notification = UserManager::Instance().Notification;
    // This reference is used again after the await, which the shared pointer above makes possible
    // by keeping the record alive.
    NotificationSave::NewsData& news = notification->News();
    Nimbel::UI::ConnectingScope connecting;

    engine::http::HttpRequest request;
    // HEAD brings the headers without the page itself.
    request.method = engine::http::HttpMethod::Head;
    request.url = Tarka::Network::AppEnvironment::LocalizedNotice(Tarka::DataType::Language::Current);
    // Both ways in UTC, so the field repeats the "Last-Modified" text that was received.
    if (news.LastModifiedAt != 0) {
        // A time that cannot be formatted sends the request without the condition.
        if (const std::optional<std::string> since = engine::http::HttpDate::Format(news.LastModifiedAt))
            request.headers.Add("If-Modified-Since", *since);
    }
    const engine::http::HttpResponse response = co_await NoticeClient::Send(std::move(request));

    // An unchanged page answers 304, which ends here with the stored time left alone.
    if (response.outcome != engine::http::HttpOutcome::Success || response.status != 200) co_return;
    const std::string* lastModified = response.headers.Find("Last-Modified");
    if (!lastModified) co_return;
    if (const std::optional<int64_t> modifiedAt = engine::http::HttpDate::Parse(*lastModified))
        news.UpdateLastModified(*modifiedAt);
}
