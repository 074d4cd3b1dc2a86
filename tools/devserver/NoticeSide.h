#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "devserver/DevServer.h"

namespace devserver {

// The stand-in's notice server, under the path of the client's "notice_domain" setting: the environment
// folder "production" holds "maintenance.txt" (the planned end of a maintenance, when one is set) and,
// under each language code, the notice pages. A page answers GET and HEAD with its "Last-Modified" and
// answers 304 to an "If-Modified-Since" that is not older. It checks no hash, stamp or session, and keeps
// a request log of its own. Thread-safe.
class NoticeSide {
public:
    // The notice domain's path on the stand-in, and its environment folder below it.
    static constexpr std::string_view Prefix = "/notice";
    static constexpr std::string_view Root = "/notice/production/";
    // When the news pages the stand-in starts with last changed: 2024-01-01 00:00:00 GMT.
    static constexpr int64_t DefaultNewsModifiedAt = 1704067200;

    // The news pages of "ja" and "en"; no maintenance file.
    NoticeSide();

    bool Serves(std::string_view path) const;
    // The reply to a request under Prefix, logged.
    ScriptedReply Answer(const RecordedRequest& request);

    // The body of "maintenance.txt" from now on; none: the file is missing (404).
    void SetMaintenanceText(std::optional<std::string> text);
    // A page at `path` below the environment folder ("ja/notice/index.html"), changed at `modifiedAt`
    // (Unix seconds; none sends no "Last-Modified" and never 304).
    void SetPage(const std::string& path, std::string html, std::optional<int64_t> modifiedAt);
    // The next request of `path` below the environment folder gets this reply in place of the file.
    void Script(const std::string& path, ScriptedReply reply);

    std::vector<RecordedRequest> Requests() const;
    void ClearRequests();

    // The news page of a language, below the environment folder.
    static std::string NewsPath(std::string_view language);

private:
    struct Page {
        std::string body;
        std::optional<int64_t> modifiedAt;
        std::string contentType;
    };

    mutable std::mutex _mutex;
    std::map<std::string, Page> _pages;
    std::map<std::string, std::deque<ScriptedReply>> _scripts;
    std::vector<RecordedRequest> _log;
};

}  // namespace devserver
