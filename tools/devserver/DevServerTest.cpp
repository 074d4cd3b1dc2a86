/*
 * Tests that start a DevServer on loopback, send it real HTTP requests and check the status, body,
 * headers and request log that come back. The base fixture gives a test its own server and a
 * helper that signs and stamps a request unless told not to. The derived fixture builds a folder
 * of demo bundles and has the same server hand them out, so replies can be compared with the files
 * on disk. Scripted replies, refusals and delivery faults change what later requests get, so they
 * are set just before the request meant to meet them. Accounts and sessions live in the server, so
 * a test registers first and carries the returned cookie into later calls.
 */
#include "devserver/DevServer.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "devserver/DemoDelivery.h"
#include "devserver/ItemLedger.h"
#include "engine/platform/ScratchFolder.h"
#include "net/ApiInfo.h"

namespace devserver {
namespace {

using Tarka::Network::ApiName;

// The fixture's server and the signing helpers must share this value, because the server
// recomputes the hash with its own key and refuses a mismatch with 1001.
constexpr const char* kKey = "0123456789abcdef0123456789abcdef";

// The hash and stamps a well-behaved client sends.
httplib::Headers Signed(const std::string& path, const std::string& body = "") {
    // Without a '?' find gives npos and substr keeps the whole path, so "/hello" and "/hello?a=1"
    // are both hashed as "/hello".
    return {{"X-QUENDALIX", ExpectedRequestHash(path.substr(0, path.find('?')), body, kKey)},
            {"X-Datatable-Updated-At", "0"},
            {"X-Asset-Updated-At", "0"}};
}

// Talks to the stand-in with cpp-httplib's own client, apart from the game's transport.
class DevServerTest : public ::testing::Test {
protected:
    // A failed start is a fatal failure in SetUp, so googletest skips the test body and no request
    // is sent to a port that was never opened.
    void SetUp() override { ASSERT_TRUE(server.Start()); }
    void TearDown() override { server.Stop(); }

    // Sends one request on a client of its own, so no connection is shared between calls. The two
    // flags drop the hash or the stamps for the refusal tests. Headers is a multimap and emplace
    // adds to it without replacing, so a caller that supplies its own X-QUENDALIX in extra must
    // pass sign = false or two values go out.
    httplib::Result Call(const std::string& method, const std::string& path, const std::string& body = "",
                         httplib::Headers extra = {}, bool sign = true, bool stamps = true) {
        httplib::Client client("127.0.0.1", server.Port());
        httplib::Headers headers = std::move(extra);
        const std::string bare = path.substr(0, path.find('?'));
        if (sign) headers.emplace("X-QUENDALIX", ExpectedRequestHash(bare, body, kKey));
        if (stamps) {
            headers.emplace("X-Datatable-Updated-At", "0");
            headers.emplace("X-Asset-Updated-At", "0");
        }
        // Whatever is not "POST" goes out as a GET. A GET's body is hashed but not sent, so a
        // non-empty one would make the signature disagree with what arrives.
        if (method == "POST")
            return client.Post(path.c_str(), headers, body, "application/json; charset=utf-8");
        return client.Get(path.c_str(), headers);
    }

    // Needs a reply that arrived and a JSON body with a "code" field: an empty result must not be
    // dereferenced, and parse or at throws on anything else.
    static int Code(const httplib::Result& result) { return nlohmann::json::parse(result->body).at("code"); }

    DevServer server{{.requestHashKey = kKey}};
};

// The status is 400 in each refusal here, so the code in the body is what tells a bad hash (1001)
// from missing stamps (1002).
TEST_F(DevServerTest, RefusesABadHashOrMissingStamps) {
    auto unsigned_ = Call("GET", "/hello", "", {}, false);
    ASSERT_TRUE(unsigned_);
    EXPECT_EQ(unsigned_->status, 400);
    EXPECT_EQ(Code(unsigned_), 1001);

    // A hash is present this time but does not match, and it gets the same answer as none at all.
    auto wrong = Call("GET", "/hello", "", {{"X-QUENDALIX", std::string(64, '0')}}, false);
    EXPECT_EQ(wrong->status, 400);
    EXPECT_EQ(Code(wrong), 1001);

    // The hash covers the body: a body other than the one signed fails.
    httplib::Client client("127.0.0.1", server.Port());
    // Call signs the very body it sends, so this request is put together by hand: the signature is
    // for {} while {"x":1} goes out.
    auto tampered = client.Post("/register",
                                {{"X-QUENDALIX", ExpectedRequestHash("/register", "{}", kKey)},
                                 {"X-Datatable-Updated-At", "0"},
                                 {"X-Asset-Updated-At", "0"}},
                                R"({"x":1})", "application/json");
    EXPECT_EQ(tampered->status, 400);
    EXPECT_EQ(Code(tampered), 1001);

    // The hash is right here, so the 1002 can come from nothing but the absent stamps.
    auto unstamped = Call("GET", "/hello", "", {}, true, false);
    EXPECT_EQ(unstamped->status, 400);
    EXPECT_EQ(Code(unstamped), 1002);

    // The query stays outside the hash.
    auto withQuery = Call("GET", "/hello?a=1");
    EXPECT_EQ(withQuery->status, 200);
}

// Registration hands out a user id and a password, login turns those into a session, and the
// session cookie then identifies the account.
TEST_F(DevServerTest, KeepsAccountsBySessionCookie) {
    auto registered = Call("POST", "/register", "{}");
    ASSERT_EQ(registered->status, 200);
    const auto account = nlohmann::json::parse(registered->body);
    const std::string cookie = registered->get_header_value("Set-Cookie");
    EXPECT_EQ(cookie.rfind("rack.session=", 0), 0u);

    const std::string credentials =
        nlohmann::json{{"user_id", account["user_id"]}, {"password", account["password"]}}.dump();
    auto login = Call("POST", "/login", credentials);
    ASSERT_EQ(login->status, 200);
    const std::string session = login->get_header_value("Set-Cookie");
    // Login issues a new session value; it does not repeat the one from registration.
    EXPECT_NE(session, cookie);

    // Set-Cookie may carry attributes after the first ';', while a Cookie request header takes
    // just the name=value pair, so the rest is cut off.
    auto whoami = Call("GET", "/whoami", "", {{"Cookie", session.substr(0, session.find(';'))}});
    ASSERT_EQ(whoami->status, 200);
    EXPECT_EQ(nlohmann::json::parse(whoami->body)["user_id"], account["user_id"]);

    EXPECT_EQ(Call("GET", "/whoami")->status, 401);
    // The user id is real and only the password differs, so 2101 covers a failed password check
    // too.
    auto wrongPassword =
        Call("POST", "/login", nlohmann::json{{"user_id", account["user_id"]}, {"password", "nope"}}.dump());
    EXPECT_EQ(wrongPassword->status, 400);
    EXPECT_EQ(Code(wrongPassword), 2101);
}

// The account backs up twice and asks for two codes, so the test can tell whether the latest of
// each is the one that counts.
TEST_F(DevServerTest, AMigrationCodeHandsOverTheAccountsLastBackupOnce) {
    auto registered = Call("POST", "/register", "{}");
    const auto account = nlohmann::json::parse(registered->body);
    const std::string cookie = registered->get_header_value("Set-Cookie");
    const httplib::Headers session = {{"Cookie", cookie.substr(0, cookie.find(';'))}};
    const int userId = account["user_id"];
    // Sends no cookie: the user id and the code alone identify the account, as they would on a new
    // device without a session.
    const auto migrate = [&](const std::string& code) {
        return Call(
            "POST", "/migration/migrate_strict",
            nlohmann::json{{"user_id", userId}, {"code", code}, {"application_version", "1.0.0"}}.dump());
    };

    // The account has no code yet, and an empty one must not count as a match for that.
    EXPECT_EQ(Code(migrate("")), 2011) << "no code issued yet";
    EXPECT_EQ(Call("POST", "/backup", R"({"client_record":"H4sI-old"})", session)->status, 200);
    EXPECT_EQ(Call("POST", "/backup", R"({"client_record":"H4sI-new"})", session)->status, 200);
    EXPECT_EQ(Call("GET", "/migration")->status, 401) << "a code is issued to a session only";
    // The first code is fetched only to be replaced by the second request below.
    const std::string first =
        nlohmann::json::parse(Call("GET", "/migration", "", session)->body)["migration"]["code"];
    const std::string code =
        nlohmann::json::parse(Call("GET", "/migration", "", session)->body)["migration"]["code"];
    EXPECT_EQ(code.size(), 10u);

    // Two issued codes could be equal by chance, and then the first would be accepted. "WRONG"
    // stands in for that case; at five characters it cannot equal a code of ten.
    auto refused = migrate(first == code ? "WRONG" : first);
    EXPECT_EQ(refused->status, 400);
    EXPECT_EQ(Code(refused), 2011) << "an earlier code is replaced";
    auto taken = migrate(code);
    ASSERT_EQ(taken->status, 200);
    const auto reply = nlohmann::json::parse(taken->body);
    EXPECT_EQ(reply["user_id"], userId);
    EXPECT_EQ(reply["password"], account["password"]);
    EXPECT_EQ(reply["client_record"], "H4sI-new");
    // The code worked a few lines above, so this refusal comes from its having been used.
    EXPECT_EQ(Code(migrate(code)), 2011) << "a code serves once";
    // A request without its code is a malformed request (1002), unlike a well-formed one whose
    // code does not match (2011).
    EXPECT_EQ(Code(Call("POST", "/migration/migrate_strict", R"({"user_id":1})")), 1002);
    // The field is there but holds a number instead of a string, which counts as malformed as
    // well.
    EXPECT_EQ(Code(Call("POST", "/backup", R"({"client_record":1})", session)), 1002);
}

// Scripts queue up per path and each one answers a single request: "/hello" gives 503, then 502,
// then its normal 200.
TEST_F(DevServerTest, ScriptedRepliesAreUsedInOrderThenTheNormalAnswerReturns) {
    server.Script("/hello", ScriptedReply::Maintenance().WithHeader("X-Asset-Update-Required", "true"));
    server.Script("/hello", ScriptedReply::HtmlError(502));
    // Queued before any "/hello" request but still waiting after three of them, which shows that
    // the queues do not mix.
    server.Script("/other", ScriptedReply::ErrorCodeOnly(400, 2142));

    auto first = Call("GET", "/hello");
    EXPECT_EQ(first->status, 503);
    EXPECT_EQ(first->get_header_value("X-Asset-Update-Required"), "true");
    auto second = Call("GET", "/hello");
    EXPECT_EQ(second->status, 502);
    EXPECT_EQ(second->get_header_value("Content-Type"), "text/html");
    auto third = Call("GET", "/hello");
    EXPECT_EQ(third->status, 200);
    EXPECT_TRUE(nlohmann::json::parse(third->body).contains("now"));

    auto other = Call("GET", "/other");
    EXPECT_EQ(other->status, 400);
    EXPECT_EQ(other->body, R"({"code":2142})");

    server.Script("/hello", ScriptedReply::Dropped());
    // A dropped connection yields no response at all, so the result itself is false and there is
    // no status to read.
    EXPECT_FALSE(Call("GET", "/hello"));

    // Bytes no server would form reach the client as they are.
    server.Script("/hello",
                  ScriptedReply::Raw("HTTP/1.1 299 Odd\r\nX-Odd: 1\r\nContent-Length: 3\r\n\r\nraw"));
    // The scripted Content-Length of 3 matches "raw", which tells the client where the body ends.
    auto raw = Call("GET", "/hello");
    ASSERT_TRUE(raw);
    EXPECT_EQ(raw->status, 299);
    EXPECT_EQ(raw->get_header_value("X-Odd"), "1");
    EXPECT_EQ(raw->body, "raw");
}

// Unlike a script, a refusal is not used up, hence two rounds with the same outcome. The queued Ok
// would have answered the first round if scripts came before refusals.
TEST_F(DevServerTest, ARefusedPathFailsForGoodAfterTheChecksWhateverIsScripted) {
    server.Refuse("/datatable");
    server.Script("/datatable", ScriptedReply::Ok());
    for (int i = 0; i < 2; ++i) {
        auto refused = Call("GET", "/datatable?suffix=en");
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->status, 500);
        EXPECT_EQ(Code(refused), 9999);
    }
    // An unsigned request to the refused path gets 1001, not 9999.
    EXPECT_EQ(Code(Call("GET", "/datatable?suffix=en", "", {}, false)), 1001) << "the hash is checked first";
    EXPECT_EQ(Call("GET", "/hello")->status, 200) << "other paths are served";
}

// A request is served when the registry knows its path and method and a handler is set for that
// endpoint; lacking one of these gives 404.
TEST_F(DevServerTest, RoutesByTheClientsEndpointRegistry) {
    // An endpoint without a handler yet, a path the registry does not know, and a method it does not give.
    EXPECT_EQ(Call("GET", "/ranking")->status, 404);
    EXPECT_EQ(Call("GET", "/no/such/endpoint")->status, 404);
    EXPECT_EQ(Call("GET", "/login")->status, 404);
    EXPECT_EQ(Call("POST", "/whoami", "{}")->status, 404);

    // A handler is all an endpoint needs; it can tell whose session calls.
    server.SetHandler(ApiName::HomeGet, [&](const RecordedRequest& request) {
        // Without a session the optional is empty and the reply says 0, which the checks below
        // rely on to tell a stranger from a signed-in user.
        const std::optional<int32_t> user = server.SessionUser(request);
        return ScriptedReply::Ok(nlohmann::json{{"user", user ? *user : 0}, {"query", request.query}}.dump());
    });
    auto home = Call("GET", "/home?a=1");
    ASSERT_EQ(home->status, 200);
    // nlohmann::json keeps object keys sorted, so "query" comes before "user" although the handler
    // names them the other way round.
    EXPECT_EQ(home->body, R"({"query":"a=1","user":0})");
    const std::string cookie = Call("POST", "/register", "{}")->get_header_value("Set-Cookie");
    const int user = nlohmann::json::parse(
        Call("GET", "/home", "", {{"Cookie", cookie.substr(0, cookie.find(';'))}})->body)["user"];
    // Greater than 0 means the cookie was resolved to the account; 0 is the handler's answer for
    // no session.
    EXPECT_GT(user, 0);

    // A script for the endpoint comes first, once.
    server.Script(ApiName::HomeGet, ScriptedReply::Error(500, 7));
    // The script answers this one request with 500, and the next one reaches the handler set
    // above.
    EXPECT_EQ(Call("GET", "/home")->status, 500);
    EXPECT_EQ(Call("GET", "/home")->status, 200);
}

// Uses servers of its own instead of the fixture's, because the keep-alive option is fixed at
// construction.
TEST_F(DevServerTest, TellsWhichRequestsCameOnAReusedConnection) {
    for (bool keepAlive : {false, true}) {
        SCOPED_TRACE(keepAlive);
        DevServer kept({.requestHashKey = kKey, .keepAlive = keepAlive});
        ASSERT_TRUE(kept.Start());
        httplib::Client client("127.0.0.1", kept.Port());
        // The client asks for keep-alive in both rounds, so the server's option alone decides
        // whether the connection is reused.
        client.set_keep_alive(true);
        EXPECT_EQ(client.Get("/hello", Signed("/hello"))->status, 200);
        EXPECT_EQ(client.Post("/register", Signed("/register", "{}"), "{}", "application/json")->status, 200);
        // Dropped after reading it: on a reused connection when the server keeps connections alive.
        kept.Script("/hello", ScriptedReply::Dropped());
        EXPECT_FALSE(client.Get("/hello", Signed("/hello")));

        std::vector<bool> reused;
        for (const auto& request : kept.Requests()) reused.push_back(request.reusedConnection);
        // The first request has to open a connection. The two after it follow the option: false,
        // false, false without keep-alive and false, true, true with it. Three entries also show
        // that the dropped request was logged.
        EXPECT_EQ(reused, (std::vector<bool>{false, keepAlive, keepAlive}));
        EXPECT_EQ(kept.RequestsTo("/register")[0].body, "{}");
    }
}

TEST_F(DevServerTest, LogsEachRequestWithItsHeadersInArrivalOrder) {
    // The query is part of the URL here, yet the log is looked up by the bare path below and holds
    // "x=1" in a field of its own.
    Call("POST", "/register?x=1", "{}", {{"Zeta", "z"}, {"Alpha", "a"}});
    const auto requests = server.RequestsTo("/register");
    ASSERT_EQ(requests.size(), 1u);
    const RecordedRequest& request = requests[0];
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.query, "x=1");
    EXPECT_EQ(request.body, "{}");
    // cpp-httplib's client sends its fields sorted by name; the log keeps whatever order arrived.
    std::vector<std::string> names = request.HeaderNames();
    // The client adds fields such as Host by itself, so only the three names under test are kept
    // before the order is compared.
    std::vector<std::string> sent;
    for (const auto& name : names) {
        if (name == "Alpha" || name == "Zeta" || name == "X-QUENDALIX") sent.push_back(name);
    }
    EXPECT_EQ(sent, (std::vector<std::string>{"Alpha", "X-QUENDALIX", "Zeta"}));
    // The field arrived as "Zeta", so finding it as "zeta" shows that lookup ignores case.
    EXPECT_EQ(*request.Header("zeta"), "z");
    server.ClearRequests();
    EXPECT_TRUE(server.Requests().empty());
}

// The delivery network's side, serving the demo's bundles.
class DeliveryTest : public DevServerTest {
protected:
    // Order matters: the bundles must be built before the server is pointed at the folder and
    // before the list is read back. The 12 passed here comes back as the list's updated_at.
    void SetUp() override {
        DevServerTest::SetUp();
        BuildDemoDelivery(folder.Path(), 12);
        ASSERT_TRUE(server.ServeDelivery(folder.Path()));
        list = nlohmann::json::parse(ReadFile("asset_list.json"));
        manifestName = list.at("values").at(0).get<std::string>();
    }

    // Opened in binary so that the bytes compare exactly with a downloaded body. A file that
    // cannot be opened reads as an empty string.
    std::string ReadFile(const std::string& name) const {
        std::ifstream in(folder.Path() / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Sends neither hash nor stamps, unlike Call, because delivery requests are not put through
    // the API's checks.
    httplib::Result Fetch(const std::string& name) {
        httplib::Client client("127.0.0.1", server.Port());
        return client.Get(("/asset/production/android/" + name).c_str());
    }

    // Outlives the serving: TearDown stops the server before the fixture's members are destroyed.
    engine::ScratchFolder folder;
    nlohmann::json list;
    std::string manifestName;
};

TEST_F(DeliveryTest, ServesTheSizeTableManifestsAndBundleFilesWithoutTheApisChecks) {
    auto sizes = Fetch("asset_info.json");
    ASSERT_TRUE(sizes);
    EXPECT_EQ(sizes->status, 200);
    EXPECT_EQ(sizes->body, ReadFile("asset_info.json"));

    auto manifest = Fetch(manifestName);
    ASSERT_EQ(manifest->status, 200);
    const auto fields = nlohmann::json::parse(manifest->body);
    // A bundle's file name is its manifest's name and hash joined by a hyphen, so name "deco" with
    // hash "ab" would be "deco-ab".
    const std::string file =
        fields.at("name").get<std::string>() + "-" + fields.at("asset_hash").get<std::string>();
    auto bundle = Fetch(file);
    ASSERT_EQ(bundle->status, 200);
    EXPECT_EQ(bundle->body, ReadFile(file));

    // asset_list.json does exist in the folder, since SetUp reads it, but it is not given out,
    // either by its plain name or through "..". An empty name finds nothing either.
    for (const std::string name : {"nothing-here", "../asset_list.json", "asset_list.json", ""}) {
        EXPECT_EQ(Fetch(name)->status, 404) << name;
    }
    httplib::Client client("127.0.0.1", server.Port());
    EXPECT_EQ(client.Get("/asset/elsewhere/asset_info.json")->status, 404);

    // Its requests have a log of their own; the API's log saw none of them.
    const auto requests = server.DeliveryRequests();
    // Size table, manifest and bundle make three, the loop adds four and the "elsewhere" request
    // one, so refused requests are logged too.
    ASSERT_EQ(requests.size(), 8u);
    EXPECT_EQ(requests[0].path, "/asset/production/android/asset_info.json");
    EXPECT_TRUE(server.Requests().empty());
}

// The list in a reply is the one current when the reply is made: registration shows the built list
// with stamp 12, and login shows the replacement with stamp 13.
TEST_F(DeliveryTest, TheLoginAndRegistrationRepliesListTheServedBundles) {
    auto registered = nlohmann::json::parse(Call("POST", "/register", "{}")->body);
    EXPECT_EQ(registered.at("asset"), list);
    EXPECT_EQ(registered.at("asset").at("updated_at"), 12);
    server.SetAssetList({"deco-" + std::string(32, '0') + "-x"}, 13);
    auto login =
        Call("POST", "/login",
             nlohmann::json({{"user_id", registered.at("user_id")}, {"password", registered.at("password")}})
                 .dump());
    EXPECT_EQ(nlohmann::json::parse(login->body).at("asset").at("updated_at"), 13);
}

TEST_F(DeliveryTest, FaultsPlayOnTheNextRequestsOfAFileThenItIsServedAgain) {
    const std::string whole = ReadFile(manifestName);
    // The last argument is how many requests the fault covers, so two fail and the third gets the
    // file.
    server.ScriptDelivery(manifestName, DeliveryFault::NotFound(), 2);
    EXPECT_EQ(Fetch(manifestName)->status, 404);
    EXPECT_EQ(Fetch(manifestName)->status, 404);
    EXPECT_EQ(Fetch(manifestName)->body, whole);

    server.ScriptDelivery(manifestName, DeliveryFault::WrongBytes());
    auto changed = Fetch(manifestName);
    ASSERT_EQ(changed->status, 200);
    // The size is unchanged, so a client comparing lengths alone would not notice the damage.
    EXPECT_EQ(changed->body.size(), whole.size());
    EXPECT_NE(changed->body, whole);

    server.ScriptDelivery(manifestName, DeliveryFault::DropMidFile());
    auto cut = Fetch(manifestName);
    // A transfer cut midway may surface as a failed request or as a short body, depending on how
    // the client reports it, so either passes.
    EXPECT_TRUE(!cut || cut->body.size() < whole.size());

    server.ScriptDelivery(manifestName, DeliveryFault::Slow(8, std::chrono::milliseconds(1)));
    // A slow reply is only delayed: the bytes must still be complete and unchanged.
    EXPECT_EQ(Fetch(manifestName)->body, whole);
}

TEST_F(DevServerTest, AnswersTheMasterDataAndTellsAClientOfAnotherStampToFetchIt) {
    auto tables = Call("GET", "/datatable?suffix=ja");
    ASSERT_TRUE(tables);
    ASSERT_EQ(tables->status, 200);
    const nlohmann::json datatable = nlohmann::json::parse(tables->body).at("datatable");
    EXPECT_EQ(datatable.at("updated_at"), 1767225600);
    // The tables' contents arrive as strings inside the JSON, so they are checked for their type
    // and not looked into.
    for (const char* key : {"quest", "spot", "setting", "text_ja", "text_en"})
        EXPECT_TRUE(datatable.at("values").at(key).is_string()) << key;
    EXPECT_FALSE(tables->has_header("X-Datatable-Update-Required")) << "the download itself";
    // A missing suffix, an unknown language and an extra parameter are each refused, so the query
    // has to match exactly.
    for (const char* query : {"", "?suffix=fr", "?suffix=ja&x=1"}) {
        auto refused = Call("GET", std::string("/datatable") + query);
        EXPECT_EQ(refused->status, 400) << query;
        EXPECT_EQ(Code(refused), 1002) << query;
    }

    // The client sends stamp 0, which is not the master data's.
    auto outdated = Call("GET", "/hello");
    EXPECT_EQ(outdated->get_header_value("X-Datatable-Update-Required"), "true");
    // The server's stamp now equals the 0 that Call sends, so the header must disappear.
    server.SetDatatableUpdatedAt(0);
    auto current = Call("GET", "/hello");
    EXPECT_FALSE(current->has_header("X-Datatable-Update-Required"));
}

TEST_F(DevServerTest, TheProfileUpdateAnswersTheSessionsProfileAsSent) {
    const std::string profile = R"({"user_name":"Player1","user_icon":1,"user_level":1})";
    auto stranger = Call("POST", "/profile/update", profile);
    EXPECT_EQ(stranger->status, 401);

    auto registered = Call("POST", "/register", "{}");
    const std::string cookie = registered->get_header_value("Set-Cookie");
    const httplib::Headers session = {{"Cookie", cookie.substr(0, cookie.find(';'))}};
    auto updated = Call("POST", "/profile/update", profile, session);
    ASSERT_EQ(updated->status, 200);
    // Compared as parsed JSON, so a different key order or spacing in the reply does not fail the
    // test.
    EXPECT_EQ(nlohmann::json::parse(updated->body), nlohmann::json::parse(profile));
    // The session is valid and two of the three fields are absent, so the refusal is about the
    // content (1002) and not the caller (401).
    auto incomplete = Call("POST", "/profile/update", R"({"user_name":"Player1"})", session);
    EXPECT_EQ(incomplete->status, 400);
    EXPECT_EQ(Code(incomplete), 1002);
}

// The cases share one account and run in order, each building on what the earlier ones left in the
// ledger, so moving or removing a row changes the expected amounts.
TEST_F(DevServerTest, AChallengeClaimPaysTheRowsRewardOnTopOfTheAccountsItems) {
    auto registered = Call("POST", "/register", "{}");
    const std::string cookie = registered->get_header_value("Set-Cookie");
    const httplib::Headers session = {{"Cookie", cookie.substr(0, cookie.find(';'))}};
    const int32_t userId = nlohmann::json::parse(registered->body)["user_id"];
    // Three are held before any claim, so the first case expects 3 + 1 = 4, showing that a reward
    // is added and does not overwrite.
    server.Items().Grant(userId, 4, 2, 3);

    struct Case {
        const char* path;
        const char* body;
        int status;
        int code;          // of a refusal
        const char* kind;  // of the reward, on success
        const char* id;
        // The amount held after the claim, not the reward's size: the same daily claim made twice
        // gives 5 and then 10.
        int held;
    } const cases[] = {
        // Total 4 pays booster 2 (402), daily 1 five rubies, weekly 8 a ticket (901).
        {"/challenge/receive/total", R"({"challenge_id":4})", 200, 0, "4", "2", 4},
        {"/challenge/receive/daily", R"({"challenge_id":1})", 200, 0, "1", "0", 5},
        {"/challenge/receive/daily", R"({"challenge_id":1})", 200, 0, "1", "0", 10},
        {"/challenge/receive/weekly", R"({"challenge_id":8})", 200, 0, "3", "1", 1},
        {"/challenge/receive/daily", R"({"challenge_id":4})", 400, 2141, nullptr, nullptr, 0},
        {"/challenge/receive/total", R"({"challenge_id":99})", 400, 2141, nullptr, nullptr, 0},
        {"/challenge/receive/total", R"({"challenge":4})", 400, 1002, nullptr, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " " + c.body);
        auto reply = Call("POST", c.path, c.body, session);
        ASSERT_TRUE(reply);
        ASSERT_EQ(reply->status, c.status);
        // A refusal carries no item, so the loop moves on before the success checks and their null
        // kind and id are used.
        if (c.status != 200) {
            EXPECT_EQ(Code(reply), c.code);
            continue;
        }
        const auto item = nlohmann::json::parse(reply->body)["item"];
        EXPECT_EQ(item["contents"][c.kind][c.id], c.held);
        // The reply holds the account's whole item set, equal to the ledger's own view, and not
        // just the part that changed.
        EXPECT_EQ(item, nlohmann::json(server.Items().ItemSet(userId)));
    }
    EXPECT_EQ(Call("POST", "/challenge/receive/total", R"({"challenge_id":4})")->status, 401);
}

}  // namespace
}  // namespace devserver
