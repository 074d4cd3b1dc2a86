/*
 * Passes bytes both ways between clients and a local HTTP server and keeps the request bytes for
 * later lookup. The acceptor thread makes a Link for each client it can connect onward and starts
 * a thread that runs Pump on it. Pump stores request bytes in the link before forwarding them;
 * TakeRequest and Drop then find that link by the local port of its server-side socket. One mutex
 * guards what these threads share. Bind comes before Start, and Stop ends and joins the threads.
 */
#include "devserver/RecordingRelay.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <map>
#include <mutex>
#include <string_view>
#include <thread>
#include <vector>

namespace devserver {

namespace {

// Turns off Nagle's algorithm, so that small relayed pieces go out at once instead of waiting for
// earlier ones to be acknowledged.
void NoDelay(int socket) {
    const int on = 1;
    setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

// Bind takes the 0 of a failed lookup as its own failure.
int LocalPort(int socket) {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    if (getsockname(socket, reinterpret_cast<sockaddr*>(&address), &length) != 0) return 0;
    return ntohs(address.sin_port);
}

int ConnectLoopback(int port) {
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0) return -1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<uint16_t>(port));
    if (connect(socket, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
        close(socket);
        return -1;
    }
    NoDelay(socket);
    return socket;
}

bool SendAll(int socket, const char* data, std::size_t size) {
    while (size > 0) {
        // A send may take only part of the data, so the loop goes on from there. MSG_NOSIGNAL
        // turns a closed peer into an error return; without it SIGPIPE could end the process.
        const ssize_t sent = send(socket, data, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        data += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

bool NamesEqual(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// The body length a request head declares; 0 without a readable "Content-Length".
std::size_t DeclaredLength(std::string_view head) {
    while (!head.empty()) {
        const std::size_t eol = head.find("\r\n");
        const std::string_view line = head.substr(0, eol);
        // The last line has no line break behind it, because TakeRequest cuts the head before the
        // blank line; the empty view then ends the loop.
        head = eol == std::string_view::npos ? std::string_view() : head.substr(eol + 2);
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos || !NamesEqual(line.substr(0, colon), "Content-Length")) continue;
        std::string_view value = line.substr(colon + 1);
        while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
        // from_chars leaves the 0 in place when there are no digits or the number overflows; "12"
        // gives 12.
        std::size_t length = 0;
        std::from_chars(value.data(), value.data() + value.size(), length);
        return length;
    }
    return 0;
}

}  // namespace

// One client connection and the relay's own connection to the server. The sockets are closed only by
// the link's thread, under the relay's mutex; other threads only shut them down, under the same mutex.
struct Link {
    int client = -1;
    int server = -1;
    // The key in byServerSidePort: the local port of `server`, which the HTTP server sees as its
    // peer's port.
    int serverSidePort = 0;
    std::string pending;  // request bytes not yet taken by a request
    int served = 0;
    // Set by Drop and read by Pump, both under the relay's mutex.
    bool dropped = false;
    // Pump's last step; from then on Reap may join the thread.
    std::atomic<bool> finished{false};
    std::thread thread;
};

struct RecordingRelay::Impl {
    void Accept();
    void Pump(Link& link);
    void Reap();

    int listener = -1;
    int port = 0;
    int serverPort = 0;
    std::atomic<bool> stopping{false};
    std::thread acceptor;

    // Guards both containers, and each link's pending bytes, served count, dropped flag and
    // closing of sockets.
    std::mutex mutex;
    std::map<int, std::shared_ptr<Link>> byServerSidePort;
    // Keeps each link alive until its thread is joined, since that thread holds only a plain
    // pointer. The map entry goes earlier, when Pump ends.
    std::vector<std::shared_ptr<Link>> links;
};

void RecordingRelay::Impl::Accept() {
    while (!stopping.load()) {
        pollfd waiting{listener, POLLIN, 0};
        // The 50 ms limit lets the loop look at `stopping` even if nothing wakes the wait.
        if (::poll(&waiting, 1, 50) <= 0) continue;
        const int client = accept4(listener, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0) continue;
        // Each new client is the occasion to join the threads of links that have ended; Stop joins
        // those left over.
        Reap();
        const int server = ConnectLoopback(serverPort);
        if (server < 0) {
            close(client);
            continue;
        }
        NoDelay(client);
        auto link = std::make_shared<Link>();
        link->client = client;
        link->server = server;
        link->serverSidePort = LocalPort(server);
        std::lock_guard lock(mutex);
        byServerSidePort[link->serverSidePort] = link;
        links.push_back(link);
        // Started with the mutex held: Pump needs the mutex to set `finished`, so Reap cannot see
        // a finished link whose `thread` is not yet assigned.
        link->thread = std::thread([this, raw = link.get()] { Pump(*raw); });
    }
}

void RecordingRelay::Impl::Pump(Link& link) {
    char buffer[16384];
    bool clientOpen = true;
    while (true) {
        // poll skips a negative descriptor. Without this, a client that has finished sending would
        // stay readable at end of stream and the loop would spin.
        pollfd sockets[2] = {{clientOpen ? link.client : -1, POLLIN, 0}, {link.server, POLLIN, 0}};
        const int ready = ::poll(sockets, 2, -1);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) break;
        // Any event counts, hang-ups and errors too; recv then tells which it was.
        if (sockets[0].revents != 0) {
            const ssize_t n = recv(link.client, buffer, sizeof buffer, 0);
            if (n < 0) break;
            if (n == 0) {
                // The client sent all it will; the server may still answer.
                clientOpen = false;
                shutdown(link.server, SHUT_WR);
            } else {
                // Recorded before the server can see it, so a request's handler always finds its head.
                {
                    std::lock_guard lock(mutex);
                    link.pending.append(buffer, static_cast<std::size_t>(n));
                }
                if (!SendAll(link.server, buffer, static_cast<std::size_t>(n))) break;
            }
        }
        if (sockets[1].revents != 0) {
            const ssize_t n = recv(link.server, buffer, sizeof buffer, 0);
            if (n <= 0) break;
            bool dropped = false;
            {
                // The flag is read after recv, so a reply that arrives once Drop has run is
                // discarded and the link ends.
                std::lock_guard lock(mutex);
                dropped = link.dropped;
            }
            if (dropped || !SendAll(link.client, buffer, static_cast<std::size_t>(n))) break;
        }
    }
    std::lock_guard lock(mutex);
    // The entry goes before the socket is closed: the port number is still taken until then, so no
    // new link can be registered under it. The pointer check leaves an entry of another link
    // alone.
    auto it = byServerSidePort.find(link.serverSidePort);
    if (it != byServerSidePort.end() && it->second.get() == &link) byServerSidePort.erase(it);
    shutdown(link.client, SHUT_RDWR);
    close(link.client);
    close(link.server);
    // Stop and Drop skip -1. A closed descriptor number may soon name another socket, which they
    // would otherwise shut down.
    link.client = -1;
    link.server = -1;
    link.finished.store(true);
}

void RecordingRelay::Impl::Reap() {
    std::vector<std::shared_ptr<Link>> done;
    {
        std::lock_guard lock(mutex);
        for (auto it = links.begin(); it != links.end();) {
            if ((*it)->finished.load()) {
                done.push_back(std::move(*it));
                it = links.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Joined outside the mutex, so other links are not held up.
    for (auto& link : done) link->thread.join();
}

RecordingRelay::RecordingRelay() : _impl(std::make_unique<Impl>()) {}

RecordingRelay::~RecordingRelay() {
    Stop();
}

bool RecordingRelay::Bind(const std::string& host, int port) {
    Impl& impl = *_impl;
    impl.listener = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (impl.listener < 0) return false;
    const int on = 1;
    // Lets the address be bound again while old connections on it are still in TIME_WAIT.
    setsockopt(impl.listener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<uint16_t>(port));
    if (inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1 ||
        bind(impl.listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(impl.listener, 64) != 0) {
        close(impl.listener);
        impl.listener = -1;
        return false;
    }
    // Read back from the socket, since port 0 lets the system choose.
    impl.port = LocalPort(impl.listener);
    return impl.port > 0;
}

int RecordingRelay::Port() const {
    return _impl->port;
}

void RecordingRelay::Start(int serverPort) {
    // Set before the thread starts, so Accept can read it without a lock.
    _impl->serverPort = serverPort;
    _impl->acceptor = std::thread([impl = _impl.get()] { impl->Accept(); });
}

void RecordingRelay::Stop() {
    Impl& impl = *_impl;
    // Stays true, so a later Start would give an acceptor that returns at once. A second Stop
    // finds nothing left to do, which lets the destructor call it again.
    impl.stopping.store(true);
    // Wakes the acceptor's wait at once.
    if (impl.listener >= 0) shutdown(impl.listener, SHUT_RDWR);
    // Joined before the links are taken, so that none can be added afterwards.
    if (impl.acceptor.joinable()) impl.acceptor.join();
    std::vector<std::shared_ptr<Link>> links;
    {
        std::lock_guard lock(impl.mutex);
        for (auto& link : impl.links) {
            if (link->client >= 0) shutdown(link->client, SHUT_RDWR);
            if (link->server >= 0) shutdown(link->server, SHUT_RDWR);
        }
        links = std::move(impl.links);
        impl.links.clear();
    }
    // Pump takes the mutex on its way out, so joining with it held would deadlock.
    for (auto& link : links) {
        if (link->thread.joinable()) link->thread.join();
    }
    // Closed only now, because the acceptor polls this descriptor until it ends.
    if (impl.listener >= 0) {
        close(impl.listener);
        impl.listener = -1;
    }
}

std::optional<RecordingRelay::Arrival> RecordingRelay::TakeRequest(int serverSidePort) {
    std::lock_guard lock(_impl->mutex);
    auto it = _impl->byServerSidePort.find(serverSidePort);
    if (it == _impl->byServerSidePort.end()) return std::nullopt;
    Link& link = *it->second;
    const std::size_t end = link.pending.find("\r\n\r\n");
    if (end == std::string::npos) return std::nullopt;
    Arrival arrival;
    arrival.head = link.pending.substr(0, end);
    // False for the first request taken from the connection, true for each later one.
    arrival.reusedConnection = link.served++ > 0;
    // The minimum keeps the erase within the bytes that have arrived. A 60-byte head that declares
    // 12 removes 60 + 4 + 12 = 76 bytes, and a request sent right behind it then starts at 0.
    const std::size_t body = std::min(DeclaredLength(arrival.head), link.pending.size() - (end + 4));
    link.pending.erase(0, end + 4 + body);
    return arrival;
}

void RecordingRelay::Drop(int serverSidePort, std::string_view instead) {
    // Held through the send as well, so Pump cannot close the client socket while it is in use
    // here.
    std::lock_guard lock(_impl->mutex);
    auto it = _impl->byServerSidePort.find(serverSidePort);
    if (it == _impl->byServerSidePort.end()) return;
    Link& link = *it->second;
    link.dropped = true;
    if (link.client < 0) return;
    // The client has had every earlier reply: it sent this request only after them.
    if (!instead.empty()) SendAll(link.client, instead.data(), instead.size());
    // Only shut down, not closed: Pump reads the end of stream, passes it to the server and closes
    // both sockets when it ends.
    shutdown(link.client, SHUT_RDWR);
}

}  // namespace devserver
