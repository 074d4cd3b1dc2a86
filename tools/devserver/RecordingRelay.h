#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace devserver {

// The stand-in's front door: accepts the clients' connections and relays each one to the HTTP server
// over a loopback connection of its own. On the way it keeps the request bytes as they arrived (a parsed
// request has lost the order of its fields), counts the requests each connection has carried, and can
// close a connection without passing on the reply the server writes. The HTTP server sees the relay's
// side of each connection, so a connection is named by the port it comes from there.
class RecordingRelay {
public:
    RecordingRelay();
    ~RecordingRelay();
    RecordingRelay(const RecordingRelay&) = delete;
    RecordingRelay& operator=(const RecordingRelay&) = delete;

    // Listens on the clients' address (port 0: an ephemeral one); false when it cannot be bound.
    bool Bind(const std::string& host, int port);
    int Port() const;
    // Relays every connection to the HTTP server on 127.0.0.1 at `serverPort`, on a thread of its own.
    void Start(int serverPort);
    // Closes every connection and waits for the relay's threads.
    void Stop();

    struct Arrival {
        std::string head;  // request line and fields up to the blank line, as received
        bool reusedConnection = false;
    };
    // Takes the oldest request head that arrived on the connection the server sees coming from
    // `serverSidePort`, with its body (of the length its head declares) consumed behind it. Null when
    // the connection is unknown or holds no complete head.
    std::optional<Arrival> TakeRequest(int serverSidePort);
    // Closes that connection at once, after writing `instead` to the client; the reply the server writes
    // to it goes nowhere.
    void Drop(int serverSidePort, std::string_view instead = {});

private:
    struct Impl;
    std::unique_ptr<Impl> _impl;
};

}  // namespace devserver
