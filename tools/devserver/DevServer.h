#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "net/ApiName.h"

namespace devserver {

class ItemLedger;
class NoticeSide;

// One request as it reached the server: header fields in arrival order, body as sent.
struct RecordedRequest {
    std::string method;
    std::string path;
    std::string query;  // without the "?"
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    // The connection had carried an earlier request: the client reused a kept-alive connection.
    bool reusedConnection = false;

    // The first value of a field, any case; null when absent.
    const std::string* Header(std::string_view name) const;
    std::vector<std::string> HeaderNames() const;
};

// A reply as the server sends it: what a test scripts for the next call of one path in place of the
// normal answer, and what an endpoint's handler answers.
struct ScriptedReply {
    int status = 200;
    std::string body;
    std::string contentType = "application/json";
    // Extra fields, sent in this order (e.g. update flags, "Set-Cookie").
    std::vector<std::pair<std::string, std::string>> headers;
    // Held this long before answering (or dropping).
    std::chrono::milliseconds delay{0};
    // Close the connection without any reply.
    bool drop = false;
    // Sent as they are in place of the reply, then the connection closes: for replies no server forms.
    std::string raw;

    static ScriptedReply Ok(std::string json = "{}");
    // An error status with the server's error record {"code","name","message"}.
    static ScriptedReply Error(int status, int code, std::string name = "error",
                               std::string message = "failed");
    static ScriptedReply ErrorCodeOnly(int status, int code);
    static ScriptedReply EmptyError(int status);
    static ScriptedReply HtmlError(int status);
    static ScriptedReply Maintenance();
    static ScriptedReply Dropped();
    static ScriptedReply Raw(std::string bytes);

    ScriptedReply&& WithHeader(std::string name, std::string value) &&;
    ScriptedReply&& WithDelay(std::chrono::milliseconds value) &&;
};

// What the delivery network does to the next requests of one of its files in place of serving it.
struct DeliveryFault {
    enum class Kind {
        NotFound,     // 404
        DropMidFile,  // states the whole length, sends half, closes the connection
        WrongBytes,   // the whole file with one byte changed: its checksum no longer matches
        Slow,         // the whole file in small pieces with a pause after each
    };
    Kind kind = Kind::NotFound;
    std::size_t pieceBytes = 1024;
    std::chrono::milliseconds pause{20};

    static DeliveryFault NotFound() { return {Kind::NotFound}; }
    static DeliveryFault DropMidFile() { return {Kind::DropMidFile}; }
    static DeliveryFault WrongBytes() { return {Kind::WrongBytes}; }
    static DeliveryFault Slow(std::size_t pieceBytes, std::chrono::milliseconds pause) {
        return {Kind::Slow, pieceBytes, pause};
    }
};

// A stand-in for the game server on a loopback port. It checks the request hash ("X-QUENDALIX" over the
// path without query, the body and the key: 400 with an error record on a mismatch) and the two stamp
// headers, keeps accounts by the session cookie it sets on "/register" and "/login", lets a test script
// replies per path, and keeps a log of every request. The rest goes to the handler of the endpoint that
// the client's registry (`Tarka::Network::ApiInfo`) names for the method and path: an endpoint is
// answered by adding its handler, never a route. "/datatable" answers the project's master-data fixture
// (MasterFixture) and "/profile/update" the profile it was sent; the three challenge claims add the reward of
// the fixture's challenge row of that id and interval to the account's items and answer the whole item set
// (2141 for a row the interval lacks, 2143 for a reward that is no item); every other success of a handler
// carries "X-Datatable-Update-Required: true" when the request's "X-Datatable-Updated-At" is not the
// stamp of that master data. An account's backup ("/backup") is kept for
// the migration by code: "/migration" issues a one-time code for the session's account, and
// "/migration/migrate_strict" answers the account's credentials and last backup for its user id and a
// matching code (2011 MigrationFailed otherwise), spending the code. Thread-safe: requests are served on the
// server's own threads.
//
// It also stands in for the delivery network: the files of a bundler output folder (tools/bundler) are
// served under the asset root "/asset/production/android/" ("asset_info.json", one manifest per list file
// name, the bundle files), with no hash or stamp checks and a request log of their own, and the login and
// registration replies list those bundles.
// It stands in for the notice server too (NoticeSide): requests under its path are answered there.
class DevServer {
public:
    // Answers one endpoint: the reply to the request as logged.
    using Handler = std::function<ScriptedReply(const RecordedRequest&)>;

    struct Options {
        std::string requestHashKey;  // the same setting as the client's
        std::string host = "127.0.0.1";
        int port = 0;  // 0: an ephemeral port
        // Serve any number of requests per connection (until it is idle for 2 s), so that a client reuses
        // its connection and a scripted drop can hit a reused one. Off by default: each reply closes its
        // connection.
        bool keepAlive = false;
        // "/datatable" serves an empty tutorial table and adds to the default spots the one the tutorial's
        // quest releases, so that a fresh install starts where a player who finished the tutorial stands.
        bool withoutTutorial = false;
        // Every account starts with the quests that the tutorial guides it through completed, as the
        // server holds them for a player who has played the tutorial (whose quest window sends nothing):
        // the first quest status lists them, and the client takes the spots they release. Off, accounts
        // start with none, as the quest screens' tests set them.
        bool tutorialQuestsCompleted = false;
    };

    explicit DevServer(Options options);
    ~DevServer();
    DevServer(const DevServer&) = delete;
    DevServer& operator=(const DevServer&) = delete;

    // Binds and serves on a thread of its own; false when the port cannot be bound.
    bool Start();
    // Releases held replies and stops; waits for the serving thread.
    void Stop();
    // Serves until Stop, holding the calling thread (the program's loop).
    bool Run();

    int Port() const;
    // "http://127.0.0.1:<port>", the API base address of a client pointed here.
    std::string BaseUrl() const;

    // Queues a reply for the next request of the path (replies of one path are used in order).
    void Script(const std::string& path, ScriptedReply reply);
    void Script(Tarka::Network::ApiName api, ScriptedReply reply);
    // Answers every request of the path with 500 and an error record from now on (after the hash and
    // stamp checks, in place of its scripts and handler): a server that refuses it for good.
    void Refuse(const std::string& path);

    // The version stamp of the master data that "/datatable" answers (the project's fixture, from
    // tools/devserver/masterdata/).
    void SetDatatableUpdatedAt(int32_t updatedAt);

    // Answers the endpoint with `handler` from now on, in place of any handler it had.
    void SetHandler(Tarka::Network::ApiName api, Handler handler);
    // The account whose session the request's cookie names; null without one.
    std::optional<int32_t> SessionUser(const RecordedRequest& request) const;

    // Serves a bundler output folder as the delivery network, read into memory now; the folder's
    // "asset_list.json" becomes the bundle list of the login and registration replies. False when the
    // folder holds no such list.
    bool ServeDelivery(const std::filesystem::path& folder);
    // The "asset_domain" setting of a client pointed here.
    std::string AssetDomain() const;
    // The list the login and registration replies carry ({"values": [...], "updated_at": n}), in place of
    // the served folder's.
    void SetAssetList(std::vector<std::string> values, int32_t updatedAt);
    // Plays the fault on the next `times` requests of a file under the asset root.
    void ScriptDelivery(const std::string& fileName, DeliveryFault fault, int times = 1);
    // The delivery network's requests, in arrival order; the paths are the whole request paths.
    std::vector<RecordedRequest> DeliveryRequests() const;
    void ClearDeliveryRequests();
    // The accounts' item sets, which the item and spot-completion endpoints read and change.
    ItemLedger& Items();

    // The notice server (maintenance file and notice pages), served under NoticeDomain().
    NoticeSide& Notice();
    // The "notice_domain" setting of a client pointed here.
    std::string NoticeDomain() const;

    std::vector<RecordedRequest> Requests() const;
    // The requests of one path, in arrival order.
    std::vector<RecordedRequest> RequestsTo(std::string_view path) const;
    void ClearRequests();

private:
    struct Impl;

    std::unique_ptr<Impl> _impl;
};

// The request hash the server expects: 12 rounds of lowercase-hex SHA-256 over the text followed by the
// key, starting from path + body.
std::string ExpectedRequestHash(std::string_view path, std::string_view body, std::string_view key);

}  // namespace devserver
