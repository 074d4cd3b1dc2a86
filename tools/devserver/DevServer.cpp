#include "devserver/DevServer.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <deque>
#include <map>
#include <mutex>
#include <thread>

#include <nlohmann/json.hpp>

#include "devserver/ItemLedger.h"
#include "engine/codec/Bytes.h"
#include "engine/codec/Crypto.h"
#include "engine/http/HttpHeaders.h"

namespace devserver {

namespace {

using engine::codec::Crypto;
using Json = nlohmann::ordered_json;

// The connection being served on this thread: what arrived so far, and whether to drop the reply.
struct Connection {
    std::string received;
    bool drop = false;
};

thread_local Connection* t_connection = nullptr;

// A socket stream that keeps the bytes it reads (cpp-httplib's parsed headers lose their order) and
// can swallow the reply so the connection closes unanswered.
class RecordingStream final : public httplib::Stream {
public:
    RecordingStream(int socket, Connection& connection) : _socket(socket), _connection(connection) {}

    bool is_readable() const override { return _offset < _buffered.size() || Wait(POLLIN, 5000); }
    bool is_writable() const override { return Wait(POLLOUT, 5000); }

    // Reads ahead in chunks: the request parser asks for a byte at a time.
    ssize_t read(char* ptr, size_t size) override {
        if (_offset == _buffered.size()) {
            if (!Wait(POLLIN, 5000)) return -1;
            char chunk[4096];
            const ssize_t n = recv(_socket, chunk, sizeof chunk, 0);
            if (n <= 0) return n;
            _buffered.assign(chunk, static_cast<std::size_t>(n));
            _offset = 0;
            // The head is all the log needs; the body comes from the parsed request.
            if (_connection.received.size() < kHeadLimit) _connection.received.append(chunk, n);
        }
        const std::size_t count = std::min(size, _buffered.size() - _offset);
        std::memcpy(ptr, _buffered.data() + _offset, count);
        _offset += count;
        return static_cast<ssize_t>(count);
    }

    ssize_t write(const char* ptr, size_t size) override {
        if (_connection.drop) return -1;
        if (!is_writable()) return -1;
        return send(_socket, ptr, size, MSG_NOSIGNAL);
    }

    void get_remote_ip_and_port(std::string& ip, int& port) const override { Address(false, ip, port); }
    void get_local_ip_and_port(std::string& ip, int& port) const override { Address(true, ip, port); }
    socket_t socket() const override { return _socket; }

private:
    static constexpr std::size_t kHeadLimit = 64 * 1024;

    bool Wait(short events, int milliseconds) const {
        pollfd descriptor{_socket, events, 0};
        return ::poll(&descriptor, 1, milliseconds) > 0;
    }

    void Address(bool local, std::string& ip, int& port) const {
        sockaddr_in address{};
        socklen_t length = sizeof address;
        const int rc = local ? getsockname(_socket, reinterpret_cast<sockaddr*>(&address), &length)
                             : getpeername(_socket, reinterpret_cast<sockaddr*>(&address), &length);
        if (rc != 0) return;
        char text[INET_ADDRSTRLEN] = {};
        inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
        ip = text;
        port = ntohs(address.sin_port);
    }

    int _socket;
    Connection& _connection;
    std::string _buffered;
    std::size_t _offset = 0;
};

// Serves the requests of each connection through RecordingStream, keeping it alive between them.
class RecordingServer final : public httplib::Server {
private:
    bool process_and_close_socket(socket_t sock) override {
        Connection connection;
        t_connection = &connection;
        RecordingStream stream(sock, connection);
        bool ok = true;
        for (std::size_t left = keep_alive_max_count_; left > 0 && ok; --left) {
            if (!WaitForNextRequest(sock)) break;
            bool closed = false;
            ok = process_request(stream, left == 1, closed, nullptr);
            if (closed || connection.drop) break;
            connection.received.clear();
        }
        t_connection = nullptr;
        shutdown(sock, SHUT_RDWR);
        close(sock);
        return ok;
    }

    // Waits in short steps so that an idle kept-alive connection does not hold up a stop.
    bool WaitForNextRequest(socket_t sock) const {
        const auto deadline =
            std::chrono::steady_clock::now() + std::chrono::seconds(keep_alive_timeout_sec_);
        while (svr_sock_ != INVALID_SOCKET) {
            pollfd descriptor{sock, POLLIN, 0};
            const int ready = ::poll(&descriptor, 1, 20);
            if (ready > 0) return true;
            if (ready < 0 || std::chrono::steady_clock::now() >= deadline) return false;
        }
        return false;
    }
};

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
    explicit Impl(Options options) : options(std::move(options)) {}

    void Handle(const httplib::Request& req, httplib::Response& res);
    void Answer(const RecordedRequest& request, httplib::Response& res);
    void SetSession(httplib::Response& res, int32_t userId);
    // Waits the delay out, or until Stop; false when stopped.
    bool Hold(std::chrono::milliseconds delay);

    Options options;
    RecordingServer server;
    std::thread thread;
    int port = 0;

    mutable std::mutex mutex;
    std::condition_variable stopped;
    bool stopping = false;
    std::vector<RecordedRequest> log;
    std::map<std::string, std::deque<ScriptedReply>> scripts;
    struct Account {
        std::string password;
    };
    std::map<int32_t, Account> accounts;
    std::map<std::string, int32_t> sessions;
    int32_t nextUserId = 100001;
    ItemLedger items;
};

void DevServer::Impl::Handle(const httplib::Request& req, httplib::Response& res) {
    RecordedRequest request;
    request.method = req.method;
    request.path = req.path;
    request.body = req.body;
    if (t_connection != nullptr) {
        Head head = ParseHead(t_connection->received);
        request.headers = std::move(head.headers);
        const std::size_t question = head.target.find('?');
        if (question != std::string::npos) request.query = head.target.substr(question + 1);
    }

    std::optional<ScriptedReply> scripted;
    {
        std::lock_guard lock(mutex);
        log.push_back(request);
        auto it = scripts.find(request.path);
        if (it != scripts.end() && !it->second.empty()) {
            scripted = std::move(it->second.front());
            it->second.pop_front();
        }
    }

    const std::string* hash = request.Header("X-QUENDALIX");
    if (hash == nullptr || *hash != ExpectedRequestHash(request.path, request.body, options.requestHashKey)) {
        res.status = 400;
        res.set_content(
            ErrorRecord(1001, "RequestHeaderHashValidationFailed", "the request hash does not match"),
            "application/json");
        return;
    }
    if (request.Header("X-Datatable-Updated-At") == nullptr ||
        request.Header("X-Asset-Updated-At") == nullptr) {
        res.status = 400;
        res.set_content(ErrorRecord(1002, "RequestSchemaValidationFailed", "a stamp header is missing"),
                        "application/json");
        return;
    }

    if (scripted) {
        if (scripted->delay.count() > 0 && !Hold(scripted->delay)) {
            if (t_connection != nullptr) t_connection->drop = true;
            return;
        }
        if (scripted->drop) {
            if (t_connection != nullptr) t_connection->drop = true;
            return;
        }
        res.status = scripted->status;
        for (auto& [name, value] : scripted->headers) res.set_header(name, value);
        res.set_content(scripted->body, scripted->contentType);
        return;
    }
    Answer(request, res);
}

bool DevServer::Impl::Hold(std::chrono::milliseconds delay) {
    std::unique_lock lock(mutex);
    return !stopped.wait_for(lock, delay, [&] { return stopping; });
}

void DevServer::Impl::SetSession(httplib::Response& res, int32_t userId) {
    const std::string session = RandomHex(16);
    {
        std::lock_guard lock(mutex);
        sessions[session] = userId;
    }
    res.set_header("Set-Cookie", "rack.session=" + session + "; path=/; HttpOnly");
}

void DevServer::Impl::Answer(const RecordedRequest& request, httplib::Response& res) {
    const Json noAssets = {{"values", Json::array()}, {"updated_at", 0}};
    auto fail = [&res](int status, int code, std::string_view name, std::string_view message) {
        res.status = status;
        res.set_content(ErrorRecord(code, name, message), "application/json");
    };

    if (request.method == "POST" && request.path == "/register") {
        int32_t userId = 0;
        const std::string password = RandomHex(16);
        {
            std::lock_guard lock(mutex);
            userId = nextUserId++;
            accounts[userId] = Account{password};
        }
        SetSession(res, userId);
        res.set_content(Json{{"user_id", userId}, {"password", password}, {"asset", noAssets}}.dump(),
                        "application/json");
        return;
    }
    if (request.method == "POST" && request.path == "/login") {
        const Json body = Json::parse(request.body, nullptr, false);
        if (!body.is_object() || !body.contains("user_id") || !body["user_id"].is_number_integer() ||
            !body.contains("password") || !body["password"].is_string()) {
            fail(400, 1002, "RequestSchemaValidationFailed", "login needs user_id and password");
            return;
        }
        const auto userId = body["user_id"].get<int32_t>();
        bool known = false;
        {
            std::lock_guard lock(mutex);
            auto it = accounts.find(userId);
            known = it != accounts.end() && it->second.password == body["password"].get<std::string>();
        }
        if (!known) {
            fail(400, 2101, "UserIdNotFound", "no such account");
            return;
        }
        SetSession(res, userId);
        res.set_content(Json{{"user_id", userId},
                             {"password", body["password"]},
                             {"virtual_currency", {{"free_amount", 0}, {"paid_amount", 0}}},
                             {"asset", noAssets}}
                            .dump(),
                        "application/json");
        return;
    }
    if (request.method == "GET" && request.path == "/whoami") {
        const std::string session = SessionFromCookie(request.Header("Cookie"));
        std::optional<int32_t> userId;
        {
            std::lock_guard lock(mutex);
            auto it = sessions.find(session);
            if (it != sessions.end()) userId = it->second;
        }
        if (!userId) {
            fail(401, 2101, "UserIdNotFound", "no session");
            return;
        }
        res.set_content(Json{{"user_id", *userId}}.dump(), "application/json");
        return;
    }
    const bool itemGet = request.method == "GET" && request.path == "/item";
    const bool itemUpdate = request.method == "POST" && request.path == "/item/update";
    const bool spotComplete = request.method == "POST" && request.path == "/spot/complete";
    if (itemGet || itemUpdate || spotComplete) {
        std::optional<int32_t> userId;
        {
            std::lock_guard lock(mutex);
            auto it = sessions.find(SessionFromCookie(request.Header("Cookie")));
            if (it != sessions.end()) userId = it->second;
        }
        if (!userId) {
            fail(401, 2101, "UserIdNotFound", "no session");
            return;
        }
        const ScriptedReply reply = itemGet      ? items.Get(*userId)
                                    : itemUpdate ? items.Update(*userId, request.body)
                                                 : items.CompleteSpot(*userId, request.body);
        res.status = reply.status;
        res.set_content(reply.body, reply.contentType);
        return;
    }
    if (request.method == "GET" && request.path == "/hello") {
        res.set_content(Json{{"now", static_cast<int64_t>(std::time(nullptr))}}.dump(), "application/json");
        return;
    }
    fail(404, 0, "NotFound", "the stand-in server does not answer this endpoint");
}

DevServer::DevServer(Options options) : _impl(std::make_unique<Impl>(std::move(options))) {
    auto& server = _impl->server;
    server.set_tcp_nodelay(true);
    server.set_keep_alive_timeout(2);
    if (!_impl->options.keepAlive) server.set_keep_alive_max_count(1);
    auto handler = [impl = _impl.get()](const httplib::Request& req, httplib::Response& res) {
        impl->Handle(req, res);
    };
    server.Get(".*", handler);
    server.Post(".*", handler);
}

DevServer::~DevServer() {
    Stop();
}

bool DevServer::Start() {
    if (!Bind()) return false;
    auto loopEnded = std::make_shared<std::atomic<bool>>(false);
    _impl->thread = std::thread([impl = _impl.get(), loopEnded] {
        impl->server.listen_after_bind();
        loopEnded->store(true);
    });
    // stop() only reaches a server whose loop has begun; a loop that ends at once fails the start.
    while (!_impl->server.is_running()) {
        if (loopEnded->load()) {
            _impl->thread.join();
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

bool DevServer::Run() {
    if (!Bind()) return false;
    return _impl->server.listen_after_bind();
}

bool DevServer::Bind() {
    Impl& impl = *_impl;
    if (impl.options.port == 0) {
        impl.port = impl.server.bind_to_any_port(impl.options.host);
        return impl.port > 0;
    }
    if (!impl.server.bind_to_port(impl.options.host, impl.options.port)) return false;
    impl.port = impl.options.port;
    return true;
}

void DevServer::Stop() {
    {
        std::lock_guard lock(_impl->mutex);
        _impl->stopping = true;
    }
    _impl->stopped.notify_all();
    _impl->server.stop();
    if (_impl->thread.joinable()) _impl->thread.join();
}

int DevServer::Port() const {
    return _impl->port;
}

std::string DevServer::BaseUrl() const {
    return "http://" + _impl->options.host + ":" + std::to_string(_impl->port);
}

void DevServer::Script(const std::string& path, ScriptedReply reply) {
    std::lock_guard lock(_impl->mutex);
    _impl->scripts[path].push_back(std::move(reply));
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
