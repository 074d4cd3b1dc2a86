/*
 * Exercises NetworkClient end to end against a scripted development server, with the popup and
 * title hooks replaced by a recorder. The fixture starts the server first, because its address
 * goes into the settings from which the environment and the transport are loaded. A typical test
 * then scripts a reply for a path, builds a client and pumps frames until the completion has run;
 * the server's record shows what went on the wire and the hooks show what the player would have
 * seen. Request hashes are checked against fixed vectors and a second computation. Some tests
 * await Send from a coroutine as game code does.
 */
#include "net/NetworkClient.h"

#include <gtest/gtest.h>
#include <openssl/sha.h>

#include <chrono>
#include <thread>

#include "devserver/DevServer.h"
#include "engine/codec/CompositeResolver.h"
#include "engine/codec/MapRecordFormatter.h"
#include "engine/codec/TableResolver.h"
#include "engine/platform/AppSettings.h"
#include "engine/platform/Log.h"
#include "engine/testing/EngineFixture.h"
#include "masterdata/MasterData.h"
#include "net/AppEnvironment.h"
#include "net/ApplicationStatus.h"
#include "net/NetworkTransport.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/NetworkSchemaResolver.h"
#include "net/testing/RecordingClientHooks.h"

namespace Tarka::Network {
namespace {

using namespace std::chrono_literals;
using devserver::ScriptedReply;
using RequestResult = NetworkClient::RequestResult;

// Shared by the server's options and the settings the fixture writes; a client configured with
// another key is refused, as AWrongKeyIsRefusedByTheServerAndShowsItsCode relies on.
constexpr const char* kKey = "0123456789abcdef0123456789abcdef";

// A small local record whose shape the tests choose; the message records serve where the server needs them.
struct Probe {
    int32_t user_id = 0;
    // Optional members let a test tell a null or absent field from an empty string or list.
    std::optional<std::string> name;
    std::optional<std::vector<int32_t>> ids;
    bool flag = false;
};

class ProbeFormatter : public engine::codec::MapRecordFormatter<Probe> {
public:
    // The order of these entries is the order of the members in the JSON, which
    // PostCarriesItsHeadersExactlyAndInOrder compares character by character.
    ProbeFormatter()
        : MapRecordFormatter(
              {engine::codec::Field("user_id", &Probe::user_id), engine::codec::Field("name", &Probe::name),
               engine::codec::Field("ids", &Probe::ids), engine::codec::Field("flag", &Probe::flag)}) {}
};

// The hash computed here with OpenSSL's one-shot digest, apart from the client's code.
std::string IndependentHash(const std::string& path, const std::string& body, const std::string& key = kKey) {
    // Holds the text of the coming round: path and body at first, then the previous digest in hex.
    // The key is appended at the top of each of the 12 rounds.
    std::string text = path + body;
    for (int round = 0; round < 12; ++round) {
        text += key;
        unsigned char digest[SHA256_DIGEST_LENGTH];
        SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
        // 64 digits and a terminator. Each write puts two digits and a null at offset 2 * i, and
        // the next one overwrites that null; the last stays at index 64.
        char hex[2 * SHA256_DIGEST_LENGTH + 1];
        for (int i = 0; i < SHA256_DIGEST_LENGTH; ++i) std::snprintf(hex + 2 * i, 3, "%02x", digest[i]);
        text = hex;
    }
    return text;
}

// `extra`: more members for the settings object, each followed by a comma.
std::string SettingsFor(const std::string& apiDomain, bool allowPlainHttp, const std::string& key = kKey,
                        const std::string& extra = "") {
    // The extra members go in first, right after the opening brace, which is why each must bring
    // its own trailing comma.
    return "{" + extra + R"("api_domain": ")" + apiDomain + R"(", "api_allow_plain_http": )" +
           (allowPlainHttp ? "true" : "false") + R"(, "request_hash_key": ")" + key +
           R"(", "notice_domain": "https://notice.example.test",
           "asset_domain": "https://cdn.example.test/asset/", "terms_of_use_url": "https://p.example.test/terms",
           "privacy_policy_url_ja": "https://p.example.test/ja", "privacy_policy_url_other": "https://p.example.test/en"})";
}

// Gives each test a fresh server, settings that point at it, cleared session state and resolvers
// for both the message records and Probe. The process-wide parts are put back in TearDown, so one
// test's state does not reach the next.
class NetworkClientTest : public engine::testing::EngineFixture {
protected:
    // Copied when the completion runs, so later popups or a closed one do not change what the test
    // compares.
    struct Ended {
        bool done = false;
        RequestResult result = RequestResult::Success;
        std::exception_ptr error;
        // What the popups looked like when the call ended.
        std::size_t popupsAtEnd = 0;
        int titleTransitionsAtEnd = 0;
    };

    void SetUp() override {
        EngineFixture::SetUp();
        ApplicationStatus::Reset();
        // The server has to be running before Configure, which needs its address.
        server =
            std::make_unique<devserver::DevServer>(devserver::DevServer::Options{.requestHashKey = kKey});
        ASSERT_TRUE(server->Start());
        Configure(server->BaseUrl(), true);

        // Probe is registered in this table, which is combined with the messages' resolver to make
        // both kinds of record readable and writable.
        auto records = std::make_shared<engine::codec::TableResolver>();
        records->Add<Probe, ProbeFormatter>();
        engine::codec::SerializerOptions::SetDefault(std::make_shared<engine::codec::SerializerOptions>(
            std::make_shared<engine::codec::CompositeResolver>(
                std::vector<std::shared_ptr<const engine::codec::Resolver>>{
                    records, MessagePack::Resolvers::NetworkSchemaResolver::Instance()})));
    }

    void TearDown() override {
        // The transport goes first, so that no client call is still running against the server
        // when it stops.
        NetworkTransport::Shutdown();
        server->Stop();
        engine::codec::SerializerOptions::ResetDefault();
        engine::AppSettings::Reset();
        ApplicationStatus::Reset();
        Setting::MasterData::ResetInstance();
        EngineFixture::TearDown();
    }

    static void Configure(const std::string& apiDomain, bool allowPlainHttp, const std::string& key = kKey,
                          const std::string& extra = "") {
        // Loads the text and then both readers of it, so a test may call this again to change
        // address, key or limits. A failed assertion leaves Configure only; the test itself goes
        // on.
        ASSERT_TRUE(engine::AppSettings::LoadFromText(SettingsFor(apiDomain, allowPlainHttp, key, extra)));
        AppEnvironment::LoadFromSettings();
        NetworkTransport::LoadFromSettings();
    }

    // Starts the call and runs frames (with a little real time between them) until it has ended.
    Ended Send(NetworkClient& client, engine::CancellationToken token = {},
               const std::function<void()>& afterFirstFrame = {}) {
        Ended ended;
        client.Start(token, [&](RequestResult result, std::exception_ptr error) {
            ended = {true, result, error, hooks.popups.size(), hooks.titleTransitions};
        });
        bool first = true;
        // The first check runs neither the hook nor the sleep. From the second on, the hook runs
        // at every check until the call has ended, so what it does must bear repeating, as Cancel
        // and Dispose do.
        const bool finished = RunUntil(
            [&] {
                if (!first && afterFirstFrame) {
                    afterFirstFrame();
                }
                if (!first) std::this_thread::sleep_for(1ms);
                first = false;
                return ended.done;
            },
            20000);
        EXPECT_TRUE(finished) << "the call did not end";
        return ended;
    }

    // Reports a missing request as a failure but still returns a value, since a fatal assertion
    // cannot be used in a function that returns one.
    devserver::RecordedRequest LastRequest() {
        auto requests = server->Requests();
        EXPECT_FALSE(requests.empty());
        return requests.empty() ? devserver::RecordedRequest{} : requests.back();
    }

    testing::RecordingClientHooks hooks;
    std::unique_ptr<devserver::DevServer> server;
};

TEST(RequestHashTest, MatchesVectorsComputedElsewhere) {
    // From a separate implementation: 12 rounds of sha256(text + key) as lowercase hex.
    EXPECT_EQ(NetworkClient::CalcRequestHash("/login", R"({"user_id":1})", kKey),
              "41594c2e9f7b46c4ac0916764fcae3f7f1d443dc7ee957d01dad3ddc0f96bf83");
    // An empty body, as a GET has: the first round hashes the path and the key alone.
    EXPECT_EQ(NetworkClient::CalcRequestHash("/home", "", kKey),
              "4d958f7f77b3300b78dc5f7be6451cc67a704b62add4eae28aa04c5dabaf3c8c");
    EXPECT_EQ(NetworkClient::CalcRequestHash("/trunk/my/get", "{}", kKey),
              "00dcf6ea3c7c085a919daaca09cdd7b9170a97e9491f247722d6fbca6466a470");
    EXPECT_EQ(NetworkClient::CalcRequestHash("/gacha/draw", R"({"count":6})", kKey),
              IndependentHash("/gacha/draw", R"({"count":6})"));
    // Texts and keys that straddle the digest's 64-byte blocks, which the rounds hash in pieces.
    const std::string longBody = R"({"items":[)" + std::string(300, '7') + "]}";
    // With the usual key the first round takes 9 + 312 + 32 = 353 bytes, more than five blocks;
    // the 100-character key makes the later rounds 64 + 100 = 164 bytes.
    const std::string longKey(100, 'k');
    EXPECT_EQ(NetworkClient::CalcRequestHash("/item/use", longBody, kKey),
              IndependentHash("/item/use", longBody));
    EXPECT_EQ(NetworkClient::CalcRequestHash("/item/use", longBody, longKey),
              IndependentHash("/item/use", longBody, longKey));
    // Without a key the later rounds hash only the 64 hex characters of the round before.
    EXPECT_EQ(NetworkClient::CalcRequestHash("/home", "", ""), IndependentHash("/home", "", ""));
}

TEST_F(NetworkClientTest, PostCarriesItsHeadersExactlyAndInOrder) {
    // The stamps are read when the client is built, so they must be set before CreatePost.
    Setting::MasterData::Instance().SetUpdatedAt(1700000000);
    hooks.assetBundleUpdatedAt = 77;
    hooks.userExists = true;
    server->Script("/profile/update", ScriptedReply::Ok());
    auto client = NetworkClient::CreatePost(ApiName::ProfileUpdate,
                                            std::make_shared<Probe>(Probe{5, "ann", {{1, 2}}, true}));
    EXPECT_EQ(Send(*client).result, RequestResult::Success);

    const auto request = LastRequest();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.body, R"({"user_id":5,"name":"ann","ids":[1,2],"flag":true})");
    // Host and Content-Length are not set by the client; they are added below it. An extra or
    // reordered header fails this test.
    EXPECT_EQ(request.HeaderNames(),
              (std::vector<std::string>{"Host", "Content-Type", "X-QUENDALIX", "X-Datatable-Updated-At",
                                        "X-Asset-Updated-At", "Content-Length"}));
    EXPECT_EQ(*request.Header("Content-Type"), "application/json; charset=utf-8");
    // Hashed over the body as received, which shows that the bytes hashed are the bytes sent.
    EXPECT_EQ(*request.Header("X-QUENDALIX"), IndependentHash("/profile/update", request.body));
    EXPECT_EQ(*request.Header("X-Datatable-Updated-At"), "1700000000");
    EXPECT_EQ(*request.Header("X-Asset-Updated-At"), "77");
}

TEST_F(NetworkClientTest, GetHashesThePathAloneAndKeepsTheQueryOutside) {
    hooks.assetBundleUpdatedAt = 77;  // no user save: the asset stamp goes out as 0
    server->Script("/search", ScriptedReply::Ok());
    GetParameter parameters;
    parameters.AddInt("user_id", 1234);
    auto client = NetworkClient::CreateGet(ApiName::UserSearch, &parameters);
    EXPECT_EQ(Send(*client).result, RequestResult::Success);

    const auto request = LastRequest();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.path, "/search");
    // The leading question mark is the separator in the URL and no part of the recorded query.
    EXPECT_EQ(request.query, "user_id=1234");
    EXPECT_EQ(request.body, "");
    // No Content-Type and no Content-Length, since a GET has no body here.
    EXPECT_EQ(
        request.HeaderNames(),
        (std::vector<std::string>{"Host", "X-QUENDALIX", "X-Datatable-Updated-At", "X-Asset-Updated-At"}));
    EXPECT_EQ(*request.Header("X-QUENDALIX"), IndependentHash("/search", ""));
    EXPECT_EQ(*request.Header("X-Datatable-Updated-At"), "0");
    EXPECT_EQ(*request.Header("X-Asset-Updated-At"), "0");
}

TEST_F(NetworkClientTest, TheMasterDataStampGoesOut) {
    Setting::MasterData::Instance().SetUpdatedAt(1699999999);
    auto client = NetworkClient::CreateGet(ApiName::AccountHello);
    // The stamp is already text in the built request, so dropping the master data afterwards
    // leaves it as it was.
    Setting::MasterData::ResetInstance();
    EXPECT_EQ(*client->Request()->headers.Find("X-Datatable-Updated-At"), "1699999999");
}

TEST_F(NetworkClientTest, PostWithoutARecordSendsAndHashesAnEmptyObject) {
    // The overload without a record and the template given a null pointer must behave alike.
    for (auto& client : {NetworkClient::CreatePost(ApiName::TrunkGetMyTrunk),
                         NetworkClient::CreatePost(ApiName::TrunkGetMyTrunk, std::shared_ptr<Probe>())}) {
        server->Script("/trunk/my/get", ScriptedReply::Ok());
        EXPECT_EQ(Send(*client).result, RequestResult::Success);
        const auto request = LastRequest();
        EXPECT_EQ(request.body, "{}");
        // The hash covers the two characters `{}` and not an empty text.
        EXPECT_EQ(*request.Header("X-QUENDALIX"), IndependentHash("/trunk/my/get", "{}"));
    }
}

TEST_F(NetworkClientTest, EmptyOrNullParametersGiveNoQuestionMark) {
    GetParameter empty;
    // The casts give both elements one type, from which the loop's list is deduced. A null pointer
    // skips the query, and an empty set yields an empty string rather than a lone question mark.
    for (const GetParameter* parameters :
         {static_cast<const GetParameter*>(nullptr), static_cast<const GetParameter*>(&empty)}) {
        auto client = NetworkClient::CreateGet(ApiName::AccountHello, parameters);
        EXPECT_EQ(client->Request()->url, server->BaseUrl() + "/hello");
    }
}

TEST_F(NetworkClientTest, TheSessionCookieTravelsInTheTransportsJarNotInTheClientsHeaders) {
    // Three calls on one transport: registering brings the session cookie, logging in uses the
    // account just made, and whoami shows that the server recognises the session.
    auto registerRequest = std::make_shared<Request::AccountRegister>();
    registerRequest->device = ApplicationStatus::ApiDeviceInfo();
    auto reg = NetworkClient::CreatePost(ApiName::AccountRegister, registerRequest);
    ASSERT_EQ(Send(*reg).result, RequestResult::Success);
    auto account = reg->DeserializeResponse<Response::AccountRegister>();
    ASSERT_TRUE(account);
    ASSERT_TRUE(account->asset);
    EXPECT_EQ(
        LastRequest().body,
        R"({"device":{"model":"headless","os_version":"Linux","application_version":"0.0.0","token":"",)"
        R"("language":"English"}})");
    // Nothing has set a cookie yet on the first call; a missing header comes back as a null
    // pointer.
    EXPECT_EQ(LastRequest().Header("Cookie"), nullptr);
    ASSERT_TRUE(ApplicationStatus::SessionKey().has_value());
    EXPECT_EQ(ApplicationStatus::SessionKey()->rfind("rack.session=", 0), 0u);

    auto loginRequest = std::make_shared<Request::AccountLogin>();
    loginRequest->user_id = account->user_id;
    loginRequest->password = account->password;
    loginRequest->device = ApplicationStatus::ApiDeviceInfo();
    auto login = NetworkClient::CreatePost(ApiName::AccountLogin, loginRequest);
    ASSERT_EQ(Send(*login).result, RequestResult::Success);
    EXPECT_EQ(LastRequest().body.rfind(R"({"user_id":)" + std::to_string(account->user_id) +
                                           R"(,"password":")" + *account->password + R"(","device":{)",
                                       0),
              0u);
    auto loggedIn = login->DeserializeResponse<Response::AccountLogin>();
    ASSERT_TRUE(loggedIn && loggedIn->virtual_currency);

    auto whoami = NetworkClient::CreateGet(ApiName::AccountWhoami);
    // The client's own headers are free of the cookie even though the session exists; the recorded
    // request further down has it, placed after Host by the transport.
    EXPECT_FALSE(whoami->Request()->headers.Contains("Cookie"));
    ASSERT_EQ(Send(*whoami).result, RequestResult::Success);
    auto seen = whoami->DeserializeResponse<Response::AccountWhoami>();
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->user_id, account->user_id);
    const auto request = LastRequest();
    ASSERT_NE(request.Header("Cookie"), nullptr);
    EXPECT_NE(request.Header("Cookie")->find(*ApplicationStatus::SessionKey()), std::string::npos);
    EXPECT_EQ(request.HeaderNames(),
              (std::vector<std::string>{"Host", "Cookie", "X-QUENDALIX", "X-Datatable-Updated-At",
                                        "X-Asset-Updated-At"}));
}

TEST_F(NetworkClientTest, AWrongKeyIsRefusedByTheServerAndShowsItsCode) {
    // Only the client side changes key; the server still checks against the first one.
    Configure(server->BaseUrl(), true, "ffffffffffffffffffffffffffffffff");
    auto client = NetworkClient::CreateGet(ApiName::AccountHello);
    const Ended ended = Send(*client);
    EXPECT_EQ(ended.result, RequestResult::ServerError);
    EXPECT_EQ(client->ErrorCode(), ApiErrorCode::RequestHeaderHashValidationFailed);
    ASSERT_EQ(hooks.popups.size(), 1u);
    // The bracketed part is what the recording hooks return for a text key, so the tests need no
    // translated strings.
    EXPECT_EQ(hooks.popups[0].body, "[ui_asset_error_title]:code: 1001");
}

// One failure and what must follow from it. `result` has no default, so a row has to spell out the
// two silencing flags before it, while the members after it may be left off.
struct OutcomeCase {
    const char* name;
    ApiName api;
    ScriptedReply reply;
    bool preventError = false;
    bool preventMaintenance = false;
    RequestResult result;
    // The number and not the enumeration, so that a code without an enumerator can be expected
    // too.
    int32_t code = 0;
    // Empty: no popup.
    std::string popup;
    MessagePopupType type = MessagePopupType::Small;
    int sceneLoadingCleared = 0;
};

// Runs each row on a fresh client but against the one server and one recorder. The rows cover the
// order of the decisions: 503 before the error record, an unreadable record as code 0, the ignore
// list over the caller's flag, and a lost connection over both flags.
TEST_F(NetworkClientTest, FailuresAreClassifiedAndShowTheirPopups) {
    const std::string connection = "[ui_api_error_connection]";
    const OutcomeCase cases[] = {
        {"503 with an error record", ApiName::AccountHello, ScriptedReply::Error(503, 2101), false, false,
         RequestResult::Maintenance, 0, "[ui_api_maintenance]", MessagePopupType::Normal, 1},
        {"503 silenced", ApiName::AccountHello, ScriptedReply::Maintenance(), false, true,
         RequestResult::Maintenance, 0, "", MessagePopupType::Small, 0},
        {"error record", ApiName::ShopBuy, ScriptedReply::Error(400, 2151), false, false,
         RequestResult::ServerError, 2151, "[ui_asset_error_title]:code: 2151"},
        {"only a code", ApiName::ShopBuy, ScriptedReply::ErrorCodeOnly(500, 2161), false, false,
         RequestResult::ServerError, 2161, "[ui_asset_error_title]:code: 2161"},
        {"a code the client does not know", ApiName::ShopBuy, ScriptedReply::ErrorCodeOnly(500, 9999), false,
         false, RequestResult::ServerError, 9999, "[ui_asset_error_title]:code: 9999"},
        {"empty body", ApiName::ShopBuy, ScriptedReply::EmptyError(500), false, false,
         RequestResult::ServerError, 0, connection},
        {"a gateway's HTML page", ApiName::ShopBuy, ScriptedReply::HtmlError(502), false, false,
         RequestResult::ServerError, 0, connection},
        {"JSON that is no error record", ApiName::ShopBuy,
         ScriptedReply{.status = 500, .body = R"({"code":"x"})"}, false, false, RequestResult::ServerError, 0,
         connection},
        {"a redirect is not followed", ApiName::ShopBuy,
         ScriptedReply{.status = 302, .body = "", .headers = {{"Location", "/elsewhere"}}}, false, false,
         RequestResult::ServerError, 0, connection},
        {"caller silences the error", ApiName::ShopBuy, ScriptedReply::Error(400, 2151), true, false,
         RequestResult::ServerError, 2151, ""},
        {"silenced HTML page", ApiName::ShopBuy, ScriptedReply::HtmlError(502), true, false,
         RequestResult::ServerError, 0, ""},
        {"daily challenge already received", ApiName::ChallengeReceiveDaily, ScriptedReply::Error(400, 2142),
         false, false, RequestResult::ServerError, 2142, ""},
        {"total challenge already received", ApiName::ChallengeReceiveTotal, ScriptedReply::Error(400, 2142),
         false, false, RequestResult::ServerError, 2142, ""},
        {"weekly challenge already received", ApiName::ChallengeReceiveWeekly,
         ScriptedReply::Error(400, 2142), false, false, RequestResult::ServerError, 2142, ""},
        {"production not ready", ApiName::ItemDecoProduce, ScriptedReply::Error(400, 2202), false, false,
         RequestResult::ServerError, 2202, ""},
        {"censored name", ApiName::ProfileUpdate, ScriptedReply::Error(400, 2061), false, false,
         RequestResult::ServerError, 2061, ""},
        {"spot completion with an unknown drop group", ApiName::SpotComplete, ScriptedReply::Error(400, 2191),
         false, false, RequestResult::ServerError, 2191, ""},
        {"spot completion with an unknown treasure group", ApiName::SpotComplete,
         ScriptedReply::Error(400, 2192), false, false, RequestResult::ServerError, 2192, ""},
        {"spot completion beyond its groups' reward", ApiName::SpotComplete, ScriptedReply::Error(400, 2193),
         false, false, RequestResult::ServerError, 2193, ""},
        {"spot completion already granted", ApiName::SpotComplete, ScriptedReply::Error(400, 2194), false,
         false, RequestResult::ServerError, 2194, ""},
        {"spot completion refused otherwise", ApiName::SpotComplete, ScriptedReply::Error(400, 2161), false,
         false, RequestResult::ServerError, 2161, "[ui_asset_error_title]:code: 2161"},
        {"the ignore list overrides the caller", ApiName::ProfileUpdate, ScriptedReply::Error(400, 2062),
         true, false, RequestResult::ServerError, 2062, "[ui_asset_error_title]:code: 2062"},
        {"listed code on another endpoint", ApiName::ProfileUpdate, ScriptedReply::Error(400, 2142), false,
         false, RequestResult::ServerError, 2142, "[ui_asset_error_title]:code: 2142"},
        {"listed code on an endpoint without a list", ApiName::ShopBuy, ScriptedReply::Error(400, 2061),
         false, false, RequestResult::ServerError, 2061, "[ui_asset_error_title]:code: 2061"},
        {"dropped connection shows the connection popup whatever the caller set", ApiName::ShopBuy,
         ScriptedReply::Dropped(), true, true, RequestResult::NetworkError, 0, connection},
        {"a reply stating two lengths", ApiName::AccountHello,
         ScriptedReply::Raw(
             "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nContent-Length: 12\r\n\r\n{}{\"x\":1}   "),
         false, false, RequestResult::NetworkError, 0, connection},
        {"a reply length beyond 64 bits", ApiName::AccountHello,
         ScriptedReply::Raw("HTTP/1.1 200 OK\r\nContent-Length: 184467440737095516160\r\n\r\n{}"), false,
         false, RequestResult::NetworkError, 0, connection},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The recorder outlives the rows, so a popup from the row before would otherwise be
        // counted in this one.
        hooks.popups.clear();
        hooks.sceneLoadingCleared = 0;
        hooks.titleTransitions = 0;
        server->Script(ApiInfo::Of(c.api).path, c.reply);
        auto client = NetworkClient::CreatePost(c.api);
        if (ApiInfo::Of(c.api).method == ApiMethod::Get) client = NetworkClient::CreateGet(c.api);
        client->SetPreventErrorDialog(c.preventError);
        client->SetPreventMaintenanceDialog(c.preventMaintenance);

        const Ended ended = Send(*client);
        EXPECT_EQ(ended.result, c.result);
        // A failure is a plain result; only a cancelled call carries an exception.
        EXPECT_EQ(ended.error, nullptr);
        EXPECT_EQ(client->Result(), c.result);
        EXPECT_EQ(static_cast<int32_t>(client->ErrorCode()), c.code);
        EXPECT_EQ(hooks.sceneLoadingCleared, c.sceneLoadingCleared);
        // A silenced failure still has its result and code, checked above; only the popup must be
        // absent.
        if (c.popup.empty()) {
            EXPECT_TRUE(hooks.popups.empty());
            continue;
        }
        ASSERT_EQ(hooks.popups.size(), 1u);
        EXPECT_EQ(hooks.popups[0].title, "");
        EXPECT_EQ(hooks.popups[0].body, c.popup);
        EXPECT_EQ(hooks.popups[0].type, c.type);
        // The call ended with the popup open; its OK asks for the title.
        EXPECT_EQ(ended.popupsAtEnd, 1u);
        EXPECT_EQ(ended.titleTransitionsAtEnd, 0);
        // Closing stands for the player's OK and runs the popup's callback, which asks for the
        // title once.
        hooks.ClosePopup();
        EXPECT_EQ(hooks.titleTransitions, 1);
    }
}

TEST_F(NetworkClientTest, MaintenanceClearsTheSceneLoadingFlagBeforeItsPopup) {
    server->Script("/home", ScriptedReply::Maintenance());
    auto client = NetworkClient::CreateGet(ApiName::HomeGet);
    Send(*client);
    EXPECT_EQ(hooks.events, (std::vector<std::string>{"clearSceneLoading", "popup"}));
}

TEST_F(NetworkClientTest, ARefusedConnectionIsANetworkError) {
    // Started and stopped only to get an address at which nothing listens any more.
    auto closed =
        std::make_unique<devserver::DevServer>(devserver::DevServer::Options{.requestHashKey = kKey});
    ASSERT_TRUE(closed->Start());
    const std::string url = closed->BaseUrl();
    closed->Stop();
    Configure(url, true);

    auto client = NetworkClient::CreateGet(ApiName::AccountHello);
    // Has no effect on a NetworkError, whose popup is shown regardless of this flag.
    client->SetPreventErrorDialog(true);
    EXPECT_EQ(Send(*client).result, RequestResult::NetworkError);
    ASSERT_EQ(hooks.popups.size(), 1u);
    EXPECT_EQ(hooks.popups[0].body, "[ui_api_error_connection]");
}

TEST_F(NetworkClientTest, AReplySlowerThanTheTimeOutIsANetworkError) {
    // The reply would come after 3 seconds, inside the default limit of 10 but beyond the 1 second
    // set below, so it is the time-out that ends the call.
    server->Script("/hello", ScriptedReply::Ok().WithDelay(3000ms));
    auto client = NetworkClient::CreateGet(ApiName::AccountHello);
    client->SetTimeout(1);
    EXPECT_EQ(Send(*client).result, RequestResult::NetworkError);
    ASSERT_EQ(hooks.popups.size(), 1u);
    EXPECT_EQ(hooks.popups[0].body, "[ui_api_error_connection]");
}

TEST_F(NetworkClientTest, ARequestWhoseReusedConnectionDiesUnansweredIsNeverSentAgain) {
    // The fixture's server is replaced by one that keeps connections open, which may have another
    // address, so the settings are loaded again.
    server->Stop();
    server = std::make_unique<devserver::DevServer>(
        devserver::DevServer::Options{.requestHashKey = kKey, .keepAlive = true});
    ASSERT_TRUE(server->Start());
    Configure(server->BaseUrl(), true);
    // A one-time code, a list read, a purchase: each may have taken effect on the server.
    for (ApiName api : {ApiName::MigrationGet, ApiName::UserRecommended, ApiName::ShopBuy}) {
        const std::string& path = ApiInfo::Of(api).path;
        SCOPED_TRACE(path);
        hooks.popups.clear();
        // Leaves a connection open for the next call to reuse.
        ASSERT_EQ(Send(*NetworkClient::CreateGet(ApiName::AccountHello)).result, RequestResult::Success);
        // The next request arrives on the open connection, which the server then drops without an
        // answer. An HTTP client may retry such a request on a new connection; here that could run
        // a purchase twice.
        server->Script(path, ScriptedReply::Dropped());
        auto client = ApiInfo::Of(api).method == ApiMethod::Get ? NetworkClient::CreateGet(api)
                                                                : NetworkClient::CreatePost(api);
        EXPECT_EQ(Send(*client).result, RequestResult::NetworkError);
        ASSERT_EQ(hooks.popups.size(), 1u);
        EXPECT_EQ(hooks.popups[0].body, "[ui_api_error_connection]");
        const auto requests = server->RequestsTo(path);
        // One request means no retry, and the reuse flag shows that the case under test really
        // took place.
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_TRUE(requests[0].reusedConnection);
    }
}

TEST_F(NetworkClientTest, AReplyBodyOverTheSettingsCapIsANetworkError) {
    Configure(server->BaseUrl(), true, kKey, R"("http_max_body_bytes": 1000,)");
    // 21 characters before the letters and 2 after them: 923 bytes pass the cap of 1000, while the
    // second body has 1023.
    const std::string fits = R"({"user_id":1,"name":")" + std::string(900, 'a') + R"("})";
    const std::string over = R"({"user_id":1,"name":")" + std::string(1000, 'a') + R"("})";
    server->Script("/hello", ScriptedReply::Ok(fits));
    auto small = NetworkClient::CreateGet(ApiName::AccountHello);
    EXPECT_EQ(Send(*small).result, RequestResult::Success);
    EXPECT_EQ(small->DeserializeResponse<Probe>()->user_id, 1);

    server->Script("/hello", ScriptedReply::Ok(over));
    auto large = NetworkClient::CreateGet(ApiName::AccountHello);
    large->SetPreventErrorDialog(true);
    EXPECT_EQ(Send(*large).result, RequestResult::NetworkError);
    // Nothing of the oversized reply is offered to the caller: the body is empty, hence null.
    EXPECT_EQ(large->DeserializeResponse<Probe>(), nullptr);
    ASSERT_EQ(hooks.popups.size(), 1u);
    EXPECT_EQ(hooks.popups[0].body, "[ui_api_error_connection]");

    // Loads in two steps instead of through Configure, so that the throw can be pinned to the
    // transport's reader.
    ASSERT_TRUE(engine::AppSettings::LoadFromText(
        SettingsFor(server->BaseUrl(), true, kKey, R"("http_max_body_bytes": -1,)")));
    EXPECT_THROW(NetworkTransport::LoadFromSettings(), engine::AppSettingsError);
}

TEST_F(NetworkClientTest, OnlyTheFinalReplysOwnFieldsSetTheSessionAndTheFlags) {
    // A field line that starts like a status line leaves the fields before it in place.
    server->Script("/hello", ScriptedReply::Raw("HTTP/1.1 200 OK\r\nSet-Cookie: rack.session=abc; path=/\r\n"
                                                "X-Application-Update-Required: true\r\nHTTP/1.1: x\r\n"
                                                "Content-Length: 2\r\n\r\n{}"));
    EXPECT_EQ(Send(*NetworkClient::CreateGet(ApiName::AccountHello)).result, RequestResult::Success);
    // The cookie came before the odd line, so keeping it shows that the line did not start a new
    // head.
    EXPECT_EQ(ApplicationStatus::SessionKey(), "rack.session=abc");
    EXPECT_TRUE(ApplicationStatus::ShouldUpdateApplication());

    // A chunked trailer is not part of the reply's head.
    server->Script("/hello", ScriptedReply::Raw("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                                                "2\r\n{}\r\n0\r\nSet-Cookie: rack.session=evil; path=/\r\n"
                                                "X-Application-Update-Required: true\r\n\r\n"));
    EXPECT_EQ(Send(*NetworkClient::CreateGet(ApiName::AccountHello)).result, RequestResult::Success);
    // The session is the first reply's, and the flag is cleared because this reply's head does not
    // carry it; neither value from the trailer was taken.
    EXPECT_EQ(ApplicationStatus::SessionKey(), "rack.session=abc");
    EXPECT_FALSE(ApplicationStatus::ShouldUpdateApplication());
}

TEST_F(NetworkClientTest, PlainHttpIsRefusedUnlessTheSettingAllowsIt) {
    // The server is up and would answer, so the failure comes from the setting alone; the empty
    // request record shows that nothing reached it.
    Configure(server->BaseUrl(), false);
    auto client = NetworkClient::CreateGet(ApiName::AccountHello);
    EXPECT_EQ(Send(*client).result, RequestResult::NetworkError);
    EXPECT_TRUE(server->Requests().empty());
}

TEST_F(NetworkClientTest, CancellationEndsAsCancelWithoutPopupAndReachesTheCaller) {
    server->Script("/hello", ScriptedReply::Ok().WithDelay(2000ms));
    engine::CancellationSource source;
    auto client = NetworkClient::CreateGet(ApiName::AccountHello);
    // The source is cancelled after the call has begun, well before the 2-second reply.
    const Ended ended = Send(*client, source.Token(), [&] { source.Cancel(); });
    EXPECT_EQ(ended.result, RequestResult::Cancel);
    ASSERT_NE(ended.error, nullptr);
    EXPECT_THROW(std::rethrow_exception(ended.error), engine::OperationCanceledException);
    EXPECT_TRUE(hooks.popups.empty());
    EXPECT_EQ(client->ErrorCode(), ApiErrorCode{});
}

TEST_F(NetworkClientTest, DisposingACallInFlightEndsItAsCancel) {
    server->Script("/hello", ScriptedReply::Ok().WithDelay(2000ms));
    auto client = NetworkClient::CreateGet(ApiName::AccountHello);
    // The hook may run several times before the completion comes; from the second time on Dispose
    // returns at once.
    const Ended ended = Send(*client, {}, [&] { client->Dispose(); });
    EXPECT_EQ(ended.result, RequestResult::Cancel);
    EXPECT_TRUE(hooks.popups.empty());
    EXPECT_EQ(client->Request(), nullptr);
    EXPECT_EQ(client->DeserializeResponse<Probe>(), nullptr);
}

TEST_F(NetworkClientTest, AClientIsSentOnce) {
    auto client = NetworkClient::CreateGet(ApiName::AccountHello);
    Send(*client);
    // The empty completion is not reached, since the check for a second send throws first.
    EXPECT_THROW(client->Start({}, {}), std::logic_error);
    client->Dispose();
    client->Dispose();
    auto disposed = NetworkClient::CreateGet(ApiName::AccountHello);
    disposed->Dispose();
    // This one was not started, so it is the missing request that refuses it.
    EXPECT_THROW(disposed->Start({}, {}), std::logic_error);
}

TEST_F(NetworkClientTest, OnlySuccessfulRepliesTouchTheUpdateFlagsAndTheSession) {
    server->Script("/hello", ScriptedReply::Ok()
                                 .WithHeader("X-Application-Update-Required", "true")
                                 .WithHeader("X-Datatable-Update-Required", "false")
                                 .WithHeader("X-Asset-Update-Required", "true")
                                 .WithHeader("Set-Cookie", "other=1; rack.session=abc; path=/"));
    Send(*NetworkClient::CreateGet(ApiName::AccountHello));
    EXPECT_TRUE(ApplicationStatus::ShouldUpdateApplication());
    EXPECT_FALSE(ApplicationStatus::ShouldUpdateDatatable());
    EXPECT_TRUE(ApplicationStatus::ShouldUpdateAsset());
    // The cookie field is cut at semicolons and the piece keeps its leading space: `other=1`, `
    // rack.session=abc`, ` path=/`.
    EXPECT_EQ(ApplicationStatus::SessionKey(), " rack.session=abc");

    // A failure changes nothing, even with headers of its own.
    server->Script("/hello", ScriptedReply::Error(500, 2101).WithHeader("Set-Cookie", "rack.session=zzz"));
    // Status 500 takes the failure path, which does not pass its headers to ApplicationStatus.
    Send(*NetworkClient::CreateGet(ApiName::AccountHello));
    EXPECT_TRUE(ApplicationStatus::ShouldUpdateApplication());
    EXPECT_TRUE(ApplicationStatus::ShouldUpdateAsset());
    EXPECT_EQ(ApplicationStatus::SessionKey(), " rack.session=abc");

    // A success without the headers clears the flags and keeps the session.
    server->Script("/hello", ScriptedReply::Ok());
    Send(*NetworkClient::CreateGet(ApiName::AccountHello));
    EXPECT_FALSE(ApplicationStatus::ShouldUpdateApplication());
    EXPECT_FALSE(ApplicationStatus::ShouldUpdateAsset());
    EXPECT_EQ(ApplicationStatus::SessionKey(), " rack.session=abc");

    server->Script("/hello", ScriptedReply::Ok().WithHeader("Set-Cookie", "rack.session=first; path=/"));
    Send(*NetworkClient::CreateGet(ApiName::AccountHello));
    // A new session replaces the old one; here the piece is first in the field and so has no space
    // before it.
    EXPECT_EQ(ApplicationStatus::SessionKey(), "rack.session=first");
}

TEST_F(NetworkClientTest, DeserializeResponseMapsTheReplyBody) {
    server->Script("/hello",
                   ScriptedReply::Ok(R"({"user_id":7,"extra":{"deep":[1,{"x":null}]},"name":null})"));
    auto client = NetworkClient::CreateGet(ApiName::AccountHello);
    EXPECT_EQ(client->DeserializeResponse<Probe>(), nullptr);  // nothing received yet
    Send(*client);
    auto probe = client->DeserializeResponse<Probe>();
    ASSERT_TRUE(probe);
    // The unknown nested `extra` is skipped. `name` is null and `ids` is absent, and both end as
    // an empty optional.
    EXPECT_EQ(probe->user_id, 7);
    EXPECT_FALSE(probe->name.has_value());
    EXPECT_FALSE(probe->ids.has_value());
    client->Dispose();
    EXPECT_EQ(client->DeserializeResponse<Probe>(), nullptr);

    server->Script("/hello", ScriptedReply{.status = 200, .body = ""});
    auto empty = NetworkClient::CreateGet(ApiName::AccountHello);
    EXPECT_EQ(Send(*empty).result, RequestResult::Success);
    // A success with no body gives null, not an exception, so callers that expect content must
    // check the pointer.
    EXPECT_EQ(empty->DeserializeResponse<Probe>(), nullptr);

    server->Script("/hello",
                   ScriptedReply{.status = 200, .body = "<html>oops</html>", .contentType = "text/html"});
    auto html = NetworkClient::CreateGet(ApiName::AccountHello);
    // The call itself succeeds, as the status decides that; the body is judged only when it is
    // read.
    EXPECT_EQ(Send(*html).result, RequestResult::Success);
    EXPECT_THROW(html->DeserializeResponse<Probe>(), engine::codec::CodecError);

    server->Script("/hello", ScriptedReply::Ok(R"({"user_id":5.0})"));
    auto fractional = NetworkClient::CreateGet(ApiName::AccountHello);
    Send(*fractional);
    // A number written with a fraction is not accepted for an integer member, even when the
    // fraction is zero.
    EXPECT_THROW(fractional->DeserializeResponse<Probe>(), engine::codec::CodecError);
}

TEST_F(NetworkClientTest, NeitherCredentialsNorTheKeyNorTheCookieReachTheLog) {
    engine::LogCapture log;
    auto reg =
        NetworkClient::CreatePost(ApiName::AccountRegister, std::make_shared<Request::AccountRegister>());
    Send(*reg);
    auto account = reg->DeserializeResponse<Response::AccountRegister>();
    ASSERT_TRUE(account && account->password);
    auto login = std::make_shared<Request::AccountLogin>();
    login->user_id = account->user_id;
    login->password = account->password;
    // A failing login makes Finish write its warning, so the search below has a line about the
    // sensitive call to look at.
    server->Script("/login", ScriptedReply::Error(400, 2101));
    Send(*NetworkClient::CreatePost(ApiName::AccountLogin, login));

    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "/login"));
    for (const auto& line : log.Lines()) {
        EXPECT_EQ(line.message.find(*account->password), std::string::npos) << line.message;
        EXPECT_EQ(line.message.find(kKey), std::string::npos) << line.message;
        EXPECT_EQ(line.message.find("rack.session"), std::string::npos) << line.message;
    }
}

// Game code's pattern: await Send, read the reply only after Success.
engine::Task<int32_t> ReadUserId(NetworkClient& client, engine::CancellationToken token,
                                 std::vector<std::string>& log) {
    // A cancelled call throws from this line, so neither log entry is written and the task ends as
    // cancelled.
    const RequestResult result = co_await client.Send(token);
    log.push_back(result == RequestResult::Success ? "success" : "failure");
    if (result != RequestResult::Success) co_return -1;
    co_return client.DeserializeResponse<Probe>()->user_id;
}

// Runs frames, with a little real time between them, until the task has ended.
bool RunTaskToEnd(const std::function<bool()>& ended, const std::function<void(int)>& eachFrame = {}) {
    // At most 20000 frames with a millisecond of sleep before each, so a hang ends as a failed
    // check after at least 20 seconds. The hook runs before the frame of its number.
    for (int frame = 0; frame < 20000; ++frame) {
        if (ended()) return true;
        if (eachFrame) eachFrame(frame);
        std::this_thread::sleep_for(1ms);
        engine::Engine::Instance().Frame();
    }
    // The last frame may have ended the task after the check at the top of the loop.
    return ended();
}

TEST_F(NetworkClientTest, GameCodeAwaitsSend) {
    std::vector<std::string> log;
    server->Script("/hello", ScriptedReply::Ok(R"({"user_id":42})"));
    auto ok = NetworkClient::CreateGet(ApiName::AccountHello);
    auto task = ReadUserId(*ok, {}, log);
    ASSERT_TRUE(RunTaskToEnd([&] { return task.IsCompleted(); }));
    EXPECT_EQ(task.Result(), 42);

    // A failure is a result, and the task goes on while the popup is still open.
    server->Script("/hello", ScriptedReply::Error(500, 2101));
    auto failing = NetworkClient::CreateGet(ApiName::AccountHello);
    auto failed = ReadUserId(*failing, {}, log);
    ASSERT_TRUE(RunTaskToEnd([&] { return failed.IsCompleted(); }));
    EXPECT_EQ(failed.Result(), -1);
    EXPECT_EQ(hooks.popups.size(), 1u);
    // The task has finished while the popup still waits for its OK, so no return to the title has
    // been asked for.
    EXPECT_EQ(hooks.titleTransitions, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"success", "failure"}));
}

TEST_F(NetworkClientTest, ACancelledSendCancelsTheAwaitingTask) {
    std::vector<std::string> log;
    server->Script("/hello", ScriptedReply::Ok().WithDelay(2000ms));
    engine::CancellationSource source;
    auto client = NetworkClient::CreateGet(ApiName::AccountHello);
    auto task = ReadUserId(*client, source.Token(), log);
    ASSERT_TRUE(RunTaskToEnd([&] { return task.IsCompleted(); },
                             [&](int frame) {
                                 // Frames 0 and 1 have run by then, so the call is under way when
                                 // it is cancelled.
                                 if (frame == 2) source.Cancel();
                             }));
    EXPECT_EQ(task.Status(), engine::TaskStatus::Canceled);
    EXPECT_TRUE(log.empty());
    // The client keeps the result even though the awaiting code saw only the exception.
    EXPECT_EQ(client->Result(), RequestResult::Cancel);
    EXPECT_TRUE(hooks.popups.empty());
}

TEST_F(NetworkClientTest, TheShippedSettingsConfigureTheClient) {
    // Loads the application's own settings instead of the fixture's text, so a missing or
    // malformed entry there fails this test before it can stop the start of the game.
    ASSERT_TRUE(engine::AppSettings::Load());
    EXPECT_NO_THROW(AppEnvironment::LoadFromSettings());
    EXPECT_NO_THROW(NetworkTransport::LoadFromSettings());
    // Checks length and scheme only, so the key's value does not appear in the test.
    EXPECT_EQ(NetworkTransport::RequestHashKey().size(), 32u);
    EXPECT_EQ(AppEnvironment::ApiDomain().rfind("https://", 0), 0u);
}

}  // namespace
}  // namespace Tarka::Network
