#include "devserver/DevServer.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <deque>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <thread>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "devserver/FriendSide.h"
#include "devserver/ItemLedger.h"
#include "devserver/MasterFixture.h"
#include "devserver/CouponSide.h"
#include "devserver/NoticeSide.h"
#include "devserver/RubySide.h"
#include "devserver/ProgressionSides.h"
#include "devserver/QuestSide.h"
#include "devserver/HomeSide.h"
#include "devserver/RecordingRelay.h"
#include "devserver/ShopSide.h"
#include "engine/codec/Bytes.h"
#include "engine/codec/Crypto.h"
#include "engine/http/HttpHeaders.h"
#include "net/ApiInfo.h"

namespace devserver {

namespace {

using engine::codec::Crypto;
using Json = nlohmann::ordered_json;
using Tarka::Network::ApiInfo;
using Tarka::Network::ApiMethod;
using Tarka::Network::ApiName;

// The target still has its query, and the headers keep their order of arrival, their spelling and
// any repeats.
struct Head {
    std::string target;
    std::vector<std::pair<std::string, std::string>> headers;
};

// Cuts the head line by line on views and copies just the parts it keeps. Without a blank line at
// the end, the whole text is taken as the head.
Head ParseHead(std::string_view received) {
    Head head;
    const std::size_t end = received.find("\r\n\r\n");
    std::string_view text = received.substr(0, end);
    bool first = true;
    while (!text.empty()) {
        const std::size_t eol = text.find("\r\n");
        std::string_view line = text.substr(0, eol);
        text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 2);
        if (first) {
            first = false;
            // The target lies between the first and the last space: "GET /a?b=1 HTTP/1.1" gives
            // "/a?b=1". With fewer than two spaces it stays empty.
            const std::size_t a = line.find(' ');
            const std::size_t b = line.rfind(' ');
            if (a != std::string_view::npos && b > a)
                head.target = std::string(line.substr(a + 1, b - a - 1));
            continue;
        }
        const std::size_t colon = line.find(':');
        // A line without a colon is skipped. Blanks before a value are removed below, while blanks
        // after it stay.
        if (colon == std::string_view::npos) continue;
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
        head.headers.emplace_back(std::string(line.substr(0, colon)), std::string(value));
    }
    return head;
}

std::string ErrorRecord(int code, std::string_view name, std::string_view message) {
    return Json{{"code", code}, {"name", name}, {"message", message}}.dump();
}

// Gives two digits for each byte, so 16 bytes become 32 characters.
std::string RandomHex(std::size_t bytes) {
    return Crypto::ToHexLower(Crypto::RandomBytes(bytes));
}

// From "a=1; rack.session=ab12; b=2" this takes "ab12". When no semicolon follows, find gives
// npos, the count is larger than what remains, and substr stops at the end of the text.
std::string SessionFromCookie(const std::string* cookie) {
    if (cookie == nullptr) return {};
    constexpr std::string_view marker = "rack.session=";
    const std::size_t at = cookie->find(marker);
    if (at == std::string::npos) return {};
    const std::size_t start = at + marker.size();
    return cookie->substr(start, cookie->find(';', start) - start);
}

ScriptedReply JsonReply(const Json& json) {
    return ScriptedReply{.body = json.dump()};
}

// Where the delivery network's files live: the asset domain "/asset/", the environment and the platform.
constexpr std::string_view kAssetPrefix = "/asset/";
constexpr std::string_view kAssetRoot = "/asset/production/android/";
// The fixture master data's version stamp (2026-01-01).
constexpr int32_t kFixtureUpdatedAt = 1767225600;

}  // namespace

// The first field of that name wins. The pointer leads into this request's headers, so it lasts as
// long as the request is kept unchanged.
const std::string* RecordedRequest::Header(std::string_view name) const {
    for (const auto& [field, value] : headers) {
        if (engine::http::HttpHeaders::NamesEqual(field, name)) return &value;
    }
    return nullptr;
}

std::vector<std::string> RecordedRequest::HeaderNames() const {
    std::vector<std::string> names;
    for (const auto& field : headers) names.push_back(field.first);
    return names;
}

ScriptedReply ScriptedReply::Ok(std::string json) {
    ScriptedReply reply;
    reply.body = std::move(json);
    return reply;
}

// The HTTP status and the code in the body are separate numbers: a missing session has status 401
// and code 2101.
ScriptedReply ScriptedReply::Error(int status, int code, std::string name, std::string message) {
    ScriptedReply reply;
    reply.status = status;
    reply.body = ErrorRecord(code, name, message);
    return reply;
}

ScriptedReply ScriptedReply::ErrorCodeOnly(int status, int code) {
    ScriptedReply reply;
    reply.status = status;
    reply.body = Json{{"code", code}}.dump();
    return reply;
}

ScriptedReply ScriptedReply::EmptyError(int status) {
    ScriptedReply reply;
    reply.status = status;
    return reply;
}

ScriptedReply ScriptedReply::HtmlError(int status) {
    ScriptedReply reply;
    reply.status = status;
    reply.contentType = "text/html";
    reply.body = "<html><head><title>Bad Gateway</title></head><body><h1>Bad Gateway</h1></body></html>";
    return reply;
}

ScriptedReply ScriptedReply::Maintenance() {
    ScriptedReply reply = Error(503, 0, "maintenance", "the server is under maintenance");
    return reply;
}

// Send looks at drop before the status and body, so neither of those reaches the client.
ScriptedReply ScriptedReply::Dropped() {
    ScriptedReply reply;
    reply.drop = true;
    return reply;
}

// The bytes go out through the relay in place of an HTTP response. An empty string does not count
// as raw, since Send tests for a non-empty one.
ScriptedReply ScriptedReply::Raw(std::string bytes) {
    ScriptedReply reply;
    reply.raw = std::move(bytes);
    return reply;
}

// Made for chaining on a temporary. The result refers to that same temporary, so it has to be
// moved into a value before the statement ends.
ScriptedReply&& ScriptedReply::WithHeader(std::string name, std::string value) && {
    headers.emplace_back(std::move(name), std::move(value));
    return std::move(*this);
}

ScriptedReply&& ScriptedReply::WithDelay(std::chrono::milliseconds value) && {
    delay = value;
    return std::move(*this);
}

// Starts from the path followed by the body. Each of the 12 rounds appends the key and replaces
// the text with its SHA-256 in lower-case hex, so from the second round on the input is 64 digits
// plus the key. Handle passes the path without its query, so the query does not enter the hash.
std::string ExpectedRequestHash(std::string_view path, std::string_view body, std::string_view key) {
    std::string text;
    text.append(path).append(body);
    for (int round = 0; round < 12; ++round) {
        text.append(key);
        text = Crypto::ToHexLower(Crypto::Sha256(engine::codec::AsBytes(text)));
    }
    return text;
}

// Holds the state that request threads and the test's own calls share. The mutex is not recursive:
// code that holds it must not call AssetList, NewSession, SessionUser, FixtureRow or Hold, which
// lock it themselves.
struct DevServer::Impl {
    explicit Impl(Options options);

    void Handle(const httplib::Request& req, httplib::Response& res);
    // Sends the reply, or drops the connection the request came on.
    void Send(const ScriptedReply& reply, const httplib::Request& req, httplib::Response& res);
    std::optional<ApiName> Route(std::string_view method, const std::string& path) const;
    // Waits the delay out, or until Stop; false when stopped.
    bool Hold(std::chrono::milliseconds delay);
    std::optional<int32_t> SessionUser(const RecordedRequest& request) const;
    // A "Set-Cookie" field for a new session of the account.
    std::pair<std::string, std::string> NewSession(int32_t userId);

    // Answers a request under the asset domain.
    void Deliver(const RecordedRequest& request, httplib::Response& res);
    // The bundle list that login and registration replies carry.
    Json AssetList() const;

    ScriptedReply Register(const RecordedRequest& request);
    ScriptedReply Login(const RecordedRequest& request);
    ScriptedReply Whoami(const RecordedRequest& request);
    // Every table and both languages' texts; the suffix names the player's language.
    ScriptedReply Datatable(const RecordedRequest& request);
    // The profile as sent, for the session's account.
    static ScriptedReply ProfileUpdate(const RecordedRequest& request);
    // The account's backup string, kept for a later migration.
    ScriptedReply Backup(int32_t userId, const RecordedRequest& request);
    // A fresh one-time code for the account, replacing any earlier one.
    ScriptedReply IssueMigrationCode(int32_t userId);
    // The account's credentials and backup for its user id and code; the code is spent.
    ScriptedReply MigrateStrict(const RecordedRequest& request);
    // A challenge claim of the interval (1 daily, 2 weekly, 3 total): the row's reward added to the
    // account's items, answered with the whole item set.
    ScriptedReply ReceiveChallenge(int32_t userId, const RecordedRequest& request, int32_t interval);
    // A row of a fixture table by id; null when the table or the row is missing.
    const Json* FixtureRow(const std::string& table, int32_t id);
    // A handler for an endpoint that answers for the account of the request's session.
    Handler ForAccount(std::function<ScriptedReply(int32_t userId, const RecordedRequest&)> answer);

    Options options;
    RecordingRelay relay;
    httplib::Server server;
    std::thread thread;
    // The registry's endpoints by path; the method is checked against the entry.
    std::unordered_map<std::string, ApiName> endpoints;

    // Also pairs with the condition variable below, so stopping is written and read under it.
    mutable std::mutex mutex;
    // Wakes both the waits in Hold and the one in Run.
    std::condition_variable stopped;
    bool stopping = false;
    // Requests in the order Handle took them, refused ones included; asset and notice requests are
    // not in it.
    std::vector<RecordedRequest> log;
    // Replies waiting by path, oldest first. Each is used once, whatever the request's method.
    std::map<std::string, std::deque<ScriptedReply>> scripts;
    // Unlike a script, a refusal is not used up by a request.
    std::set<std::string> refused;
    // One handler for each endpoint; a later SetHandler replaces the one before.
    std::map<ApiName, Handler> handlers;
    struct Account {
        std::string password;
        // Empty until the first backup; a migration is refused without one.
        std::optional<std::string> backup;
        std::string migrationCode;  // empty: none issued, or spent
    };
    std::map<int32_t, Account> accounts;
    // Account id by cookie value. An account may hold several sessions at once, since a new one
    // does not end the others.
    std::map<std::string, int32_t> sessions;
    int32_t nextUserId = 100001;

    // The delivery network: files by name, faults by file name, its own request log.
    std::map<std::string, std::string> deliveryFiles;
    std::map<std::string, std::deque<DeliveryFault>> deliveryFaults;
    std::vector<RecordedRequest> deliveryLog;
    // Empty until ServeDelivery or SetAssetList fills it, so a login before that carries a list
    // with no bundles.
    Json assetList = {{"values", Json::array()}, {"updated_at", 0}};
    // Declared before the sides that keep a reference to it, so it is built before them and
    // destroyed after them.
    ItemLedger items;
    NoticeSide notice;
    CouponSide coupons{items};
    RubySide rubies{items};
    ShopSide shop{items};
    FriendSide friends{items};
    HomeSide home{MasterFixture::DefaultTablesFolder()};
    // The master data's "values", read from the fixture at the first "/datatable", and its stamp.
    std::optional<std::string> datatableValues;
    // Set after the first attempt even when it gave nothing, so a failed read is remembered and
    // not tried again.
    bool datatableLoaded = false;
    int32_t datatableUpdatedAt = kFixtureUpdatedAt;
    // Fixture tables the handlers read, by name, read at their first use.
    std::map<std::string, Json> fixtureTables;
};

DevServer::Impl::Impl(Options options) : options(std::move(options)) {
    // emplace keeps the first entry for a path, so a path stands for one endpoint and one method.
    for (const auto& [api, info] : ApiInfo::ApiRegistry()) endpoints.emplace(info.path, api);

    // The handlers capture this object's address; it sits on the heap behind a unique_ptr and does
    // not move.
    handlers[ApiName::AccountRegister] = [this](const RecordedRequest& request) { return Register(request); };
    handlers[ApiName::AccountLogin] = [this](const RecordedRequest& request) { return Login(request); };
    handlers[ApiName::AccountWhoami] = [this](const RecordedRequest& request) { return Whoami(request); };
    handlers[ApiName::AccountHello] = [](const RecordedRequest&) {
        return JsonReply({{"now", static_cast<int64_t>(std::time(nullptr))}});
    };
    handlers[ApiName::AccountBackup] = ForAccount(
        [this](int32_t userId, const RecordedRequest& request) { return Backup(userId, request); });
    handlers[ApiName::MigrationGet] =
        ForAccount([this](int32_t userId, const RecordedRequest&) { return IssueMigrationCode(userId); });
    handlers[ApiName::MigrationMigrateStrict] = [this](const RecordedRequest& request) {
        return MigrateStrict(request);
    };
    handlers[ApiName::DatatableGet] = [this](const RecordedRequest& request) { return Datatable(request); };
    handlers[ApiName::ProfileUpdate] =
        ForAccount([](int32_t, const RecordedRequest& request) { return ProfileUpdate(request); });
    handlers[ApiName::ItemGet] =
        ForAccount([this](int32_t userId, const RecordedRequest&) { return items.Get(userId); });
    handlers[ApiName::ItemUpdate] = ForAccount([this](int32_t userId, const RecordedRequest& request) {
        return items.Update(userId, request.body);
    });
    handlers[ApiName::SpotComplete] = ForAccount([this](int32_t userId, const RecordedRequest& request) {
        return items.CompleteSpot(userId, request.body);
    });
    // The three claims share one method and differ just in the interval number passed to it.
    const std::pair<ApiName, int32_t> claims[] = {{ApiName::ChallengeReceiveDaily, 1},
                                                  {ApiName::ChallengeReceiveWeekly, 2},
                                                  {ApiName::ChallengeReceiveTotal, 3}};
    for (const auto& claim : claims) {
        // A named copy: not every compiler lets a lambda capture a structured binding.
        const int32_t interval = claim.second;
        handlers[claim.first] = ForAccount([this, interval](int32_t userId, const RecordedRequest& request) {
            return ReceiveChallenge(userId, request, interval);
        });
    }
    handlers[ApiName::ShopBuy] = ForAccount(
        [this](int32_t userId, const RecordedRequest& request) { return shop.Buy(userId, request.body); });
    handlers[ApiName::HeartRecover] =
        ForAccount([this](int32_t userId, const RecordedRequest&) { return shop.RecoverHeart(userId); });
    handlers[ApiName::GachaGet] = ForAccount([this](int32_t, const RecordedRequest&) { return shop.Gacha(); });
    handlers[ApiName::GachaDraw] = ForAccount(
        [this](int32_t userId, const RecordedRequest& request) { return shop.Draw(userId, request.body); });
}

// Parses a table's file at its first use and keeps the result, a failed parse included, which then
// gives null as it is no array. The pointer may be used after the lock is gone because a stored
// table is not changed again and std::map does not move its elements.
const Json* DevServer::Impl::FixtureRow(const std::string& table, int32_t id) {
    std::lock_guard lock(mutex);
    auto it = fixtureTables.find(table);
    if (it == fixtureTables.end()) {
        std::ifstream in(MasterFixture::DefaultTablesFolder() / (table + ".json"));
        it = fixtureTables.emplace(table, Json::parse(in, nullptr, false)).first;
    }
    if (!it->second.is_array()) return nullptr;
    for (const Json& row : it->second) {
        // A row without an id yields a null value here, which equals no number.
        if (row.is_object() && row.value("id", Json()) == id) return &row;
    }
    return nullptr;
}

// Follows two tables: the challenge row names an item id and a count, and the item row gives the
// type and number the ledger uses. A row with interval type 2, reward item 7 and count 3, claimed
// as weekly, adds three of whatever item 7 is; the same row claimed as daily is answered with
// 2141.
ScriptedReply DevServer::Impl::ReceiveChallenge(int32_t userId, const RecordedRequest& request,
                                                int32_t interval) {
    const Json body = Json::parse(request.body, nullptr, false);
    if (!body.is_object() || !body.contains("challenge_id") || !body["challenge_id"].is_number_integer())
        return ScriptedReply::Error(400, 1002, "RequestSchemaValidationFailed", "a claim needs challenge_id");
    const auto id = body["challenge_id"].get<int32_t>();
    const Json* row = FixtureRow("challenge", id);
    // A row without an interval type reads as 0, which matches none of the intervals 1 to 3.
    if (!row || row->value("challenge_interval_type", 0) != interval)
        return ScriptedReply::Error(400, 2141, "UnknownChallenge", "no such challenge of this interval");
    const Json* item = FixtureRow("item", row->value("reward_item_id", 0));
    if (!item) return ScriptedReply::Error(400, 2143, "UnknownChallengeReward", "the reward is no item");
    return items.Receive(userId, item->value("item_type", 0), item->value("item_number", 0),
                         row->value("reward_count", 0));
}

// The session is looked up anew for each request, and the lock is released again before the answer
// runs, so the answer may take the mutex itself.
DevServer::Handler DevServer::Impl::ForAccount(
    std::function<ScriptedReply(int32_t userId, const RecordedRequest&)> answer) {
    return [this, answer = std::move(answer)](const RecordedRequest& request) {
        const std::optional<int32_t> userId = SessionUser(request);
        if (!userId) return ScriptedReply::Error(401, 2101, "UserIdNotFound", "no session");
        return answer(*userId, request);
    };
}

// A known path with the wrong method gives none, just as an unknown path does, and Handle then
// answers both with 404.
std::optional<ApiName> DevServer::Impl::Route(std::string_view method, const std::string& path) const {
    auto it = endpoints.find(path);
    if (it == endpoints.end()) return std::nullopt;
    const ApiMethod expected = ApiInfo::Of(it->second).method;
    const bool matches =
        (expected == ApiMethod::Get && method == "GET") || (expected == ApiMethod::Post && method == "POST");
    return matches ? std::optional<ApiName>(it->second) : std::nullopt;
}

// Runs on the HTTP server's threads. The order of the steps decides which error a client sees: the
// hash first, then the stamp headers, then a refusal or script, and the handler last.
void DevServer::Impl::Handle(const httplib::Request& req, httplib::Response& res) {
    RecordedRequest request;
    request.method = req.method;
    request.path = req.path;
    request.body = req.body;
    // The relay kept the head as it came off the wire; the server's parsed fields have lost their order.
    if (auto arrival = relay.TakeRequest(req.remote_port)) {
        Head head = ParseHead(arrival->head);
        request.headers = std::move(head.headers);
        request.reusedConnection = arrival->reusedConnection;
        // The question mark itself is left out: "/datatable?suffix=ja" gives "suffix=ja", the form
        // Datatable compares with.
        const std::size_t question = head.target.find('?');
        if (question != std::string::npos) request.query = head.target.substr(question + 1);
    }

    // Asset requests leave here, before the log, the scripts and the header checks; Deliver keeps
    // a log of its own.
    if (request.path.starts_with(kAssetPrefix)) {
        Deliver(request, res);
        return;
    }
    if (notice.Serves(request.path)) {
        Send(notice.Answer(request), req, res);
        return;
    }

    std::optional<ScriptedReply> scripted;
    Handler handler;
    const std::optional<ApiName> api = Route(request.method, request.path);
    {
        // The log entry and the script are settled in one locked step before the headers are
        // checked. A request that then fails the hash check is still logged and has still used up
        // its scripted reply.
        std::lock_guard lock(mutex);
        log.push_back(request);
        auto it = scripts.find(request.path);
        // A refusal goes before any script, and the path's queue stays untouched meanwhile.
        if (refused.contains(request.path)) {
            scripted = ScriptedReply::Error(500, 9999, "Refused", "the stand-in server refuses this path");
        } else if (it != scripts.end() && !it->second.empty()) {
            scripted = std::move(it->second.front());
            it->second.pop_front();
        }
        if (api) {
            auto found = handlers.find(*api);
            // Copied so that it can run after the lock ends. Many handlers take the same mutex and
            // would deadlock under it, and a SetHandler in the meantime does not disturb the copy.
            if (found != handlers.end()) handler = found->second;
        }
    }

    // The expected value is worked out from the path and body as received, so a change to either
    // of them, or another key, ends in the 400 below.
    const std::string* hash = request.Header("X-QUENDALIX");
    if (hash == nullptr || *hash != ExpectedRequestHash(request.path, request.body, options.requestHashKey)) {
        Send(ScriptedReply::Error(400, 1001, "RequestHeaderHashValidationFailed",
                                  "the request hash does not match"),
             req, res);
        return;
    }
    // Just the presence of the two stamps is checked here; the datatable stamp's value matters
    // further down.
    if (request.Header("X-Datatable-Updated-At") == nullptr ||
        request.Header("X-Asset-Updated-At") == nullptr) {
        Send(ScriptedReply::Error(400, 1002, "RequestSchemaValidationFailed", "a stamp header is missing"),
             req, res);
        return;
    }
    // Scripts stand in for the handler, not for the checks above, so a badly signed request gets
    // its 400 even on a scripted or refused path.
    if (scripted) {
        Send(*scripted, req, res);
        return;
    }
    if (!handler) {
        Send(ScriptedReply::Error(404, 0, "NotFound", "the stand-in server does not answer this endpoint"),
             req, res);
        return;
    }
    ScriptedReply reply = handler(request);
    // As the game server does, a success tells a client whose master data is of another version to
    // fetch it again.
    if (reply.status == 200 && api != ApiName::DatatableGet) {
        int32_t updatedAt = 0;
        {
            std::lock_guard lock(mutex);
            updatedAt = datatableUpdatedAt;
        }
        // The stamps are compared as text, and the header is known to be there from the earlier
        // check. A client that sends "0" while the stamp is 1767225600 gets the extra field.
        if (*request.Header("X-Datatable-Updated-At") != std::to_string(updatedAt))
            reply.headers.emplace_back("X-Datatable-Update-Required", "true");
    }
    Send(reply, req, res);
}

void DevServer::Impl::Send(const ScriptedReply& reply, const httplib::Request& req, httplib::Response& res) {
    // A wait cut short by Stop drops the connection instead of sending the reply early.
    if (reply.delay.count() > 0 && !Hold(reply.delay)) {
        relay.Drop(req.remote_port);
        return;
    }
    // Both cases bypass the HTTP response: the relay closes the connection, after passing on the
    // raw bytes if there are some.
    if (reply.drop || !reply.raw.empty()) {
        relay.Drop(req.remote_port, reply.raw);
        return;
    }
    res.status = reply.status;
    for (const auto& [name, value] : reply.headers) res.set_header(name, value);
    res.set_content(reply.body, reply.contentType);
}

// Looks up the file and its next fault in one locked step, then answers without the lock. A fault
// is used up by any request for its name, even one that ends in 404 because of its method or a
// missing file.
void DevServer::Impl::Deliver(const RecordedRequest& request, httplib::Response& res) {
    std::optional<DeliveryFault> fault;
    std::shared_ptr<const std::string> body;
    // An asset path of another environment or platform leaves the name empty, which matches no
    // file and ends in 404.
    const std::string name =
        request.path.starts_with(kAssetRoot) ? request.path.substr(kAssetRoot.size()) : "";
    {
        std::lock_guard lock(mutex);
        deliveryLog.push_back(request);
        // The name is looked up among the served files, never joined into a path.
        auto file = deliveryFiles.find(name);
        // The copy is shared with the content provider below, which goes on reading after this
        // method has returned and after ServeDelivery may have replaced the files.
        if (file != deliveryFiles.end() && request.method == "GET")
            body = std::make_shared<const std::string>(file->second);
        auto faults = deliveryFaults.find(name);
        if (faults != deliveryFaults.end() && !faults->second.empty()) {
            fault = faults->second.front();
            faults->second.pop_front();
        }
    }
    if (!body || (fault && fault->kind == DeliveryFault::Kind::NotFound)) {
        res.status = 404;
        res.set_content("not found", "text/plain");
        return;
    }
    const std::string type = name.ends_with(".json") ? "application/json" : "application/octet-stream";
    if (!fault) {
        res.set_content(*body, type);
        return;
    }
    switch (fault->kind) {
        case DeliveryFault::Kind::WrongBytes: {
            std::string changed = *body;
            // Changes one byte in the middle and keeps the length, so a size check still passes
            // while a hash check fails. In a file of 9 bytes it is the byte at index 4.
            if (!changed.empty())
                changed[changed.size() / 2] = static_cast<char>(changed[changed.size() / 2] ^ 0x5a);
            res.set_content(changed, type);
            return;
        }
        case DeliveryFault::Kind::DropMidFile:
        case DeliveryFault::Kind::Slow: {
            // Both faults use one provider with different limits. For 1000 bytes, a drop sends 500
            // in one piece and then ends; a slow reply with pieces of 300 sends 300, 300, 300 and
            // 100 with a pause between them.
            const bool drop = fault->kind == DeliveryFault::Kind::DropMidFile;
            const std::size_t upTo = drop ? body->size() / 2 : body->size();
            // A piece has at least one byte, since a piece of none would not move the offset
            // forward.
            const std::size_t piece =
                drop ? std::max<std::size_t>(upTo, 1) : std::max<std::size_t>(fault->pieceBytes, 1);
            const auto pause = drop ? std::chrono::milliseconds(0) : fault->pause;
            // Returning false from the provider closes the connection short of the stated length.
            res.set_content_provider(
                body->size(), type,
                [this, body, upTo, piece, pause](std::size_t offset, std::size_t, httplib::DataSink& sink) {
                    // For a drop this is where the transfer breaks off, while the stated length is
                    // still that of the whole file.
                    if (offset >= upTo) return false;
                    const std::size_t n = std::min(piece, upTo - offset);
                    if (!sink.write(body->data() + offset, n)) return false;
                    // There is no pause after the last piece. A Stop during a pause ends the
                    // transfer at once.
                    if (pause.count() > 0 && offset + n < upTo && !Hold(pause)) return false;
                    return true;
                });
            return;
        }
        // Answered with 404 before the switch; listed so that the switch covers the kind.
        case DeliveryFault::Kind::NotFound:
            break;
    }
}

// Gives a copy, so the reply can be built without the lock. Callers must have released the mutex.
Json DevServer::Impl::AssetList() const {
    std::lock_guard lock(mutex);
    return assetList;
}

// wait_for returns the value of stopping, hence the negation: true after the full delay, false
// once Stop was called. When the server is already stopping it returns false without waiting.
bool DevServer::Impl::Hold(std::chrono::milliseconds delay) {
    std::unique_lock lock(mutex);
    return !stopped.wait_for(lock, delay, [&] { return stopping; });
}

// The cookie is cut apart before the lock is taken. A value that is not among the sessions gives
// none, which callers turn into a 401.
std::optional<int32_t> DevServer::Impl::SessionUser(const RecordedRequest& request) const {
    const std::string session = SessionFromCookie(request.Header("Cookie"));
    std::lock_guard lock(mutex);
    auto it = sessions.find(session);
    if (it == sessions.end()) return std::nullopt;
    return it->second;
}

std::pair<std::string, std::string> DevServer::Impl::NewSession(int32_t userId) {
    // 16 random bytes make a session name of 32 hex digits.
    const std::string session = RandomHex(16);
    {
        std::lock_guard lock(mutex);
        sessions[session] = userId;
    }
    return {"Set-Cookie", "rack.session=" + session + "; path=/; HttpOnly"};
}

ScriptedReply DevServer::Impl::Register(const RecordedRequest&) {
    int32_t userId = 0;
    const std::string password = RandomHex(16);
    {
        // The block ends before AssetList and NewSession run, because both lock the same mutex.
        // Taking the number and storing the account together gives two registrations at the same
        // moment different ids: the first gets 100001, the next 100002.
        std::lock_guard lock(mutex);
        userId = nextUserId++;
        accounts[userId] = Account{password};
    }
    ScriptedReply reply = JsonReply({{"user_id", userId}, {"password", password}, {"asset", AssetList()}});
    reply.headers.push_back(NewSession(userId));
    return reply;
}

// Checks the shape of the body first, so the typed reads further down cannot throw on a missing or
// wrong field.
ScriptedReply DevServer::Impl::Login(const RecordedRequest& request) {
    const Json body = Json::parse(request.body, nullptr, false);
    if (!body.is_object() || !body.contains("user_id") || !body["user_id"].is_number_integer() ||
        !body.contains("password") || !body["password"].is_string()) {
        return ScriptedReply::Error(400, 1002, "RequestSchemaValidationFailed",
                                    "login needs user_id and password");
    }
    const auto userId = body["user_id"].get<int32_t>();
    bool known = false;
    {
        std::lock_guard lock(mutex);
        auto it = accounts.find(userId);
        known = it != accounts.end() && it->second.password == body["password"].get<std::string>();
    }
    // An unknown id and a wrong password get the same reply.
    if (!known) return ScriptedReply::Error(400, 2101, "UserIdNotFound", "no such account");
    ScriptedReply reply = JsonReply({{"user_id", userId},
                                     {"password", body["password"]},
                                     {"virtual_currency", {{"free_amount", 0}, {"paid_amount", 0}}},
                                     {"asset", AssetList()}});
    // Each login opens a further session; the cookies given out before go on working.
    reply.headers.push_back(NewSession(userId));
    return reply;
}

ScriptedReply DevServer::Impl::Whoami(const RecordedRequest& request) {
    const std::optional<int32_t> userId = SessionUser(request);
    if (!userId) return ScriptedReply::Error(401, 2101, "UserIdNotFound", "no session");
    return JsonReply({{"user_id", *userId}});
}

// The query must be exactly one of the two forms, so an extra parameter is refused as well. The
// values hold both languages, and the suffix does not change what is sent.
ScriptedReply DevServer::Impl::Datatable(const RecordedRequest& request) {
    const std::string& query = request.query;
    if (query != "suffix=ja" && query != "suffix=en") {
        return ScriptedReply::Error(400, 1002, "RequestSchemaValidationFailed",
                                    "datatable needs suffix ja or en");
    }
    std::optional<std::string> values;
    int32_t updatedAt = 0;
    {
        std::lock_guard lock(mutex);
        // Loading happens under the lock, so requests arriving together wait for one read of the
        // files instead of each doing their own.
        if (!datatableLoaded) {
            datatableValues = MasterFixture::LoadValues(MasterFixture::DefaultTablesFolder(),
                                                        MasterFixture::DefaultBuiltInTextsFolder(),
                                                        !options.withoutTutorial);
            datatableLoaded = true;
        }
        // Copied out so that the long reply text is put together without the lock.
        values = datatableValues;
        updatedAt = datatableUpdatedAt;
    }
    if (!values)
        return ScriptedReply::Error(500, 0, "InternalServerError", "the master data fixture cannot be read");
    ScriptedReply reply;
    // The values are JSON text already and are spliced in as they are, not parsed again. Values of
    // {"a":[]} and a stamp of 5 give {"datatable":{"values":{"a":[]},"updated_at":5}}.
    reply.body =
        R"({"datatable":{"values":)" + *values + R"(,"updated_at":)" + std::to_string(updatedAt) + "}}";
    return reply;
}

// Echoes the three checked fields and stores nothing, which is why it needs no account id;
// ForAccount has already made sure of a session.
ScriptedReply DevServer::Impl::ProfileUpdate(const RecordedRequest& request) {
    const Json body = Json::parse(request.body, nullptr, false);
    if (!body.is_object() || !body.contains("user_name") || !body["user_name"].is_string() ||
        !body.contains("user_icon") || !body["user_icon"].is_number_integer() ||
        !body.contains("user_level") || !body["user_level"].is_number_integer()) {
        return ScriptedReply::Error(400, 1002, "RequestSchemaValidationFailed",
                                    "profile update needs user_name, user_icon and user_level");
    }
    return JsonReply({{"user_name", body["user_name"]},
                      {"user_icon", body["user_icon"]},
                      {"user_level", body["user_level"]}});
}

ScriptedReply DevServer::Impl::Backup(int32_t userId, const RecordedRequest& request) {
    const Json body = Json::parse(request.body, nullptr, false);
    if (!body.is_object() || !body.contains("client_record") || !body["client_record"].is_string()) {
        return ScriptedReply::Error(400, 1002, "RequestSchemaValidationFailed", "backup needs client_record");
    }
    {
        std::lock_guard lock(mutex);
        auto it = accounts.find(userId);
        if (it == accounts.end()) return ScriptedReply::Error(400, 2101, "UserIdNotFound", "no such account");
        // The string is kept as sent, without a look inside, and replaces the backup before it.
        it->second.backup = body["client_record"].get<std::string>();
    }
    return JsonReply({{"now", static_cast<int64_t>(std::time(nullptr))}});
}

ScriptedReply DevServer::Impl::IssueMigrationCode(int32_t userId) {
    // Letters and digits that cannot be mistaken for one another when typed from the screen.
    static constexpr std::string_view kAlphabet = "ABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    std::string code;
    // The alphabet has 32 characters, which divides 256 evenly, so each is equally likely. A byte
    // of 200 leaves 8 and gives "J"; ten bytes give a code of ten characters.
    for (const uint8_t byte : Crypto::RandomBytes(10)) code.push_back(kAlphabet[byte % kAlphabet.size()]);
    {
        std::lock_guard lock(mutex);
        auto it = accounts.find(userId);
        if (it == accounts.end()) return ScriptedReply::Error(400, 2101, "UserIdNotFound", "no such account");
        it->second.migrationCode = code;
    }
    return JsonReply({{"migration", {{"code", code}}}});
}

ScriptedReply DevServer::Impl::MigrateStrict(const RecordedRequest& request) {
    const Json body = Json::parse(request.body, nullptr, false);
    if (!body.is_object() || !body.contains("user_id") || !body["user_id"].is_number_integer() ||
        !body.contains("code") || !body["code"].is_string() || !body.contains("application_version") ||
        !body["application_version"].is_string()) {
        return ScriptedReply::Error(400, 1002, "RequestSchemaValidationFailed",
                                    "migration needs user_id, code and application_version");
    }
    // Read as 64 bits so that a number too large for an account id can be told apart below.
    const auto userId = body["user_id"].get<int64_t>();
    std::string password;
    std::string backup;
    {
        std::lock_guard lock(mutex);
        auto it = accounts.find(static_cast<int32_t>(userId));
        // The first test rejects ids that do not survive the narrowing: 4295067297 would otherwise
        // turn into 100001. The account must also have an unspent code, that very code, and a
        // stored backup.
        const bool matches = userId == static_cast<int32_t>(userId) && it != accounts.end() &&
                             !it->second.migrationCode.empty() &&
                             it->second.migrationCode == body["code"].get<std::string>() && it->second.backup;
        // One reply for each kind of mismatch, so it does not tell which part was wrong. The code
        // is not spent by a failed try.
        if (!matches) return ScriptedReply::Error(400, 2011, "MigrationFailed", "no such user id and code");
        // Cleared under the same lock as the comparison, so of two requests with one code just one
        // succeeds.
        it->second.migrationCode.clear();
        password = it->second.password;
        backup = *it->second.backup;
    }
    return JsonReply({{"user_id", userId}, {"password", password}, {"client_record", backup}});
}

// Impl sets up the basic handlers first, and the sides then add theirs through SetHandler, where
// the later one wins for the same endpoint. This makes the order of the installs matter.
DevServer::DevServer(Options options) : _impl(std::make_unique<Impl>(std::move(options))) {
    _impl->coupons.Install(*this);
    _impl->rubies.Install(*this);
    _impl->friends.Install(*this);
    InstallProgressionSides(*this, _impl->items);
    if (_impl->options.tutorialQuestsCompleted)
        Quests(*this).SetStartingCompleted(MasterFixture::TutorialQuests(MasterFixture::DefaultTablesFolder()));
    _impl->home.Install(*this);
    HomeSide::Attach(*this, _impl->home);
    // The home's reply carries the friend lists as well; its handler, installed last, is the one that answers.
    _impl->home.SetMoreHomeFields(
        [this](int32_t userId, nlohmann::ordered_json& home) { _impl->friends.AddHomeFields(userId, home); });
    auto& server = _impl->server;
    server.set_tcp_nodelay(true);
    server.set_keep_alive_timeout(2);
    // Kept alive, a connection serves requests until the client closes it or leaves it idle, as a game
    // server's does; the HTTP server's own default would close it after five.
    server.set_keep_alive_max_count(_impl->options.keepAlive ? 1'000'000 : 1);
    // Captures the Impl pointer, which stays valid for as long as the HTTP server that holds this
    // lambda, since that server is a member of Impl.
    auto handler = [impl = _impl.get()](const httplib::Request& req, httplib::Response& res) {
        impl->Handle(req, res);
    };
    // Every method comes through Handle, so that each request takes its own head from the relay.
    server.Get(".*", handler);
    server.Post(".*", handler);
    server.Put(".*", handler);
    server.Patch(".*", handler);
    server.Delete(".*", handler);
    server.Options(".*", handler);
}

// Stop joins the server's thread before the coupon, ruby and progression sides are taken off. Impl
// itself is destroyed after this body, so the sides still exist while they are removed.
DevServer::~DevServer() {
    HomeSide::Detach(*this);
    Stop();
    _impl->coupons.Uninstall(*this);
    _impl->rubies.Uninstall(*this);
    RemoveProgressionSides(*this);
}

// Gives false when a port cannot be bound or the server's loop ends at once. The public port
// belongs to the relay; the HTTP server takes any free port on the loopback address.
bool DevServer::Start() {
    Impl& impl = *_impl;
    if (!impl.relay.Bind(impl.options.host, impl.options.port)) return false;
    const int serverPort = impl.server.bind_to_any_port("127.0.0.1");
    if (serverPort <= 0) return false;
    // Shared by the thread and this method, so whichever ends last still finds the flag there.
    auto loopEnded = std::make_shared<std::atomic<bool>>(false);
    impl.thread = std::thread([&impl, loopEnded] {
        impl.server.listen_after_bind();
        loopEnded->store(true);
    });
    // stop() only reaches a server whose loop has begun; a loop that ends at once fails the start.
    while (!impl.server.is_running()) {
        if (loopEnded->load()) {
            // The thread must be joined before the start is given up, as destroying a std::thread
            // that is still joinable ends the program.
            impl.thread.join();
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // The relay begins once the HTTP server's loop runs, so there is something to pass connections
    // on to.
    impl.relay.Start(serverPort);
    return true;
}

// Blocks the calling thread until Stop is called from another one. False means that the start
// failed.
bool DevServer::Run() {
    if (!Start()) return false;
    std::unique_lock lock(_impl->mutex);
    _impl->stopped.wait(lock, [&] { return _impl->stopping; });
    return true;
}

// May be called more than once, as the destructor calls it again: a joined thread is no longer
// joinable, so the second call skips the HTTP server. The stopping flag is not reset, so delayed
// replies are cut short from then on.
void DevServer::Stop() {
    Impl& impl = *_impl;
    {
        // The flag is set under the mutex so that a waiter cannot test it, miss the notification
        // and then go to sleep.
        std::lock_guard lock(impl.mutex);
        impl.stopping = true;
    }
    impl.stopped.notify_all();
    // The relay goes first: closing its connections ends the server's kept-alive ones.
    impl.relay.Stop();
    if (impl.thread.joinable()) {
        impl.server.stop();
        impl.thread.join();
    }
}

int DevServer::Port() const {
    return _impl->relay.Port();
}

// Joins the host from the options with the relay's port, not the HTTP server's inner one, so
// clients go through the relay.
std::string DevServer::BaseUrl() const {
    return "http://" + _impl->options.host + ":" + std::to_string(Port());
}

// Several calls for one path queue up and answer one request each; after that the endpoint's
// handler answers again.
void DevServer::Script(const std::string& path, ScriptedReply reply) {
    std::lock_guard lock(_impl->mutex);
    _impl->scripts[path].push_back(std::move(reply));
}

void DevServer::Refuse(const std::string& path) {
    std::lock_guard lock(_impl->mutex);
    _impl->refused.insert(path);
}

// Resolves to the endpoint's path, so both forms of Script feed the same queue.
void DevServer::Script(ApiName api, ScriptedReply reply) {
    Script(ApiInfo::Of(api).path, std::move(reply));
}

// Changes the stamp in the datatable reply and the one Handle compares with, but not the table
// values. A client still on the earlier stamp is then told to fetch them again.
void DevServer::SetDatatableUpdatedAt(int32_t updatedAt) {
    std::lock_guard lock(_impl->mutex);
    _impl->datatableUpdatedAt = updatedAt;
}

// Applies from the next request on; one that has already copied the earlier handler finishes with
// that.
void DevServer::SetHandler(ApiName api, Handler handler) {
    std::lock_guard lock(_impl->mutex);
    _impl->handlers[api] = std::move(handler);
}

std::optional<int32_t> DevServer::SessionUser(const RecordedRequest& request) const {
    return _impl->SessionUser(request);
}

// Reads and checks everything before taking the lock. On false, the files and list served so far
// stay in place.
bool DevServer::ServeDelivery(const std::filesystem::path& folder) {
    std::map<std::string, std::string> files;
    // With an error code, a folder that cannot be opened gives an empty loop instead of an
    // exception, and the missing list below then leads to false.
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files.emplace(entry.path().filename().string(),
                      std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
    auto listed = files.find("asset_list.json");
    if (listed == files.end()) return false;
    Json list = Json::parse(listed->second, nullptr, false);
    if (!list.is_object() || !list.contains("values") || !list.contains("updated_at")) return false;
    // The list travels in login and registration replies, so it is taken out of the files that can
    // be fetched.
    files.erase(listed);
    std::lock_guard lock(_impl->mutex);
    _impl->deliveryFiles = std::move(files);
    _impl->assetList = {{"values", list["values"]}, {"updated_at", list["updated_at"]}};
    return true;
}

std::string DevServer::AssetDomain() const {
    return BaseUrl() + std::string(kAssetPrefix);
}

// Replaces the list alone, so names can be listed that no served file stands behind.
void DevServer::SetAssetList(std::vector<std::string> values, int32_t updatedAt) {
    std::lock_guard lock(_impl->mutex);
    _impl->assetList = {{"values", std::move(values)}, {"updated_at", updatedAt}};
}

// Queues the fault once for each of the next requests for this name; a count of 0 or less queues
// nothing.
void DevServer::ScriptDelivery(const std::string& fileName, DeliveryFault fault, int times) {
    std::lock_guard lock(_impl->mutex);
    for (int i = 0; i < times; ++i) _impl->deliveryFaults[fileName].push_back(fault);
}

// Hands out a copy, so the caller can look through it while requests go on arriving.
std::vector<RecordedRequest> DevServer::DeliveryRequests() const {
    std::lock_guard lock(_impl->mutex);
    return _impl->deliveryLog;
}

void DevServer::ClearDeliveryRequests() {
    std::lock_guard lock(_impl->mutex);
    _impl->deliveryLog.clear();
}

// The reference lasts as long as this server. Impl::mutex is not held while the caller uses it.
ItemLedger& DevServer::Items() {
    return _impl->items;
}

NoticeSide& DevServer::Notice() {
    return _impl->notice;
}

std::string DevServer::NoticeDomain() const {
    return BaseUrl() + std::string(NoticeSide::Prefix);
}

std::vector<RecordedRequest> DevServer::Requests() const {
    std::lock_guard lock(_impl->mutex);
    return _impl->log;
}

// Compares the whole path without its query and keeps the order of arrival.
std::vector<RecordedRequest> DevServer::RequestsTo(std::string_view path) const {
    std::lock_guard lock(_impl->mutex);
    std::vector<RecordedRequest> out;
    for (const auto& request : _impl->log) {
        if (request.path == path) out.push_back(request);
    }
    return out;
}

// Empties the log alone; waiting scripts, refusals and the delivery log stay.
void DevServer::ClearRequests() {
    std::lock_guard lock(_impl->mutex);
    _impl->log.clear();
}

}  // namespace devserver
