// The server client's own cost per call: the request hash alone, building a call (JSON body, hash and
// stamp headers), and one whole call to the loopback stand-in server on a kept-alive connection
// (build, send, poll to completion, classify, read the reply into a record). Compare the last with
// HttpBench's bare transport round trip; it also pays the stand-in's relay, which records each request's
// bytes on their way to the HTTP server.
#include <benchmark/benchmark.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ScratchGame.h"
#include "devserver/DevServer.h"
#include "engine/codec/CompositeResolver.h"
#include "engine/codec/MapRecordFormatter.h"
#include "engine/codec/TableResolver.h"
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

// The stamps as a player with a save and downloaded tables sends them.
void InstallStamps() {
    Tarka::Network::ClientHooks hooks = Tarka::Network::ClientHooks::Current();
    hooks.isUserExist = [] { return true; };
    hooks.masterDataUpdatedAt = [] { return 1700000000; };
    hooks.assetBundleUpdatedAt = [] { return 1700000001; };
    Tarka::Network::ClientHooks::Install(std::move(hooks));
}

void BM_RequestHash(benchmark::State& state) {
    const std::string body = R"({"challenge_id":4012,"kind":"daily","items":[1,2,3,4,5,6,7,8]})";
    for (auto _ : state) {
        benchmark::DoNotOptimize(NetworkClient::CalcRequestHash("/challenge/receive/daily", body, kKey));
    }
}
BENCHMARK(BM_RequestHash);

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

void BM_CallRoundTrip(benchmark::State& state) {
    ScratchGame game({.server = true, .serverKeepAlive = true});
    devserver::DevServer& server = *game.Server();
    InstallRecords();
    InstallStamps();
    const std::string reply =
        R"({"challenge_id":4012,"kind":"daily","items":[1,2,3,4,5,6,7,8],"extra":{"x":1}})";
    auto claim = std::make_shared<Claim>(Claim{4012, "daily", std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7, 8}});
    for (auto _ : state) {
        state.PauseTiming();
        server.Script("/challenge/receive/daily", devserver::ScriptedReply::Ok(reply));
        server.ClearRequests();
        state.ResumeTiming();

        auto client = NetworkClient::CreatePost(ApiName::ChallengeReceiveDaily, claim);
        bool done = false;
        client->Start({}, [&](NetworkClient::RequestResult, std::exception_ptr) { done = true; });
        while (!done) NetworkTransport::Poll();
        if (client->Result() != NetworkClient::RequestResult::Success) {
            state.SkipWithError("the call did not succeed");
            break;
        }
        benchmark::DoNotOptimize(client->DeserializeResponse<Claim>());
    }
}
BENCHMARK(BM_CallRoundTrip)->UseRealTime();

}  // namespace
