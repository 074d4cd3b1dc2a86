// The server client's own cost per call, as ratios to the plain use of the libraries underneath: the
// request hash against the same rounds on raw EVP calls, and one whole call on a kept-alive connection
// (build the JSON body, hash and stamps, send, poll to completion, classify, read the reply into a record)
// against a bare libcurl POST of the same request on a kept-alive connection of its own. The call is
// measured twice: to the loopback stand-in server, whose relay hop (it records each request's bytes on
// their way to its HTTP server) and request checks both sides pay, and to a bare HTTP server, where
// what is left is the client's own cost. Also: building a call alone.
#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <httplib.h>
#include <openssl/evp.h>

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "RatioBench.h"
#include "ScratchGame.h"
#include "devserver/DevServer.h"
#include "engine/codec/CompositeResolver.h"
#include "engine/codec/MapRecordFormatter.h"
#include "engine/codec/TableResolver.h"
#include "masterdata/MasterData.h"
#include "net/ClientHooks.h"
#include "net/NetworkClient.h"
#include "net/NetworkTransport.h"

namespace {

using Tarka::Network::ApiName;
using Tarka::Network::NetworkClient;
using Tarka::Network::NetworkTransport;

constexpr const char* kKey = "00112233445566778899aabbccddeeff";

// About the size of a typical reward-claim request and reply.
struct Claim {
    int32_t challenge_id = 0;
    std::optional<std::string> kind;
    std::optional<std::vector<int32_t>> items;
};

class ClaimFormatter : public engine::codec::MapRecordFormatter<Claim> {
public:
    ClaimFormatter()
        : MapRecordFormatter({engine::codec::Field("challenge_id", &Claim::challenge_id),
                              engine::codec::Field("kind", &Claim::kind),
                              engine::codec::Field("items", &Claim::items)}) {}
};

void InstallRecords() {
    auto records = std::make_shared<engine::codec::TableResolver>();
    records->Add<Claim, ClaimFormatter>();
    engine::codec::SerializerOptions::SetDefault(
        std::make_shared<engine::codec::SerializerOptions>(std::make_shared<engine::codec::CompositeResolver>(
            std::vector<std::shared_ptr<const engine::codec::Resolver>>{records})));
}

// The stamps as a player with a save and downloaded tables sends them; the game's reset empties the slot.
class StampedPlayer final : public Tarka::Network::ISavedPlayer {
public:
    bool IsUserExist() override { return true; }
    int32_t AssetBundleUpdatedAt() override { return 1700000001; }
};

void InstallStamps() {
    static StampedPlayer player;
    Tarka::Network::ClientHooks::SavedPlayer.Set(player);
    Tarka::Setting::MasterData::Instance().SetUpdatedAt(1700000000);
}

// A claim whose JSON body is about `scale` times that of a typical one (about 60 bytes).
std::shared_ptr<Claim> ClaimOfScale(int64_t scale) {
    auto claim = std::make_shared<Claim>(Claim{4012, "daily", std::vector<int32_t>{}});
    for (int64_t i = 0; i < 8 * scale; ++i) claim->items->push_back(static_cast<int32_t>(1 + i % 9));
    return claim;
}

std::string ClaimBody(const Claim& claim) {
    std::string body = R"({"challenge_id":4012,"kind":"daily","items":[)";
    for (size_t i = 0; i < claim.items->size(); ++i) {
        if (i > 0) body += ',';
        body += std::to_string((*claim.items)[i]);
    }
    return body + "]}";
}

std::string SizeLabel(int64_t scale) {
    return scale == 1 ? "" : ", " + std::to_string(scale) + "x body";
}

// The rounds as plain EVP calls would do them, with the digest fetched once for the whole run.
class RawEvpHash {
public:
    RawEvpHash() : _sha256(EVP_MD_fetch(nullptr, "SHA256", nullptr)) {}
    ~RawEvpHash() { EVP_MD_free(_sha256); }

    std::array<char, 64> operator()(std::string_view path, std::string_view body,
                                    std::string_view key) const {
        static constexpr char kHex[] = "0123456789abcdef";
        EVP_MD_CTX* context = EVP_MD_CTX_new();
        std::array<char, 64> hex{};
        unsigned char digest[32];
        for (int round = 0; round < 12; ++round) {
            EVP_DigestInit_ex2(context, _sha256, nullptr);
            if (round == 0) {
                EVP_DigestUpdate(context, path.data(), path.size());
                EVP_DigestUpdate(context, body.data(), body.size());
            } else {
                EVP_DigestUpdate(context, hex.data(), hex.size());
            }
            EVP_DigestUpdate(context, key.data(), key.size());
            EVP_DigestFinal_ex(context, digest, nullptr);
            for (int i = 0; i < 32; ++i) {
                hex[2 * i] = kHex[digest[i] >> 4];
                hex[2 * i + 1] = kHex[digest[i] & 0x0F];
            }
        }
        EVP_MD_CTX_free(context);
        return hex;
    }

private:
    EVP_MD* _sha256;
};

void RatioRequestHash(benchmark::State& state) {
    const int64_t scale = state.range(0);
    const std::string body = ClaimBody(*ClaimOfScale(scale));
    const std::string path = "/challenge/receive/daily";
    RawEvpHash raw;
    if (NetworkClient::CalcRequestHash(path, body, kKey) != std::string(raw(path, body, kKey).data(), 64)) {
        state.SkipWithError("the two hashes differ");
        return;
    }
    bench::RunRatio(
        state, "request hash, 12 rounds" + SizeLabel(scale), 1.3,
        [&] { benchmark::DoNotOptimize(NetworkClient::CalcRequestHash(path, body, kKey)); },
        [&] { benchmark::DoNotOptimize(raw(path, body, kKey)); }, {.batch = 20});
}
BENCHMARK(RatioRequestHash)->Arg(1)->Arg(2)->Arg(10);

void BM_BuildPost(benchmark::State& state) {
    ScratchGame game;
    InstallRecords();
    InstallStamps();
    auto claim = std::make_shared<Claim>(Claim{4012, "daily", std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8}});
    for (auto _ : state) {
        auto client = NetworkClient::CreatePost(ApiName::ChallengeReceiveDaily, claim);
        benchmark::DoNotOptimize(client->Request());
    }
}
BENCHMARK(BM_BuildPost);

// A kept-alive bare libcurl POST of one request, as a program that only posts would write it: one handle
// reused for every call, so that its connection is reused.
class BarePost {
public:
    explicit BarePost(const engine::http::HttpRequest& request)
        : _easy(curl_easy_init()), _body(request.body) {
        for (const auto& field : request.headers) {
            _headers = curl_slist_append(_headers, (field.name + ": " + field.value).c_str());
        }
        _headers = curl_slist_append(_headers, "Expect:");
        _headers = curl_slist_append(_headers, "Accept:");
        curl_easy_setopt(_easy, CURLOPT_URL, request.url.c_str());
        curl_easy_setopt(_easy, CURLOPT_HTTPHEADER, _headers);
        curl_easy_setopt(_easy, CURLOPT_POSTFIELDS, _body.data());
        curl_easy_setopt(_easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(_body.size()));
        curl_easy_setopt(_easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(_easy, CURLOPT_WRITEFUNCTION, &BarePost::OnBody);
        curl_easy_setopt(_easy, CURLOPT_WRITEDATA, &_reply);
    }
    ~BarePost() {
        curl_easy_cleanup(_easy);
        curl_slist_free_all(_headers);
    }
    BarePost(const BarePost&) = delete;
    BarePost& operator=(const BarePost&) = delete;

    // False unless the server answered 200.
    bool Run() {
        _reply.clear();
        long status = 0;
        if (curl_easy_perform(_easy) != CURLE_OK) return false;
        curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &status);
        benchmark::DoNotOptimize(_reply.data());
        return status == 200;
    }

private:
    static size_t OnBody(char* data, size_t size, size_t count, void* reply) {
        static_cast<std::string*>(reply)->append(data, size * count);
        return size * count;
    }

    CURL* _easy;
    curl_slist* _headers = nullptr;
    std::string _body;
    std::string _reply;
};

const std::string kReply =
    R"({"challenge_id":4012,"kind":"daily","items":[1,2,3,4,5,6,7,8],"extra":{"x":1}})";

// One whole call through the client, polled to completion as the frame loop would; false unless it
// succeeded and its reply read into a record.
bool WholeCall(const std::shared_ptr<Claim>& claim) {
    auto client = NetworkClient::CreatePost(ApiName::ChallengeReceiveDaily, claim);
    bool done = false;
    client->Start({}, [&](NetworkClient::RequestResult, std::exception_ptr) { done = true; });
    while (!done) NetworkTransport::Poll();
    if (client->Result() != NetworkClient::RequestResult::Success) return false;
    auto reply = client->DeserializeResponse<Claim>();
    benchmark::DoNotOptimize(reply);
    return reply != nullptr;
}

// The whole call and the bare POST of the same request (the client builds it: same URL, fields and body)
// to the server at `baseUrl`; `between` runs untimed before each call of either side.
void RunPostRatio(benchmark::State& state, const std::string& what, const std::string& baseUrl,
                  const std::function<void()>& between) {
    ScratchGame game({.settings = {{"api_domain", baseUrl},
                                   {"api_allow_plain_http", true},
                                   {"request_hash_key", std::string(kKey)}}});
    InstallRecords();
    InstallStamps();
    const int64_t scale = state.range(0);
    auto claim = ClaimOfScale(scale);
    BarePost bare(*NetworkClient::CreatePost(ApiName::ChallengeReceiveDaily, claim)->Request());
    bool failed = false;
    bench::RunRatio(
        state, what + SizeLabel(scale), 1.5, [&] { failed = !WholeCall(claim) || failed; },
        [&] { failed = !bare.Run() || failed; }, {.beforeProject = between, .beforeYardstick = between});
    if (failed) state.SkipWithError("a call did not succeed");
    NetworkTransport::Shutdown();
}

void RatioPostToStandIn(benchmark::State& state) {
    devserver::DevServer server({.requestHashKey = kKey, .keepAlive = true});
    if (!server.Start()) {
        state.SkipWithError("the stand-in server could not start");
        return;
    }
    server.SetHandler(ApiName::ChallengeReceiveDaily,
                      [](const devserver::RecordedRequest&) { return devserver::ScriptedReply::Ok(kReply); });
    // Each side opens one connection and keeps it: every later request says it came on a reused one.
    int64_t fresh = 0;
    RunPostRatio(state, "POST, whole call, loopback stand-in server", server.BaseUrl(), [&] {
        for (const auto& request : server.Requests()) fresh += request.reusedConnection ? 0 : 1;
        server.ClearRequests();
    });
    state.counters["fresh_connections"] = static_cast<double>(fresh);
    server.Stop();
}
BENCHMARK(RatioPostToStandIn)->Arg(1)->Arg(2)->Arg(10)->UseRealTime();

void RatioPostToBareServer(benchmark::State& state) {
    httplib::Server server;
    server.set_tcp_nodelay(true);
    server.set_keep_alive_max_count(1000000);
    server.Post("/challenge/receive/daily", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(kReply, "application/json");
    });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread listener([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    RunPostRatio(state, "POST, whole call, loopback bare server", "http://127.0.0.1:" + std::to_string(port),
                 {});
    server.stop();
    listener.join();
}
BENCHMARK(RatioPostToBareServer)->Arg(1)->Arg(2)->Arg(10)->UseRealTime();

}  // namespace
