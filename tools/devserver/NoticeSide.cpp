/*
 * Answers requests for notice files from pages held in memory. Answer strips the environment
 * folder from the path, logs the request, and then prefers a scripted reply over a stored page.
 * One mutex guards the pages, the scripts and the log, so a test can change them while the server
 * is answering. A dated page also takes part in the If-Modified-Since exchange.
 */
#include "devserver/NoticeSide.h"

#include <utility>

#include "engine/http/HttpDate.h"

namespace devserver {

namespace {

constexpr const char* kMaintenanceFile = "maintenance.txt";

ScriptedReply NotFound() {
    return ScriptedReply{.status = 404, .body = "not found", .contentType = "text/plain"};
}

}  // namespace

NoticeSide::NoticeSide() {
    for (const char* language : {"ja", "en"}) {
        SetPage(NewsPath(language),
                std::string("<html><body><h1>News</h1><p>") + language + "</p></body></html>",
                DefaultNewsModifiedAt);
    }
}

std::string NoticeSide::NewsPath(std::string_view language) {
    return std::string(language) + "/notice/index.html";
}

bool NoticeSide::Serves(std::string_view path) const {
    // The slash matters: "/notice" and "/notice/x" match, but "/notices" does not.
    return path == Prefix || path.starts_with(std::string(Prefix) + "/");
}

ScriptedReply NoticeSide::Answer(const RecordedRequest& request) {
    const std::string path =
        request.path.starts_with(Root) ? request.path.substr(Root.size()) : std::string();
    std::optional<Page> page;
    {
        std::lock_guard lock(_mutex);
        // Logged before any lookup, so requests that end in a 404 or a scripted reply are recorded
        // too.
        _log.push_back(request);
        auto scripted = _scripts.find(path);
        // A scripted reply goes out whatever the request's method. The queue stays in the map once
        // used up, hence the test for an empty one.
        if (scripted != _scripts.end() && !scripted->second.empty()) {
            ScriptedReply reply = std::move(scripted->second.front());
            scripted->second.pop_front();
            return reply;
        }
        // The path is looked up among the served pages, never joined into a file name.
        auto found = _pages.find(path);
        // The page is copied so that the reply can be built after the lock is released.
        if (found != _pages.end()) page = found->second;
    }
    if (!page || (request.method != "GET" && request.method != "HEAD")) return NotFound();

    ScriptedReply reply{.body = page->body, .contentType = page->contentType};
    if (page->modifiedAt) {
        const std::optional<std::string> lastModified = engine::http::HttpDate::Format(*page->modifiedAt);
        if (lastModified) reply.headers.emplace_back("Last-Modified", *lastModified);
        const std::string* since = request.Header("If-Modified-Since");
        // A missing or unreadable date leaves this empty, and the page is then sent in full.
        const std::optional<int64_t> sinceAt = since ? engine::http::HttpDate::Parse(*since) : std::nullopt;
        if (sinceAt && *page->modifiedAt <= *sinceAt) {
            reply.status = 304;
            reply.body.clear();
        }
    }
    return reply;
}

void NoticeSide::SetMaintenanceText(std::optional<std::string> text) {
    std::lock_guard lock(_mutex);
    // Without a date the file is sent whole each time, with no Last-Modified.
    if (text)
        _pages[kMaintenanceFile] = Page{std::move(*text), std::nullopt, "text/plain"};
    else
        _pages.erase(kMaintenanceFile);
}

void NoticeSide::SetPage(const std::string& path, std::string html, std::optional<int64_t> modifiedAt) {
    std::lock_guard lock(_mutex);
    _pages[path] = Page{std::move(html), modifiedAt, "text/html"};
}

void NoticeSide::Script(const std::string& path, ScriptedReply reply) {
    std::lock_guard lock(_mutex);
    // Replies for the same path queue up and are used in the order they were added.
    _scripts[path].push_back(std::move(reply));
}

std::vector<RecordedRequest> NoticeSide::Requests() const {
    std::lock_guard lock(_mutex);
    return _log;
}

void NoticeSide::ClearRequests() {
    std::lock_guard lock(_mutex);
    _log.clear();
}

}  // namespace devserver
