#include "devserver/DevServer.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <ctime>
#include <deque>
#include <map>
#include <mutex>
#include <thread>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "devserver/ItemLedger.h"
#include "devserver/RecordingRelay.h"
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

struct Head {
    std::string target;
    std::vector<std::pair<std::string, std::string>> headers;
};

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
            const std::size_t a = line.find(' ');
            const std::size_t b = line.rfind(' ');
            if (a != std::string_view::npos && b > a)
                head.target = std::string(line.substr(a + 1, b - a - 1));
            continue;
        }
        const std::size_t colon = line.find(':');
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

std::string RandomHex(std::size_t bytes) {
    return Crypto::ToHexLower(Crypto::RandomBytes(bytes));
}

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

// The asset record of a reply when the server offers no bundles.
const Json& NoAssets() {
    static const Json noAssets = {{"values", Json::array()}, {"updated_at", 0}};
    return noAssets;
}

}  // namespace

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

ScriptedReply ScriptedReply::Dropped() {
    ScriptedReply reply;
    reply.drop = true;
    return reply;
}

ScriptedReply ScriptedReply::Raw(std::string bytes) {
    ScriptedReply reply;
    reply.raw = std::move(bytes);
    return reply;
}

ScriptedReply&& ScriptedReply::WithHeader(std::string name, std::string value) && {
    headers.emplace_back(std::move(name), std::move(value));
    return std::move(*this);
}

ScriptedReply&& ScriptedReply::WithDelay(std::chrono::milliseconds value) && {
    delay = value;
    return std::move(*this);
}

std::string ExpectedRequestHash(std::string_view path, std::string_view body, std::string_view key) {
    std::string text;
    text.append(path).append(body);
    for (int round = 0; round < 12; ++round) {
        text.append(key);
        text = Crypto::ToHexLower(Crypto::Sha256(engine::codec::AsBytes(text)));
    }
    return text;
}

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

    ScriptedReply Register(const RecordedRequest& request);
    ScriptedReply Login(const RecordedRequest& request);
    ScriptedReply Whoami(const RecordedRequest& request);
    // A handler for an endpoint that answers for the account of the request's session.
    Handler ForAccount(std::function<ScriptedReply(int32_t userId, const RecordedRequest&)> answer);

    Options options;
    RecordingRelay relay;
    httplib::Server server;
    std::thread thread;
    // The registry's endpoints by path; the method is checked against the entry.
    std::unordered_map<std::string, ApiName> endpoints;

    mutable std::mutex mutex;
    std::condition_variable stopped;
    bool stopping = false;
    std::vector<RecordedRequest> log;
    std::map<std::string, std::deque<ScriptedReply>> scripts;
    std::map<ApiName, Handler> handlers;
    struct Account {
        std::string password;
    };
    std::map<int32_t, Account> accounts;
    std::map<std::string, int32_t> sessions;
    int32_t nextUserId = 100001;
    ItemLedger items;
};

DevServer::Impl::Impl(Options options) : options(std::move(options)) {
    for (const auto& [api, info] : ApiInfo::ApiRegistry()) endpoints.emplace(info.path, api);

    handlers[ApiName::AccountRegister] = [this](const RecordedRequest& request) { return Register(request); };
    handlers[ApiName::AccountLogin] = [this](const RecordedRequest& request) { return Login(request); };
    handlers[ApiName::AccountWhoami] = [this](const RecordedRequest& request) { return Whoami(request); };
    handlers[ApiName::AccountHello] = [](const RecordedRequest&) {
        return JsonReply({{"now", static_cast<int64_t>(std::time(nullptr))}});
    };
    handlers[ApiName::ItemGet] =
        ForAccount([this](int32_t userId, const RecordedRequest&) { return items.Get(userId); });
    handlers[ApiName::ItemUpdate] = ForAccount([this](int32_t userId, const RecordedRequest& request) {
        return items.Update(userId, request.body);
    });
    handlers[ApiName::SpotComplete] = ForAccount([this](int32_t userId, const RecordedRequest& request) {
        return items.CompleteSpot(userId, request.body);
    });
}

DevServer::Handler DevServer::Impl::ForAccount(
    std::function<ScriptedReply(int32_t userId, const RecordedRequest&)> answer) {
    return [this, answer = std::move(answer)](const RecordedRequest& request) {
        const std::optional<int32_t> userId = SessionUser(request);
        if (!userId) return ScriptedReply::Error(401, 2101, "UserIdNotFound", "no session");
        return answer(*userId, request);
    };
}

std::optional<ApiName> DevServer::Impl::Route(std::string_view method, const std::string& path) const {
    auto it = endpoints.find(path);
    if (it == endpoints.end()) return std::nullopt;
    const ApiMethod expected = ApiInfo::Of(it->second).method;
    const bool matches =
        (expected == ApiMethod::Get && method == "GET") || (expected == ApiMethod::Post && method == "POST");
    return matches ? std::optional<ApiName>(it->second) : std::nullopt;
}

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
        const std::size_t question = head.target.find('?');
        if (question != std::string::npos) request.query = head.target.substr(question + 1);
    }

    std::optional<ScriptedReply> scripted;
    Handler handler;
    const std::optional<ApiName> api = Route(request.method, request.path);
    {
        std::lock_guard lock(mutex);
        log.push_back(request);
        auto it = scripts.find(request.path);
        if (it != scripts.end() && !it->second.empty()) {
            scripted = std::move(it->second.front());
            it->second.pop_front();
        }
        if (api) {
            auto found = handlers.find(*api);
            if (found != handlers.end()) handler = found->second;
        }
    }

    const std::string* hash = request.Header("X-QUENDALIX");
    if (hash == nullptr || *hash != ExpectedRequestHash(request.path, request.body, options.requestHashKey)) {
        Send(ScriptedReply::Error(400, 1001, "RequestHeaderHashValidationFailed",
                                  "the request hash does not match"),
             req, res);
        return;
    }
    if (request.Header("X-Datatable-Updated-At") == nullptr ||
        request.Header("X-Asset-Updated-At") == nullptr) {
        Send(ScriptedReply::Error(400, 1002, "RequestSchemaValidationFailed", "a stamp header is missing"),
             req, res);
        return;
    }
    if (scripted) {
        Send(*scripted, req, res);
        return;
    }
    if (!handler) {
        Send(ScriptedReply::Error(404, 0, "NotFound", "the stand-in server does not answer this endpoint"),
             req, res);
        return;
    }
    Send(handler(request), req, res);
}

void DevServer::Impl::Send(const ScriptedReply& reply, const httplib::Request& req, httplib::Response& res) {
    if (reply.delay.count() > 0 && !Hold(reply.delay)) {
        relay.Drop(req.remote_port);
        return;
    }
    if (reply.drop || !reply.raw.empty()) {
        relay.Drop(req.remote_port, reply.raw);
        return;
    }
    res.status = reply.status;
    for (const auto& [name, value] : reply.headers) res.set_header(name, value);
    res.set_content(reply.body, reply.contentType);
}

bool DevServer::Impl::Hold(std::chrono::milliseconds delay) {
    std::unique_lock lock(mutex);
    return !stopped.wait_for(lock, delay, [&] { return stopping; });
}

std::optional<int32_t> DevServer::Impl::SessionUser(const RecordedRequest& request) const {
    const std::string session = SessionFromCookie(request.Header("Cookie"));
    std::lock_guard lock(mutex);
    auto it = sessions.find(session);
    if (it == sessions.end()) return std::nullopt;
    return it->second;
}

std::pair<std::string, std::string> DevServer::Impl::NewSession(int32_t userId) {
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
        std::lock_guard lock(mutex);
        userId = nextUserId++;
        accounts[userId] = Account{password};
    }
    ScriptedReply reply = JsonReply({{"user_id", userId}, {"password", password}, {"asset", NoAssets()}});
    reply.headers.push_back(NewSession(userId));
    return reply;
}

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
    if (!known) return ScriptedReply::Error(400, 2101, "UserIdNotFound", "no such account");
    ScriptedReply reply = JsonReply({{"user_id", userId},
                                     {"password", body["password"]},
                                     {"virtual_currency", {{"free_amount", 0}, {"paid_amount", 0}}},
                                     {"asset", NoAssets()}});
    reply.headers.push_back(NewSession(userId));
    return reply;
}

ScriptedReply DevServer::Impl::Whoami(const RecordedRequest& request) {
    const std::optional<int32_t> userId = SessionUser(request);
    if (!userId) return ScriptedReply::Error(401, 2101, "UserIdNotFound", "no session");
    return JsonReply({{"user_id", *userId}});
}

DevServer::DevServer(Options options) : _impl(std::make_unique<Impl>(std::move(options))) {
    auto& server = _impl->server;
    server.set_tcp_nodelay(true);
    server.set_keep_alive_timeout(2);
    // Kept alive, a connection serves requests until the client closes it or leaves it idle, as a game
    // server's does; the HTTP server's own default would close it after five.
    server.set_keep_alive_max_count(_impl->options.keepAlive ? 1'000'000 : 1);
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

DevServer::~DevServer() {
    Stop();
}

bool DevServer::Start() {
    Impl& impl = *_impl;
    if (!impl.relay.Bind(impl.options.host, impl.options.port)) return false;
    const int serverPort = impl.server.bind_to_any_port("127.0.0.1");
    if (serverPort <= 0) return false;
    auto loopEnded = std::make_shared<std::atomic<bool>>(false);
    impl.thread = std::thread([&impl, loopEnded] {
        impl.server.listen_after_bind();
        loopEnded->store(true);
    });
    // stop() only reaches a server whose loop has begun; a loop that ends at once fails the start.
    while (!impl.server.is_running()) {
        if (loopEnded->load()) {
            impl.thread.join();
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    impl.relay.Start(serverPort);
    return true;
}

bool DevServer::Run() {
    if (!Start()) return false;
    std::unique_lock lock(_impl->mutex);
    _impl->stopped.wait(lock, [&] { return _impl->stopping; });
    return true;
}

void DevServer::Stop() {
    Impl& impl = *_impl;
    {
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

std::string DevServer::BaseUrl() const {
    return "http://" + _impl->options.host + ":" + std::to_string(Port());
}

void DevServer::Script(const std::string& path, ScriptedReply reply) {
    std::lock_guard lock(_impl->mutex);
    _impl->scripts[path].push_back(std::move(reply));
}

void DevServer::Script(ApiName api, ScriptedReply reply) {
    Script(ApiInfo::Of(api).path, std::move(reply));
}

void DevServer::SetHandler(ApiName api, Handler handler) {
    std::lock_guard lock(_impl->mutex);
    _impl->handlers[api] = std::move(handler);
}

std::optional<int32_t> DevServer::SessionUser(const RecordedRequest& request) const {
    return _impl->SessionUser(request);
}

ItemLedger& DevServer::Items() {
    return _impl->items;
}

std::vector<RecordedRequest> DevServer::Requests() const {
    std::lock_guard lock(_impl->mutex);
    return _impl->log;
}

std::vector<RecordedRequest> DevServer::RequestsTo(std::string_view path) const {
    std::lock_guard lock(_impl->mutex);
    std::vector<RecordedRequest> out;
    for (const auto& request : _impl->log) {
        if (request.path == path) out.push_back(request);
    }
    return out;
}

void DevServer::ClearRequests() {
    std::lock_guard lock(_impl->mutex);
    _impl->log.clear();
}

}  // namespace devserver
