/*
 * Exercises the HTTP client end to end over real loopback sockets, with the test thread playing
 * the frame loop. A cpp-httplib server with fixed routes serves the tests that need well-formed
 * replies; a raw socket server records request bytes as received and can answer with malformed
 * ones. Both servers run on their own threads, so the gate, the hit counts and the recorded
 * requests are guarded by mutexes. A test sends, polls until the transfer is done, then checks the
 * reply and often what the server saw. Ports are chosen by the system, so a URL can be built only
 * once its server is bound.
 */
#include "engine/http/HttpClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <sys/socket.h>
#include <unistd.h>
#include <zlib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <set>
#include <thread>

namespace engine::http {

// GoogleTest finds this by argument-dependent lookup, which ignores the unnamed namespace below.
// It must therefore stay in the namespace of HttpOutcome, or failed comparisons stop printing the
// outcome's text.
void PrintTo(HttpOutcome outcome, std::ostream* out) {
    *out << ToString(outcome);
}

namespace {

using namespace std::chrono_literals;

// Polls the way the frame loop does, with a bounded number of short frames.
bool PollUntil(HttpClient& client, const std::function<bool()>& done, int maxFrames = 3000) {
    // 3000 frames with a 2 ms sleep give a stuck transfer at least 6 seconds before the helper
    // gives up. `done` is asked right after Poll(), so it sees the completions delivered in that
    // same frame.
    for (int frame = 0; frame < maxFrames; ++frame) {
        client.Poll();
        if (done()) return true;
        std::this_thread::sleep_for(2ms);
    }
    // Running out of frames is reported, not asserted, so each caller has to check the result.
    return false;
}

// The transfer must come from this same client, since no other client's Poll() moves it on.
bool PollUntilDone(HttpClient& client, const std::shared_ptr<const HttpTransfer>& transfer) {
    return PollUntil(client, [&] { return transfer->IsDone(); });
}

// Lets a handler hold its reply until the test releases it (or a generous cap passes, so that a
// broken test cannot hang the server's shutdown).
class Gate {
public:
    // True when released, false when the cap ran out.
    bool Wait() {
        // The arrival is counted before the wait begins, which lets a test learn from Arrived()
        // that a handler is now holding its request. The predicate makes a Release() that came
        // first count too: such a wait returns at once.
        std::unique_lock lock(_mutex);
        ++_arrived;
        _changed.notify_all();
        return _changed.wait_for(lock, 20s, [&] { return _released; });
    }
    void Release() {
        // The gate stays open for good, so a handler that arrives later passes straight through
        // and a second Release(), such as the one in the server's Stop(), changes nothing.
        std::lock_guard lock(_mutex);
        _released = true;
        _changed.notify_all();
    }
    // Counts the handlers that have ever entered Wait(), including those that have left it again.
    int Arrived() {
        std::lock_guard lock(_mutex);
        return _arrived;
    }

private:
    std::mutex _mutex;
    std::condition_variable _changed;
    // Guarded by _mutex together with _arrived, because handlers run on the server's threads and
    // the test on its own.
    bool _released = false;
    int _arrived = 0;
};

// A cpp-httplib server on an ephemeral loopback port, listening on its own thread.
class LoopbackServer {
public:
    // An idle kept-alive connection can hold a server worker until its time-out, so one second
    // keeps the join in Stop() short. Without the no-delay setting, small reply pieces could sit
    // in the socket waiting for earlier ones to be acknowledged.
    explicit LoopbackServer(std::unique_ptr<httplib::Server> server) : _server(std::move(server)) {
        _server->set_keep_alive_timeout(1);
        _server->set_tcp_nodelay(true);
    }
    ~LoopbackServer() { Stop(); }

    // Routes are to be added before Start(): from then on the listening thread reads them.
    httplib::Server& Routes() { return *_server; }

    // The port is bound on the caller's thread, so Url() is usable as soon as Start() returns.
    // When binding fails, the ASSERT leaves this method before the thread exists, and Stop() then
    // has nothing to join.
    void Start() {
        _port = _server->bind_to_any_port("127.0.0.1");
        ASSERT_GT(_port, 0);
        _thread = std::thread([this] { _server->listen_after_bind(); });
    }

    void Stop() {
        // Opening the gate has to come first: a handler still waiting in it would hold up the join
        // below until the gate's 20 second cap.
        gate.Release();
        // Covers a server that never started and a second call, as when the destructor follows an
        // explicit Stop(). Without this return the loop below would wait forever for a server that
        // is not going to run.
        if (!_thread.joinable()) return;
        // stop() only reaches a server whose loop has begun.
        while (!_server->is_running()) std::this_thread::sleep_for(1ms);
        _server->stop();
        // Once joined, no handler is running any more, so the members that handlers reach by
        // reference can be destroyed.
        _thread.join();
    }

    int Port() const { return _port; }
    // Before Start() the port is still 0. The scheme is taken as given, which lets tests ask for
    // "https" or for "HTTP" in capitals.
    std::string Url(const std::string& scheme, const std::string& path) const {
        return scheme + "://127.0.0.1:" + std::to_string(_port) + path;
    }

    // `path` is whatever label the handler passes, not the URL itself: the requests for
    // /status/204 and /status/404 both count under "/status".
    void CountHit(const std::string& path) {
        std::lock_guard lock(_hitsMutex);
        ++_hits[path];
    }
    // Looking up a path nobody has requested inserts it with 0, so the answer is right for it too,
    // but the method cannot be const.
    int Hits(const std::string& path) {
        std::lock_guard lock(_hitsMutex);
        return _hits[path];
    }

    // Shared by the requests to /wait: one Release() lets every handler waiting there go.
    Gate gate;

private:
    std::unique_ptr<httplib::Server> _server;
    std::thread _thread;
    int _port = 0;
    std::mutex _hitsMutex;
    std::map<std::string, int> _hits;
};

// `size` zero bytes as one gzip member: about a thousandth of their size.
const std::string& GzipOfZeros(std::size_t size) {
    // Texts are kept per size because compressing 200 MB is slow. The cap test asks for its size
    // while it builds its table of cases, so the route handler later finds the text ready and does
    // not compress within the request.
    static std::map<std::size_t, std::string> made;
    // A std::map never moves its elements, so references handed out earlier stay valid when
    // another size is added.
    auto& out = made[size];
    if (!out.empty()) return out;
    z_stream stream{};
    // The 16 added to the window size of 15 makes zlib write a gzip header and trailer in place of
    // its own format.
    deflateInit2(&stream, 9, Z_DEFLATED, 15 + 16, 9, Z_DEFAULT_STRATEGY);
    const std::string zeros(1 << 20, '\0');
    char buffer[1 << 16];
    std::size_t left = size;
    int flush = Z_NO_FLUSH;
    do {
        // The same 1 MB block of zeros is fed again and again, so the full text is never in
        // memory.
        const std::size_t piece = std::min(left, zeros.size());
        left -= piece;
        // The last piece has to carry Z_FINISH, or the trailer is never written. For 2.5 MB the
        // pieces are 1, 1 and 0.5 MB and only the third finishes; for size 0 the first, empty
        // piece does, which still gives a complete member.
        flush = left == 0 ? Z_FINISH : Z_NO_FLUSH;
        // zlib declares its input pointer non-const by default, though deflate only reads through
        // it.
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
        stream.avail_in = static_cast<uInt>(piece);
        // A full output buffer means deflate may hold more output for this piece, so it is called
        // again. When room is left over, the piece has been taken in completely and the next may
        // replace it.
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer);
            stream.avail_out = sizeof buffer;
            deflate(&stream, flush);
            out.append(buffer, sizeof buffer - stream.avail_out);
        } while (stream.avail_out == 0);
    } while (flush != Z_FINISH);
    deflateEnd(&stream);
    return out;
}

// A gzip member of about `size` bytes that decodes to nothing: empty stored blocks, then an empty final
// block and the trailer of an empty text.
std::string GzipOfNothing(std::size_t size) {
    // The lengths are spelled out here and below because the bytes include zeros: a string built
    // from the bare literal would end at the first one.
    std::string out("\x1f\x8b\x08\x00\x00\x00\x00\x00\x00\x03", 10);
    // Padding goes on in steps of five bytes until `size` is reached. For 2097152 that takes
    // 419429 blocks after the 10 byte header, 2097155 bytes, and the ten closing bytes make it
    // 2097165.
    const std::string emptyStoredBlock("\x00\x00\x00\xff\xff", 5);
    while (out.size() < size) out += emptyStoredBlock;
    out += std::string("\x03\x00", 2);
    // Both trailer fields, the checksum and the length, are zero for an empty text.
    out += std::string(8, '\0');
    return out;
}

// Sends the body with no Content-Length, so the client can learn its size only by counting what
// arrives.
void ServeChunked(httplib::Response& res, std::string body) {
    // The provider runs after the route handler has returned, so the body must be owned by the
    // lambda. A shared pointer is used because the lambda is stored in a copyable std::function.
    auto shared = std::make_shared<std::string>(std::move(body));
    res.set_chunked_content_provider("application/octet-stream", [shared](size_t offset,
                                                                          httplib::DataSink& sink) {
        // The server calls again with the offset reached so far, until done() ends the reply. A
        // body of 2097152 bytes takes 32 writes of 64 KB and then this call; an empty one comes
        // here at once.
        if (offset >= shared->size()) {
            sink.done();
            return true;
        }
        // A failed write is passed on as false, which ends the reply early when the client has
        // dropped the connection, as it does for a body over its cap.
        return sink.write(shared->data() + offset, std::min<std::size_t>(64 * 1024, shared->size() - offset));
    });
}

// The stand-in routes every test below talks to.
void AddRoutes(LoopbackServer& server) {
    // Handlers capture the server by reference. That holds because Stop() joins the listening
    // thread before the server's members go away.
    auto& routes = server.Routes();
    // cpp-httplib also serves HEAD through the GET route and leaves the body out. X-Method is then
    // the one sign of which method arrived.
    routes.Get("/echo", [&server](const httplib::Request& req, httplib::Response& res) {
        server.CountHit("/echo");
        res.set_header("X-Method", req.method);
        res.set_content(req.method + ":" + req.body, "application/octet-stream");
    });
    routes.Post("/echo", [&server](const httplib::Request& req, httplib::Response& res) {
        server.CountHit("/echo");
        res.set_header("X-Method", req.method);
        res.set_content(req.method + ":" + req.body, "application/octet-stream");
    });
    // The status comes from the path, so one route covers every ending a test wants.
    routes.Get(R"(/status/(\d+))", [&server](const httplib::Request& req, httplib::Response& res) {
        server.CountHit("/status");
        res.status = std::stoi(req.matches[1]);
        res.set_content("status body", "text/plain");
    });
    // cpp-httplib adds a field on each set_header call instead of replacing the earlier one, so
    // the reply really carries two Set-Cookie lines.
    routes.Get("/cookies/set", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("Set-Cookie", "session=abc123; Path=/; HttpOnly");
        res.set_header("X-Mixed-Case", "yes");
        res.set_header("Set-Cookie", "theme=dark; Path=/");
        res.set_content("set", "text/plain");
    });
    // A marker text tells a request without a Cookie field from one whose field is empty.
    auto echoCookies = [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.has_header("Cookie") ? req.get_header_value("Cookie") : "<none>", "text/plain");
    };
    routes.Get("/cookies/echo", echoCookies);
    routes.Post("/cookies/echo", echoCookies);
    // Points at a route that counts its hits, so a client that followed the redirect would give
    // itself away.
    routes.Get("/redirect", [](const httplib::Request&, httplib::Response& res) {
        res.status = 302;
        res.set_header("Location", "/target");
    });
    routes.Get("/target", [&server](const httplib::Request&, httplib::Response& res) {
        server.CountHit("/target");
        res.set_content("followed", "text/plain");
    });
    // The handler occupies its connection until the gate opens. The reply text tells a release by
    // the test from a wait that ran out.
    routes.Get("/wait", [&server](const httplib::Request&, httplib::Response& res) {
        res.set_content(server.gate.Wait() ? "released" : "gave up", "text/plain");
    });
    // The server compresses text itself when the request accepts gzip.
    routes.Get("/text", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(2000, 'z') + " end of text", "text/plain");
    });
    // Here the reply states its length, so a body over the cap can be recognised from the head;
    // /chunked is the counterpart without that hint.
    routes.Get(R"(/bytes/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(std::string(std::stoul(req.matches[1]), 'b'), "application/octet-stream");
    });
    routes.Get(R"(/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        ServeChunked(res, std::string(std::stoul(req.matches[1]), 'c'));
    });
    // The coding is declared whatever the request accepts, so a client that asked for no decoding
    // gets the raw gzip bytes. The octet-stream type keeps the server from compressing them a
    // second time.
    routes.Get(R"(/inflates/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        res.set_header("Content-Encoding", "gzip");
        res.set_content(GzipOfZeros(std::stoul(req.matches[1])), "application/octet-stream");
    });
    routes.Get(R"(/inflates-to-nothing/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
        res.set_header("Content-Encoding", "gzip");
        ServeChunked(res, GzipOfNothing(std::stoul(req.matches[1])));
    });
    // The head is in order and only the body cannot be decoded, which separates a decoding failure
    // from a connection failure.
    routes.Get("/broken-gzip", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("Content-Encoding", "gzip");
        res.set_content("this is not gzip data at all", "application/octet-stream");
    });
}

class HttpClientTest : public ::testing::Test {
protected:
    // Routes go in before the listening thread starts. If Start() fails fatally, GoogleTest skips
    // the test's body.
    void SetUp() override {
        AddRoutes(server);
        server.Start();
    }

    // Running out of time is recorded as a failure but the transfer is still returned, so a caller
    // may be handed one that is not done. Works for the fixture's own client, not for others a
    // test creates.
    std::shared_ptr<const HttpTransfer> SendAndWait(HttpRequest request) {
        auto transfer = client.Send(std::move(request));
        EXPECT_TRUE(PollUntilDone(client, transfer));
        return transfer;
    }

    std::string Url(const std::string& path) const { return server.Url("http", path); }

    // Declared before the client so that the client, and its kept-alive connections, go first.
    LoopbackServer server{std::make_unique<httplib::Server>()};
    HttpClient client{HttpClientOptions{.allowPlainHttp = true}};
};

// The binary body holds a zero byte and bytes that are not valid UTF-8, so text handling or a
// length taken from the first zero would change it. An empty POST is included because it must
// still go out as a POST.
TEST_F(HttpClientTest, SendsEachMethodAndReadsItsReply) {
    const std::string binary("pay\0load\xff\x80", 10);
    struct Case {
        HttpMethod method;
        std::string body;
        std::string seenMethod;
        std::string expectedBody;
    } cases[] = {
        {HttpMethod::Get, "", "GET", "GET:"},
        {HttpMethod::Post, binary, "POST", "POST:" + binary},
        {HttpMethod::Post, "", "POST", "POST:"},
        {HttpMethod::Head, "", "HEAD", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expectedBody);
        auto transfer = SendAndWait({.method = c.method, .url = Url("/echo"), .body = c.body});
        const auto& response = transfer->Response();
        EXPECT_EQ(response.outcome, HttpOutcome::Success) << response.error;
        EXPECT_EQ(response.status, 200);
        EXPECT_EQ(response.body, c.expectedBody);
        EXPECT_TRUE(response.error.empty());
        // Find() returns a pointer, so presence is asserted before it is dereferenced. The
        // lower-case name also checks that the lookup ignores case.
        ASSERT_TRUE(response.headers.Contains("x-method"));
        EXPECT_EQ(*response.headers.Find("x-method"), c.seenMethod);
    }
}

// Records each request's head exactly as it came off the socket, since a parsed request no longer
// shows the order of its fields. Serves one request per connection, or drops each connection unanswered.
class RawRecordingServer {
public:
    // KeepAliveOnce answers the first request of each connection and keeps the connection open, then
    // drops it at the next request unanswered, as a server that timed the idle connection out would.
    enum class Mode { Reply, DropUnanswered, KeepAliveOnce };

    // Lines are kept without their line breaks and in the order received. The request line is held
    // apart from the fields, so a test can compare the field list as a whole.
    struct Request {
        std::string requestLine;
        std::vector<std::string> fieldLines;
        std::string body;
    };

    explicit RawRecordingServer(Mode mode = Mode::Reply) : RawRecordingServer(mode, kPlainReply) {}
    // Answers every connection with these bytes, however malformed, and closes it.
    explicit RawRecordingServer(std::string reply) : RawRecordingServer(Mode::Reply, std::move(reply)) {}

    // Leaving the port at 0 makes the system pick a free one, which getsockname then reads back.
    // The thread starts last because it uses the listener. If the listening setup fails, no thread
    // is started, and the destructor allows for that.
    RawRecordingServer(Mode mode, std::string reply) : _mode(mode), _reply(std::move(reply)) {
        _listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (bind(_listener, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0 ||
            listen(_listener, 8) != 0) {
            ADD_FAILURE() << "cannot listen on loopback";
            return;
        }
        socklen_t length = sizeof addr;
        getsockname(_listener, reinterpret_cast<sockaddr*>(&addr), &length);
        _port = ntohs(addr.sin_port);
        _thread = std::thread([this] { Serve(); });
    }
    // The order matters. The accept thread is joined before `_connections` is walked, since that
    // thread appends to it, and the listener is closed last so that its descriptor number cannot
    // be reused while accept still has it.
    ~RawRecordingServer() {
        shutdown(_listener, SHUT_RDWR);  // wakes the blocked accept
        if (_thread.joinable()) _thread.join();
        for (auto& t : _connections) t.join();
        close(_listener);
    }

    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }
    std::string HostLine() const { return "Host: 127.0.0.1:" + std::to_string(_port); }
    // Hands out a copy, because a server thread may append to the list while the test reads it.
    std::vector<Request> Requests() {
        std::lock_guard lock(_mutex);
        return _requests;
    }

private:
    // Ends when accept fails, which is how the destructor's shutdown stops it. Outside
    // KeepAliveOnce, connections are handled one after another on this thread.
    void Serve() {
        while (true) {
            int connection = accept(_listener, nullptr, nullptr);
            if (connection < 0) return;
            if (_mode == Mode::KeepAliveOnce) {
                // A kept connection would block the accept loop for as long as it stays open. With
                // a thread for each, a request repeated on a second connection is accepted and
                // recorded too, which the never-sent-twice test depends on.
                _connections.emplace_back([this, connection] { ServeKeptAlive(connection); });
                continue;
            }
            // A client that connects but falls silent frees this thread after 5 seconds; otherwise
            // the destructor's join could wait forever.
            timeval limit{5, 0};
            setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
            Request request = Read(connection);
            {
                // Recorded before the reply goes out, so a test that has seen its transfer succeed
                // is sure to find the request in Requests().
                std::lock_guard lock(_mutex);
                _requests.push_back(std::move(request));
            }
            // MSG_NOSIGNAL turns a send to a client that has already hung up into an error; by
            // default the SIGPIPE would end the whole test process.
            if (_mode == Mode::Reply) send(connection, _reply.data(), _reply.size(), MSG_NOSIGNAL);
            close(connection);
        }
    }

    void ServeKeptAlive(int connection) {
        timeval limit{5, 0};
        setsockopt(connection, SOL_SOCKET, SO_RCVTIMEO, &limit, sizeof limit);
        for (int served = 0;; ++served) {
            Request request = Read(connection);
            // An empty request line means that the connection closed or timed out before a full
            // head came, so there is nothing to record.
            if (request.requestLine.empty()) break;
            {
                std::lock_guard lock(_mutex);
                _requests.push_back(std::move(request));
            }
            // The second request is recorded first and dropped afterwards, so the test can count
            // it although no answer was sent.
            if (served > 0) break;
            // Has no "Connection: close", so under HTTP/1.1 the connection stays usable. The
            // stated length is what tells the client that the reply is over while the connection
            // remains open.
            const std::string reply = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok";
            send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
        }
        close(connection);
    }

    // Reads one request with its body. When the connection ends before the head is complete the
    // result is empty; when it ends within the body, the part that came is returned.
    static Request Read(int connection) {
        std::string data;
        char buffer[65536];
        // False stands for a closed connection, an error and the receive time-out alike.
        auto receive = [&] {
            ssize_t n = recv(connection, buffer, sizeof buffer, 0);
            if (n > 0) data.append(buffer, static_cast<std::size_t>(n));
            return n > 0;
        };
        std::size_t headEnd;
        // The whole text is searched again after each receive, so a blank line split across two
        // reads is still found.
        while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
            if (!receive()) return {};
        }
        Request request;
        std::size_t start = 0;
        // The last field's line break starts exactly at `headEnd`, so each search succeeds. For
        // "GET / HTTP/1.1" and "Host: a", the lines end at 14 and 23; `headEnd` is 23, and the
        // next start of 25 stops the loop.
        while (start < headEnd) {
            std::size_t end = data.find("\r\n", start);
            std::string line = data.substr(start, end - start);
            if (request.requestLine.empty()) {
                request.requestLine = line;
            } else {
                request.fieldLines.push_back(line);
            }
            start = end + 2;
        }
        // Without a Content-Length field the body counts as empty, as for a GET.
        std::size_t length = 0;
        for (const auto& line : request.fieldLines) {
            if (HttpHeaders::NamesEqual(line.substr(0, line.find(':')), "Content-Length")) {
                length = std::stoul(line.substr(line.find(':') + 1));
            }
        }
        while (data.size() < headEnd + 4 + length) {
            if (!receive()) break;
        }
        // Takes everything that came after the head rather than just `length` bytes, so surplus
        // bytes show up when a test compares the body.
        request.body = data.substr(headEnd + 4);
        return request;
    }

    // Tells the client not to reuse the connection, in line with Serve(), which closes it after
    // each reply.
    static constexpr const char* kPlainReply =
        "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";

    Mode _mode;
    std::string _reply;
    int _listener = -1;
    int _port = 0;
    std::thread _thread;
    // Touched by the accept thread alone until the destructor has joined it, so it needs no lock.
    std::vector<std::thread> _connections;
    std::mutex _mutex;
    std::vector<Request> _requests;
};

TEST(HttpClientWireTest, ARequestIsNeverSentTwiceWhenAKeptConnectionDies) {
    // The server reads the request on the reused connection and closes it unanswered; the client would
    // send it again on a new connection, where the server answers.
    for (HttpMethod method : {HttpMethod::Get, HttpMethod::Post, HttpMethod::Head}) {
        SCOPED_TRACE(static_cast<int>(method));
        RawRecordingServer server(RawRecordingServer::Mode::KeepAliveOnce);
        // Declared after the server and so destroyed first. That closes the kept connection, and
        // the server's thread ends without waiting for its time-out.
        HttpClient client(HttpClientOptions{.allowPlainHttp = true});
        // The warm-up has to succeed, or there would be no kept connection for the next request to
        // reuse and the case would prove nothing.
        auto warm = client.Send({.url = server.Url("/warm")});
        ASSERT_TRUE(PollUntilDone(client, warm));
        ASSERT_EQ(warm->Outcome(), HttpOutcome::Success);

        auto transfer = client.Send(
            {.method = method, .url = server.Url("/once"), .body = method == HttpMethod::Post ? "{}" : ""});
        ASSERT_TRUE(PollUntilDone(client, transfer));
        EXPECT_EQ(transfer->Outcome(), HttpOutcome::ConnectionError);
        // Status 0 shows that no reply head was received, not even in part.
        EXPECT_EQ(transfer->Response().status, 0);
        EXPECT_FALSE(transfer->Response().error.empty());
        int copies = 0;
        // Counts over all connections the server saw, so a repeat on a new connection would make
        // it 2.
        for (const auto& seen : server.Requests())
            copies += seen.requestLine.find(" /once ") != std::string::npos;
        EXPECT_EQ(copies, 1);
    }
}

TEST(HttpClientWireTest, ReadsTheReplyHeadStrictly) {
    // `kept` and `absent` name fields that must and must not be among the reply's headers. In the
    // cases with two differing lengths, the 5 bytes sent are enough for either one, so the failure
    // comes from the contradiction and not from a body cut short.
    struct Case {
        std::string name;
        std::string reply;
        HttpOutcome outcome;
        std::vector<std::string> kept = {};
        std::vector<std::string> absent = {};
    } cases[] = {
        {"one length stated twice alike",
         "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nContent-Length: 2\r\n\r\nok", HttpOutcome::Success},
        {"a list of equal lengths", "HTTP/1.1 200 OK\r\nContent-Length: 2, 2\r\n\r\nok",
         HttpOutcome::Success},
        {"two different lengths", "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nContent-Length: 5\r\n\r\nokabc",
         HttpOutcome::ConnectionError},
        {"a list of different lengths", "HTTP/1.1 200 OK\r\nContent-Length: 5, 2\r\n\r\nokabc",
         HttpOutcome::ConnectionError},
        {"a length beyond 64 bits",
         "HTTP/1.1 200 OK\r\nContent-Length: 99999999999999999999999\r\nConnection: close\r\n\r\nokabc",
         HttpOutcome::ConnectionError},
        {"a length just past the signed 64-bit range",
         "HTTP/1.1 200 OK\r\nContent-Length: 9223372036854775808\r\nConnection: close\r\n\r\nok",
         HttpOutcome::ConnectionError},
        {"a field line starting with HTTP/",
         "HTTP/1.1 200 OK\r\nSet-Cookie: s=1\r\nX-Flag: true\r\nHTTP/1.1: x\r\nContent-Length: 2\r\n\r\nok",
         HttpOutcome::Success,
         {"Set-Cookie", "X-Flag", "Content-Length"}},
        {"an interim reply before the final one",
         "HTTP/1.1 100 Continue\r\nX-Interim: 1\r\n\r\nHTTP/1.1 200 OK\r\nX-Final: 1\r\nContent-Length: "
         "2\r\n\r\nok",
         HttpOutcome::Success,
         {"X-Final"},
         {"X-Interim"}},
        {"fields in a chunked trailer",
         "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nX-Final: 1\r\n\r\n"
         "2\r\nok\r\n0\r\nSet-Cookie: s=1\r\nX-Flag: true\r\n\r\n",
         HttpOutcome::Success,
         {"X-Final"},
         {"Set-Cookie", "X-Flag"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh server and client for each case keep cookies and recorded requests from carrying
        // over.
        RawRecordingServer server(c.reply);
        HttpClient client(HttpClientOptions{.allowPlainHttp = true});
        auto transfer = client.Send({.url = server.Url("/reply")});
        ASSERT_TRUE(PollUntilDone(client, transfer));
        const auto& response = transfer->Response();
        EXPECT_EQ(response.outcome, c.outcome) << response.error;
        if (c.outcome == HttpOutcome::Success) {
            EXPECT_EQ(response.body, "ok");
        } else {
            // A reply that is refused hands over no partial body either.
            EXPECT_TRUE(response.body.empty());
        }
        for (const auto& name : c.kept) EXPECT_TRUE(response.headers.Contains(name)) << name;
        for (const auto& name : c.absent) EXPECT_FALSE(response.headers.Contains(name)) << name;

        // Only the reply's own fields reach the jar: a trailer's cookie is never sent back.
        auto next = client.Send({.url = server.Url("/next")});
        ASSERT_TRUE(PollUntilDone(client, next));
        const auto seen = server.Requests();
        // Exactly two requests, the case's own and the follow-up. The ASSERT also protects the
        // indexing of `seen[1]` below.
        ASSERT_EQ(seen.size(), 2u);
        const bool sentCookie =
            std::any_of(seen[1].fieldLines.begin(), seen[1].fieldLines.end(),
                        [](const std::string& line) { return line.starts_with("Cookie:"); });
        // The cookie must come back precisely when the case lists Set-Cookie among the kept
        // fields: true for the head with the odd "HTTP/1.1:" line, false for the trailer.
        const bool cookieKept = std::find(c.kept.begin(), c.kept.end(), "Set-Cookie") != c.kept.end();
        EXPECT_EQ(sentCookie, cookieKept);
    }
}

// Whole field lists are compared, so a default that libcurl would add by itself, such as
// User-Agent, Accept or Expect, fails the test just as a reordered field does. A field with an
// empty value must still be sent, with nothing after its colon.
TEST(HttpClientWireTest, SendsTheCallersFieldsInOrderAndNoneOfItsOwnBeyondWhatHttpNeeds) {
    RawRecordingServer server;
    HttpClient client(HttpClientOptions{.allowPlainHttp = true});
    // Large enough that a client would normally ask for "100-continue" first.
    const std::string bigBody(1024 * 1024 + 1, 'b');
    struct Case {
        HttpRequest request;
        std::string requestLine;
        std::vector<std::string> fieldLines;
    } cases[] = {
        {{.url = server.Url("/get?q=1"),
          .headers = {{"X-Zulu", "1"}, {"x-alpha", "2"}, {"X-Empty", ""}, {"Accept-Encoding", "gzip"}}},
         "GET /get?q=1 HTTP/1.1",
         {server.HostLine(), "X-Zulu: 1", "x-alpha: 2", "X-Empty:", "Accept-Encoding: gzip"}},
        {{.method = HttpMethod::Post,
          .url = server.Url("/post"),
          .headers = {{"Content-Type", "application/json; charset=utf-8"},
                      {"X-Signature", "abc"},
                      {"X-Stamp", "0"}},
          .body = "{}"},
         "POST /post HTTP/1.1",
         {server.HostLine(), "Content-Type: application/json; charset=utf-8", "X-Signature: abc",
          "X-Stamp: 0", "Content-Length: 2"}},
        {{.method = HttpMethod::Post, .url = server.Url("/big"), .body = bigBody},
         "POST /big HTTP/1.1",
         {server.HostLine(), "Content-Length: " + std::to_string(bigBody.size())}},
        {{.method = HttpMethod::Head,
          .url = server.Url("/head"),
          .headers = {{"If-Modified-Since", "Wed, 15 Nov 2023 22:13:20 GMT"}}},
         "HEAD /head HTTP/1.1",
         {server.HostLine(), "If-Modified-Since: Wed, 15 Nov 2023 22:13:20 GMT"}},
    };
    // Each request finishes before the next is sent, so the recorded order matches the table.
    // Send() gets a copy, which leaves the case intact for the comparison afterwards.
    for (auto& c : cases) {
        auto transfer = client.Send(c.request);
        ASSERT_TRUE(PollUntilDone(client, transfer));
        EXPECT_EQ(transfer->Outcome(), HttpOutcome::Success) << transfer->Response().error;
    }

    auto seen = server.Requests();
    // Equal counts also show that no request was sent twice, and they make the shared index below
    // valid.
    ASSERT_EQ(seen.size(), std::size(cases));
    for (std::size_t i = 0; i < seen.size(); ++i) {
        SCOPED_TRACE(cases[i].requestLine);
        EXPECT_EQ(seen[i].requestLine, cases[i].requestLine);
        EXPECT_EQ(seen[i].fieldLines, cases[i].fieldLines);
        EXPECT_EQ(seen[i].body, cases[i].request.body);
    }
}

TEST_F(HttpClientTest, KeepsRepeatedSetCookieAndLooksUpReplyFieldsWithoutRegardToCase) {
    auto transfer = SendAndWait({.url = Url("/cookies/set")});
    const auto& headers = transfer->Response().headers;

    // The two values must stay separate and in order: joining them with a comma, as is allowed for
    // most fields, would garble cookies.
    EXPECT_EQ(headers.GetAll("set-cookie"),
              (std::vector<std::string>{"session=abc123; Path=/; HttpOnly", "theme=dark; Path=/"}));
    ASSERT_NE(headers.Find("X-MIXED-CASE"), nullptr);
    EXPECT_EQ(*headers.Find("X-MIXED-CASE"), "yes");
    ASSERT_NE(headers.Find("content-length"), nullptr);
    // The body "set" is 3 bytes long.
    EXPECT_EQ(*headers.Find("content-length"), "3");
}

// Splits a Cookie field into its pairs, so that tests do not depend on the order in which the jar
// sends them. "session=abc123; theme=dark" is cut at 14 and resumes at 16. An empty field gives an
// empty set, and a repeated pair counts once.
std::set<std::string> CookiePairs(const std::string& header) {
    std::set<std::string> pairs;
    std::size_t start = 0;
    while (start < header.size()) {
        std::size_t end = header.find("; ", start);
        if (end == std::string::npos) end = header.size();
        pairs.insert(header.substr(start, end - start));
        start = end + 2;
    }
    return pairs;
}

// The first request shows that a new jar is empty, so the pairs seen later can only come from
// /cookies/set.
TEST_F(HttpClientTest, SendsBackTheCookiesTheServerSetUntilTheJarIsCleared) {
    EXPECT_EQ(SendAndWait({.url = Url("/cookies/echo")})->Response().body, "<none>");

    SendAndWait({.url = Url("/cookies/set")});
    // The caller adds no "Cookie" field: the jar does.
    EXPECT_EQ(CookiePairs(SendAndWait({.url = Url("/cookies/echo")})->Response().body),
              (std::set<std::string>{"session=abc123", "theme=dark"}));
    // POSTs carry them as well.
    EXPECT_EQ(CookiePairs(SendAndWait({.method = HttpMethod::Post, .url = Url("/cookies/echo"), .body = "{}"})
                              ->Response()
                              .body)
                  .size(),
              2u);

    // The client and its server stay the same, so the cookies vanishing is due to this call alone.
    client.ClearCookies();
    EXPECT_EQ(SendAndWait({.url = Url("/cookies/echo")})->Response().body, "<none>");
}

// Both clients talk to the same host, so a jar shared across the process would show up as cookies
// in the second client's request.
TEST_F(HttpClientTest, JarsOfTwoClientsAreSeparate) {
    HttpClient other(HttpClientOptions{.allowPlainHttp = true});
    SendAndWait({.url = Url("/cookies/set")});

    auto transfer = other.Send({.url = Url("/cookies/echo")});
    ASSERT_TRUE(PollUntilDone(other, transfer));
    EXPECT_EQ(transfer->Response().body, "<none>");
}

// A port that is bound but not listening refuses connections, and nobody else can take it meanwhile.
class RefusingPort {
public:
    RefusingPort() {
        _fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // With the port left at 0 the system picks a free one, and there is deliberately no
        // listen() after it.
        bind(_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t length = sizeof addr;
        getsockname(_fd, reinterpret_cast<sockaddr*>(&addr), &length);
        _port = ntohs(addr.sin_port);
    }
    // The port is free for others from here on, so the object has to outlive the requests aimed at
    // it.
    ~RefusingPort() { close(_fd); }
    int Port() const { return _port; }

private:
    int _fd = -1;
    int _port = 0;
};

TEST_F(HttpClientTest, TellsApartEachWayARequestCanEnd) {
    RefusingPort refusing;
    RawRecordingServer dropping(RawRecordingServer::Mode::DropUnanswered);
    // `status` is 0 where no reply head arrived. The undecodable body keeps its 200, since the
    // head was fine and only the decoding failed. An empty `body` means that the body is left
    // unchecked.
    struct Case {
        std::string name;
        HttpRequest request;
        HttpOutcome outcome;
        int32_t status;
        std::string body;
    } cases[] = {
        {"success", {.url = Url("/status/204")}, HttpOutcome::Success, 204, ""},
        {"client error status", {.url = Url("/status/404")}, HttpOutcome::HttpError, 404, "status body"},
        {"server error status", {.url = Url("/status/503")}, HttpOutcome::HttpError, 503, "status body"},
        {"not modified, to a HEAD",
         {.method = HttpMethod::Head, .url = Url("/status/304")},
         HttpOutcome::NotModified,
         304,
         ""},
        {"not modified, to a GET", {.url = Url("/status/304")}, HttpOutcome::NotModified, 304, ""},
        {"another 3xx status", {.url = Url("/status/307")}, HttpOutcome::HttpError, 307, ""},
        {"redirect not followed", {.url = Url("/redirect")}, HttpOutcome::HttpError, 302, ""},
        {"refused connection",
         {.url = "http://127.0.0.1:" + std::to_string(refusing.Port()) + "/"},
         HttpOutcome::ConnectionError,
         0,
         ""},
        {"dropped without a reply", {.url = dropping.Url("/")}, HttpOutcome::ConnectionError, 0, ""},
        {"unknown host",
         {.url = "http://no-such-host.invalid/", .timeoutSeconds = 10},
         HttpOutcome::ConnectionError,
         0,
         ""},
        {"time-out", {.url = Url("/wait"), .timeoutSeconds = 0.2}, HttpOutcome::ConnectionError, 0, ""},
        {"undecodable body",
         {.url = Url("/broken-gzip"), .headers = {{"Accept-Encoding", "gzip"}}},
         HttpOutcome::DataProcessingError,
         200,
         ""},
    };
    // The time-out case leaves its handler waiting in the gate. Other workers of the server take
    // the next case, and the fixture's teardown lets the handler go.
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto transfer = SendAndWait(c.request);
        const auto& response = transfer->Response();
        EXPECT_EQ(response.outcome, c.outcome) << response.error;
        EXPECT_EQ(response.status, c.status);
        // An error text accompanies exactly the outcomes that are failures; NotModified counts as
        // a good ending.
        if (c.outcome == HttpOutcome::Success || c.outcome == HttpOutcome::NotModified) {
            EXPECT_TRUE(response.error.empty());
        } else {
            EXPECT_FALSE(response.error.empty());
        }
        // Skipped for the 307 case, for example, whose route does set a body although the table
        // lists none.
        if (!c.body.empty()) {
            EXPECT_EQ(response.body, c.body);
        }
    }
    // The 302 was reported as it came and its target was never asked for.
    EXPECT_EQ(server.Hits("/target"), 0);
}

TEST_F(HttpClientTest, RefusesABodyOverTheCapAsReceivedAndAsDecoded) {
    constexpr std::size_t kCap = 1 << 20;
    HttpClient capped(HttpClientOptions{.allowPlainHttp = true, .maxBodyBytes = kCap});
    const std::size_t bomb = 200 * kCap;  // 200 MB of zeros in about 200 KB of gzip
    // The last cases separate the two counts. The bomb is about 200 KB on the wire, under the 1 MB
    // cap, so only the decoded size can refuse it. The body of empty blocks decodes to 0 bytes but
    // is 2097165 on the wire, so only the received size can.
    struct Case {
        std::string name;
        std::string path;
        bool decode;
        HttpOutcome outcome;
        std::size_t bodySize;
    } cases[] = {
        {"a body of exactly the cap", "/bytes/" + std::to_string(kCap), false, HttpOutcome::Success, kCap},
        {"a chunked body of exactly the cap", "/chunked/" + std::to_string(kCap), false, HttpOutcome::Success,
         kCap},
        {"a stated length over the cap", "/bytes/" + std::to_string(kCap + 1), false,
         HttpOutcome::ConnectionError, 0},
        {"a chunked body over the cap", "/chunked/" + std::to_string(2 * kCap), false,
         HttpOutcome::ConnectionError, 0},
        {"a small compressed body that inflates past the cap", "/inflates/" + std::to_string(bomb), true,
         HttpOutcome::ConnectionError, 0},
        {"the same body taken as it came", "/inflates/" + std::to_string(bomb), false, HttpOutcome::Success,
         GzipOfZeros(bomb).size()},
        {"a compressed body over the cap that decodes to nothing",
         "/inflates-to-nothing/" + std::to_string(2 * kCap), true, HttpOutcome::ConnectionError, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HttpRequest request{.url = Url(c.path)};
        // Without this field the client does not decode and passes the gzip bytes on as the body,
        // which is why the same route can succeed.
        if (c.decode) request.headers.Add("Accept-Encoding", "gzip");
        auto transfer = capped.Send(request);
        ASSERT_TRUE(PollUntilDone(capped, transfer));
        EXPECT_EQ(transfer->Outcome(), c.outcome) << transfer->Response().error;
        EXPECT_EQ(transfer->Response().body.size(), c.bodySize);
        // The buffer grew to the body, never past the cap; a refusal tells that the cap was the cause.
        EXPECT_LE(transfer->Response().body.capacity(), kCap);
        // In this table each ConnectionError is meant to come from the cap, so the flag must match
        // the outcome exactly.
        EXPECT_EQ(transfer->Response().bodyOverCap, c.outcome == HttpOutcome::ConnectionError);
    }
    // Other connection errors are not the cap's.
    HttpClient refused(HttpClientOptions{.allowPlainHttp = false, .maxBodyBytes = kCap});
    // Refused for its scheme, and a single byte is far below the cap in any case.
    auto plain = refused.Send({.url = Url("/bytes/1")});
    ASSERT_TRUE(PollUntilDone(refused, plain));
    EXPECT_EQ(plain->Outcome(), HttpOutcome::ConnectionError);
    EXPECT_FALSE(plain->Response().bodyOverCap);
}

TEST_F(HttpClientTest, DecodesTheReplyInTheCodingTheCallerAccepts) {
    auto transfer = SendAndWait({.url = Url("/text"), .headers = {{"Accept-Encoding", "gzip"}}});
    const auto& response = transfer->Response();
    ASSERT_EQ(response.outcome, HttpOutcome::Success) << response.error;
    // The field stays in the headers although the body has been decoded, so a caller must not take
    // it as a reason to decode again. It also proves that the server did compress the reply.
    ASSERT_NE(response.headers.Find("Content-Encoding"), nullptr);
    EXPECT_EQ(*response.headers.Find("Content-Encoding"), "gzip");
    EXPECT_EQ(response.body, std::string(2000, 'z') + " end of text");
}

TEST_F(HttpClientTest, RefusesSchemesTheClientDoesNotAllow) {
    // Default options, so plain HTTP is not allowed.
    HttpClient strict;
    // The capital "HTTP" would slip past a comparison that minds case, and libcurl would guess
    // http for the URL without a scheme. The last two cases use the client that allows plain HTTP,
    // to show that its switch opens nothing else.
    struct Case {
        HttpClient* client;
        std::string url;
    } cases[] = {
        {&strict, Url("/echo")},
        {&strict, server.Url("HTTP", "/echo")},
        {&strict, "127.0.0.1:" + std::to_string(server.Port()) + "/echo"},
        {&strict, "ftp://127.0.0.1:" + std::to_string(server.Port()) + "/echo"},
        {&strict, "file:///etc/hostname"},
        {&client, "file:///etc/hostname"},
        {&client, "not a url"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        auto transfer = c.client->Send({.url = c.url});
        EXPECT_FALSE(transfer->IsDone()) << "completes only inside Poll";
        // A single Poll() is enough, since a refused URL involves no network.
        c.client->Poll();
        ASSERT_TRUE(transfer->IsDone());
        EXPECT_EQ(transfer->Outcome(), HttpOutcome::ConnectionError);
        EXPECT_FALSE(transfer->Response().error.empty());
    }
    EXPECT_EQ(server.Hits("/echo"), 0);
}

// A throwaway key and self-signed certificate for 127.0.0.1, made fresh so that nothing expires or
// ships with the tests.
struct SelfSignedIdentity {
    // Version 2 is how X.509 encodes v3. The validity starts a minute in the past to tolerate
    // small clock differences and lasts an hour. Using the subject as issuer makes the certificate
    // self-signed, and the signature comes last because it covers the fields set before it.
    SelfSignedIdentity() {
        key = EVP_EC_gen("P-256");
        cert = X509_new();
        X509_set_version(cert, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
        X509_gmtime_adj(X509_getm_notBefore(cert), -60);
        X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
        X509_set_pubkey(cert, key);
        X509_NAME* name = X509_get_subject_name(cert);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(cert, name);
        X509_sign(cert, key, EVP_sha256());
    }
    ~SelfSignedIdentity() {
        X509_free(cert);
        EVP_PKEY_free(key);
    }
    EVP_PKEY* key = nullptr;
    X509* cert = nullptr;
};

// The identity is declared before the server that uses it and is therefore freed after it.
TEST(HttpClientTlsTest, RefusesAServerWhoseCertificateIsNotTrusted) {
    SelfSignedIdentity identity;
    LoopbackServer server(std::make_unique<httplib::SSLServer>(identity.cert, identity.key));
    server.Routes().Get("/secret", [&server](const httplib::Request&, httplib::Response& res) {
        server.CountHit("/secret");
        res.set_content("secret", "text/plain");
    });
    server.Start();
    // The plain-http switch does not loosen verification.
    for (bool allowPlainHttp : {false, true}) {
        HttpClient client(HttpClientOptions{.allowPlainHttp = allowPlainHttp});
        auto transfer = client.Send({.url = server.Url("https", "/secret")});
        ASSERT_TRUE(PollUntilDone(client, transfer));
        EXPECT_EQ(transfer->Outcome(), HttpOutcome::ConnectionError);
        // The text must mention the certificate; otherwise a refused connection or a time-out
        // would pass this test as well.
        EXPECT_NE(transfer->Response().error.find("certificate"), std::string::npos)
            << transfer->Response().error;
        EXPECT_TRUE(transfer->Response().body.empty());
    }
    // The handshake fails before a request is written, so the route never runs.
    EXPECT_EQ(server.Hits("/secret"), 0);
}

TEST_F(HttpClientTest, CancellingStopsTheTransferAndCompletesItInTheNextPoll) {
    CancellationSource source;
    int completions = 0;
    auto transfer = client.Send({.url = Url("/wait")}, source.Token(), [&](const HttpTransfer& done) {
        ++completions;
        EXPECT_EQ(done.Outcome(), HttpOutcome::Cancelled);
    });
    // Waits until the handler holds the request, so that the cancellation meets a transfer on the
    // wire and not one that has yet to start.
    ASSERT_TRUE(PollUntil(client, [&] { return server.gate.Arrived() == 1; }));

    source.Cancel();
    // Cancel() itself neither marks the transfer as done nor runs the callback; both are left to
    // the next Poll().
    EXPECT_FALSE(transfer->IsDone());
    EXPECT_EQ(completions, 0);
    client.Poll();
    EXPECT_EQ(transfer->Outcome(), HttpOutcome::Cancelled);
    EXPECT_EQ(completions, 1);

    // The server's late reply finds nobody listening.
    server.gate.Release();
    // Twenty frames, at least 40 ms, give the late reply time to show up as a second completion or
    // a changed outcome.
    for (int i = 0; i < 20; ++i) {
        client.Poll();
        std::this_thread::sleep_for(2ms);
    }
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(transfer->Outcome(), HttpOutcome::Cancelled);
}

TEST_F(HttpClientTest, ATokenCancelledBeforeSendingSendsNothing) {
    CancellationSource source;
    source.Cancel();
    auto cancelled = client.Send({.url = Url("/status/200")}, source.Token());
    EXPECT_FALSE(cancelled->IsDone());
    client.Poll();
    EXPECT_EQ(cancelled->Outcome(), HttpOutcome::Cancelled);

    // A request sent after it reaches the server first and alone.
    SendAndWait({.url = Url("/status/200")});
    // Both requests would count under "/status", so 1 means that the cancelled one never reached
    // the server.
    EXPECT_EQ(server.Hits("/status"), 1);
}

TEST_F(HttpClientTest, CancellingAfterCompletionChangesNothing) {
    CancellationSource source;
    int completions = 0;
    auto transfer =
        client.Send({.url = Url("/status/200")}, source.Token(), [&](const HttpTransfer&) { ++completions; });
    ASSERT_TRUE(PollUntilDone(client, transfer));

    // The token still exists but its transfer has been delivered, so neither the outcome nor the
    // number of completions may change.
    source.Cancel();
    client.Poll();
    EXPECT_EQ(transfer->Outcome(), HttpOutcome::Success);
    EXPECT_EQ(completions, 1);
}

TEST_F(HttpClientTest, PollNeverWaitsForTheServer) {
    auto transfer = client.Send({.url = Url("/wait")});
    // Were Poll to block until the reply, the handler would give up after its cap and the transfer would
    // be done here with "gave up".
    for (int frame = 0; frame < 50; ++frame) {
        client.Poll();
        std::this_thread::sleep_for(1ms);
    }
    EXPECT_FALSE(transfer->IsDone());

    // The same transfer then finishes normally, which shows that the earlier polls left it running
    // and did not drop it.
    server.gate.Release();
    ASSERT_TRUE(PollUntilDone(client, transfer));
    EXPECT_EQ(transfer->Response().body, "released");
}

TEST_F(HttpClientTest, RunsManyRequestsAtOnceEachWithItsOwnReply) {
    // One request holds its connection the whole time; the others pass it.
    auto held = client.Send({.url = Url("/wait")});
    // From here on one connection is known to be busy, so the requests below cannot simply queue
    // behind it on the same connection.
    ASSERT_TRUE(PollUntil(client, [&] { return server.gate.Arrived() == 1; }));
    // The test server's listen backlog is 5: more connections at once would only wait for a SYN retry.
    constexpr int kParallel = 4;
    std::vector<std::shared_ptr<const HttpTransfer>> transfers;
    // Filled by callbacks inside Poll() on this thread, so it needs no lock.
    std::vector<std::string> completedBodies;
    for (int i = 0; i < kParallel; ++i) {
        transfers.push_back(
            client.Send({.method = HttpMethod::Post, .url = Url("/echo"), .body = std::to_string(i)}, {},
                        [&](const HttpTransfer& done) { completedBodies.push_back(done.Response().body); }));
    }
    // A completion may send the next request itself.
    std::shared_ptr<const HttpTransfer> followUp;
    transfers.push_back(client.Send({.url = Url("/status/201")}, {}, [&](const HttpTransfer&) {
        followUp = client.Send({.method = HttpMethod::Post, .url = Url("/echo"), .body = "follow-up"});
    }));
    EXPECT_TRUE(completedBodies.empty()) << "completions run only inside Poll";

    ASSERT_TRUE(PollUntil(client, [&] {
        // `followUp` stays null until the callback has run, so it is tested before it is
        // dereferenced.
        return followUp && followUp->IsDone() &&
               std::all_of(transfers.begin(), transfers.end(), [](const auto& t) { return t->IsDone(); });
    }));
    // Each transfer is matched with its own number. The order of completion is left open, so for
    // `completedBodies` only the count is checked.
    for (int i = 0; i < kParallel; ++i) EXPECT_EQ(transfers[i]->Response().body, "POST:" + std::to_string(i));
    EXPECT_EQ(completedBodies.size(), std::size_t{kParallel});
    EXPECT_EQ(followUp->Response().body, "POST:follow-up");
    // Still undone after the others have finished, so they ran beside it and not after it.
    EXPECT_FALSE(held->IsDone());

    server.gate.Release();
    ASSERT_TRUE(PollUntilDone(client, held));
    EXPECT_EQ(held->Response().body, "released");
}

TEST_F(HttpClientTest, ACompletionThatThrowsLosesNoOtherCompletion) {
    // Refused URLs complete together in the next Poll, in the order they were sent.
    auto first =
        client.Send({.url = "file:///a"}, {}, [](const HttpTransfer&) { throw std::runtime_error("boom"); });
    int laterCompletions = 0;
    auto second = client.Send({.url = "file:///b"}, {}, [&](const HttpTransfer&) { ++laterCompletions; });

    // The exception leaves Poll() between two deliveries: the first callback has run and the
    // second is still due.
    EXPECT_THROW(client.Poll(), std::runtime_error);
    // Counts as done although its callback threw, so it is not delivered again.
    EXPECT_TRUE(first->IsDone());
    EXPECT_EQ(laterCompletions, 0);
    client.Poll();
    EXPECT_EQ(second->Outcome(), HttpOutcome::ConnectionError);
    EXPECT_EQ(laterCompletions, 1);
}

TEST_F(HttpClientTest, DestroyingTheClientCancelsWhatIsOutstanding) {
    // Held by pointer so that the test can choose the moment of destruction.
    auto owned = std::make_unique<HttpClient>(HttpClientOptions{.allowPlainHttp = true});
    int completions = 0;
    auto count = [&](const HttpTransfer&) { ++completions; };
    auto inFlight = owned->Send({.url = Url("/wait")}, {}, count);
    auto refused = owned->Send({.url = "file:///etc/hostname"}, {}, count);
    // These polls also deliver the refused URL, whose completion is the one counted at the end.
    ASSERT_TRUE(PollUntil(*owned, [&] { return server.gate.Arrived() == 1; }));
    // Sent after the last Poll(), so its refusal is never delivered and it must read as Cancelled,
    // unlike the same URL above.
    auto undelivered = owned->Send({.url = "file:///etc/hostname"}, {}, count);
    CancellationSource source;
    auto withToken = owned->Send({.url = Url("/status/200")}, source.Token(), count);

    owned.reset();
    source.Cancel();  // the token outlives the client without reaching it
    for (const auto& transfer : {inFlight, undelivered, withToken}) {
        EXPECT_EQ(transfer->Outcome(), HttpOutcome::Cancelled);
    }
    // An outcome that has been delivered survives the client's destruction.
    EXPECT_EQ(refused->Outcome(), HttpOutcome::ConnectionError);
    EXPECT_EQ(completions, 1);
}

// Send() must throw before it takes the request on. A line break in a value would start a new
// field on the wire, and a name with a space or a colon would be read as something else.
TEST_F(HttpClientTest, RejectsFieldsAndBodiesThatWouldCorruptTheRequest) {
    HttpRequest cases[] = {
        {.url = Url("/echo"), .headers = {{"X-Value", "a\r\nX-Injected: 1"}}},
        {.url = Url("/echo"), .headers = {{"X-Value", "a\nb"}}},
        {.url = Url("/echo"), .headers = {{"", "empty name"}}},
        {.url = Url("/echo"), .headers = {{"Bad Name", "x"}}},
        {.url = Url("/echo"), .headers = {{"Bad:Name", "x"}}},
        {.method = HttpMethod::Get, .url = Url("/echo"), .body = "lost"},
        {.method = HttpMethod::Head, .url = Url("/echo"), .body = "lost"},
    };
    for (auto& request : cases) {
        EXPECT_THROW(client.Send(request), std::invalid_argument);
    }
    // Had a rejected request been queued after all, this call would put it on the wire.
    client.Poll();
    EXPECT_EQ(server.Hits("/echo"), 0);
}

}  // namespace
}  // namespace engine::http

namespace engine::http {
namespace {

TEST_F(HttpClientTest, ReportsHowFarTheBodyHasComeAndTakesARequestsOwnCap) {
    // 4 MB is well within the default cap of 32 MB, and large enough to arrive in many pieces.
    constexpr std::size_t kSize = 4 << 20;
    auto transfer = client.Send({.url = Url("/bytes/" + std::to_string(kSize))});
    std::set<int64_t> seen;
    ASSERT_TRUE(PollUntil(client, [&] {
        seen.insert(transfer->BytesReceived());
        return transfer->IsDone();
    }));
    EXPECT_EQ(transfer->Outcome(), HttpOutcome::Success);
    EXPECT_EQ(transfer->BytesReceived(), static_cast<int64_t>(kSize));
    // The expected size is known because /bytes states its length in the reply head.
    EXPECT_EQ(transfer->BytesExpected(), static_cast<int64_t>(kSize));

    // A request's own cap replaces the client's in both directions. The 4096 byte body passes when
    // 1024 is raised to 8192, and fails when the default of 32 MB is lowered to 1024.
    HttpClient capped(HttpClientOptions{.allowPlainHttp = true, .maxBodyBytes = 1024});
    auto larger = capped.Send({.url = Url("/bytes/4096"), .maxBodyBytes = 8192});
    auto smaller = client.Send({.url = Url("/bytes/4096"), .maxBodyBytes = 1024});
    ASSERT_TRUE(PollUntil(capped, [&] { return larger->IsDone(); }));
    ASSERT_TRUE(PollUntilDone(client, smaller));
    EXPECT_EQ(larger->Outcome(), HttpOutcome::Success);
    EXPECT_EQ(smaller->Outcome(), HttpOutcome::ConnectionError);
}

}  // namespace
}  // namespace engine::http
