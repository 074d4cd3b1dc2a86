// The home scene's load (the item sync, "/home", the town with its locations, layout and marks, the
// residents and the entry notices) against the stand-in server on loopback, which answers at once. A round
// of the load starts once the scene change has built the scene and its presenter has started the load
// (untimed), and ends when the load lets the overlay go. The row reports the client's own time, the load's
// time less that of its requests, beside the requests' time: the same requests (method, path, fields and
// body, as the server logged them) sent one after the other by a bare libcurl client on a kept-alive
// connection of its own to the same server.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <cctype>
#include <chrono>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "RatioBench.h"
#include "app/screen/SceneLoadingHold.h"
#include "app/stack/UITemplates.h"
#include "devserver/DevServer.h"
#include "engine/core/Engine.h"
#include "engine/core/ManualClock.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TimeZone.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/Platform.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/task/Task.h"
#include "main/ApplicationEntry.h"
#include "net/NetworkClient.h"
#include "net/NetworkTransport.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"
#include "playerdata/app/SceneTransitionManager.h"
#include "playerdata/testing/GameSetUp.h"
#include "title/login/DataTableRefresh.h"
#include "town/home/HomePresenter.h"

namespace {

using Tarka::Network::ApiName;
using Tarka::Network::NetworkClient;

bool FramesUntil(const std::function<bool()>& predicate, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate()) return true;
        engine::Engine::Instance().Frame();
    }
    return predicate();
}

// Runs frames until the task ends; false when it has not after many frames.
template <class T>
bool Served(const engine::Task<T>& task) {
    return FramesUntil([&] { return task.IsCompleted(); }, 1000000);
}

// A player registered with the stand-in server (its session travelling with every request) and the
// server's master data installed, on a fresh engine and data folder, with the home scene registered.
class HomeGame {
public:
    HomeGame() {
        engine::TimeZone::Set("UTC");
        engine::Engine& engine = engine::Engine::Instance();
        engine.Reset();
        engine::ResetPlatform();
        engine.GetTime().SetClock(std::make_shared<engine::ManualClock>(
            1.0 / 60.0, engine::SystemTime(std::chrono::seconds(1704067200))));  // 2024-01-01 UTC
        if (!engine::PersistentData::SetRoot(_folder.Path()))
            throw std::runtime_error("cannot prepare the persistent folder");
        _game.Start({.server = true,
                     .serverKeepAlive = true,
                     .folders = ApplicationEntry::Folders,
                     .canvas = playerdata_testing::GameOptions::Canvas{.texts = "en"}});
        engine.DontDestroyOnLoad(*engine.Instantiate(Nimbel::UI::UITemplates::Managers));
        engine.Frame();

        auto registration = NetworkClient::CreatePost(ApiName::AccountRegister);
        engine::Task<NetworkClient::RequestResult> sent = registration->Send();
        if (!Served(sent) || sent.Result() != NetworkClient::RequestResult::Success)
            throw std::runtime_error("the account was not registered");
        engine::Task<void> tables = DataTableRefresh::LoadDataTable("");
        if (!Served(tables)) throw std::runtime_error("the master data did not arrive");
        tables.Result();
        UserManager::Instance().User->Initialize();
        HomePresenter::RegisterScene(engine.GetScenes());
    }
    ~HomeGame() {
        _game.Stop();
        Tarka::Network::NetworkTransport::Shutdown();
        engine::Engine::Instance().Reset();
        engine::ResetPlatform();
        engine::PersistentData::Reset();
    }
    HomeGame(const HomeGame&) = delete;
    HomeGame& operator=(const HomeGame&) = delete;

    devserver::DevServer& Server() { return *_game.Server(); }

    static HomePresenter* Presenter() {
        const engine::Scene& scene = engine::Engine::Instance().GetScenes().ActiveScene();
        for (std::size_t i = 0; i < scene.RootCount(); ++i) {
            engine::GameObject& root = scene.GetRoot(i);
            if (root.Name() == HomePresenter::RootName) return root.GetComponent<HomePresenter>();
        }
        return nullptr;
    }

    // Changes to the home scene and runs frames until its presenter has started its load.
    static bool EnterHome() {
        SceneTransitionManager::Instance().TransitionToHome(false);
        return FramesUntil(
            [] {
                const HomePresenter* presenter = Presenter();
                return presenter && presenter->IsStarted() && SceneLoadingHold::AnyHeld();
            },
            100000);
    }
    // Runs frames until the load has let the overlay go.
    static bool FinishLoad() {
        return FramesUntil([] { return !SceneLoadingHold::AnyHeld(); }, 1000000);
    }

private:
    engine::ScratchFolder _folder;
    playerdata_testing::GameSetUp _game;
};

// The requests a load sent, replayed one after the other by one libcurl handle, so that its connection
// is kept alive and reused.
class BareRequests {
public:
    BareRequests(const std::string& baseUrl, const std::vector<devserver::RecordedRequest>& requests)
        : _easy(curl_easy_init()) {
        curl_easy_setopt(_easy, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(_easy, CURLOPT_WRITEFUNCTION, &BareRequests::OnBody);
        curl_easy_setopt(_easy, CURLOPT_WRITEDATA, &_reply);
        for (const devserver::RecordedRequest& request : requests) {
            Call call;
            call.url = baseUrl + request.path + (request.query.empty() ? "" : "?" + request.query);
            call.post = request.method == "POST";
            call.body = request.body;
            for (const auto& [name, value] : request.headers) {
                // The connection's own fields are curl's to write.
                if (Named(name, "host") || Named(name, "content-length") || Named(name, "connection") ||
                    Named(name, "keep-alive"))
                    continue;
                call.headers = curl_slist_append(call.headers, (name + ": " + value).c_str());
            }
            call.headers = curl_slist_append(call.headers, "Expect:");
            _calls.push_back(std::move(call));
        }
    }
    ~BareRequests() {
        for (Call& call : _calls) curl_slist_free_all(call.headers);
        curl_easy_cleanup(_easy);
    }
    BareRequests(const BareRequests&) = delete;
    BareRequests& operator=(const BareRequests&) = delete;

    // False unless the server answered every request with 200.
    bool Run() {
        bool ok = true;
        for (const Call& call : _calls) {
            _reply.clear();
            curl_easy_setopt(_easy, CURLOPT_URL, call.url.c_str());
            curl_easy_setopt(_easy, CURLOPT_HTTPHEADER, call.headers);
            if (call.post) {
                curl_easy_setopt(_easy, CURLOPT_POSTFIELDS, call.body.data());
                curl_easy_setopt(_easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(call.body.size()));
            } else {
                curl_easy_setopt(_easy, CURLOPT_HTTPGET, 1L);
            }
            long status = 0;
            if (curl_easy_perform(_easy) != CURLE_OK) return false;
            curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &status);
            benchmark::DoNotOptimize(_reply.data());
            ok = ok && status == 200;
        }
        return ok;
    }

private:
    struct Call {
        std::string url;
        bool post = false;
        std::string body;
        curl_slist* headers = nullptr;
    };

    static bool Named(const std::string& name, const char* lower) {
        if (name.size() != std::char_traits<char>::length(lower)) return false;
        for (std::size_t i = 0; i < name.size(); ++i)
            if (std::tolower(static_cast<unsigned char>(name[i])) != lower[i]) return false;
        return true;
    }
    static size_t OnBody(char* data, size_t size, size_t count, void* reply) {
        static_cast<std::string*>(reply)->append(data, size * count);
        return size * count;
    }

    CURL* _easy;
    std::vector<Call> _calls;
    std::string _reply;
};

void RatioHomeLoad(benchmark::State& state) {
    HomeGame game;
    devserver::DevServer& server = game.Server();
    // The first load reports the level and makes the first backup; from the second on, a load asks only
    // for the items and the home, as most of a player's loads do.
    for (int warmUp = 0; warmUp < 2; ++warmUp) {
        server.ClearRequests();
        if (!HomeGame::EnterHome() || !HomeGame::FinishLoad()) {
            state.SkipWithError("the home did not load");
            return;
        }
    }
    std::vector<devserver::RecordedRequest> requests = server.Requests();
    std::string sent;
    for (const auto& request : requests) sent += (sent.empty() ? "" : ", ") + request.method + " " + request.path;
    if (sent != "GET /item, GET /home") {
        state.SkipWithError(("the load sent " + sent).c_str());
        return;
    }
    BareRequests bare(server.BaseUrl(), requests);
    bool failed = false;
    bench::RunRatio(
        state, "home load's own work, against its requests through a bare kept-alive client", 1.0,
        [&] { failed = !HomeGame::FinishLoad() || failed; }, [&] { failed = !bare.Run() || failed; },
        {.beforeProject =
             [&] {
                 server.ClearRequests();
                 failed = !HomeGame::EnterHome() || failed;
             },
         .beforeYardstick = [&] { server.ClearRequests(); }});
    if (failed) {
        state.SkipWithError("a load or a request did not succeed");
        return;
    }
    // The load's time holds its requests' own: what is left is the client's.
    const double load = state.counters["project_ns"];
    const double requestsNs = state.counters["yardstick_ns"];
    state.counters["load_ns"] = load;
    state.counters["project_ns"] = load - requestsNs;
    state.counters["ratio"] = requestsNs > 0 ? (load - requestsNs) / requestsNs : 0.0;
}
BENCHMARK(RatioHomeLoad)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
