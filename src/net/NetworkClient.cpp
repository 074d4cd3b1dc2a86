/*
 * Runs a game server call from its built request to a classified result. The constructor fixes the
 * URL, body, hash and headers; Start copies that request, hands it to the shared transport and
 * leaves a callback that holds only a Flight. When the transfer ends, Finish takes the Flight,
 * sorts the outcome into a RequestResult, parses an error record if there is one, shows any popup
 * due and then calls the completion. Send wraps the same path in a task. Destruction and Dispose
 * both cancel a call in flight, but only destruction cuts the callback off from the client.
 */
#include "net/NetworkClient.h"

#include <openssl/evp.h>

#include <array>
#include <map>
#include <stdexcept>

#include "engine/codec/CodecError.h"
#include "engine/platform/Log.h"
#include "engine/task/CompletionSource.h"
#include "masterdata/MasterData.h"
#include "net/AppEnvironment.h"
#include "net/ApplicationStatus.h"
#include "net/ClientHooks.h"
#include "net/NetworkTransport.h"
#include "net/messages/ApiError.h"

namespace Tarka::Network {

namespace {

using engine::http::HttpMethod;
using engine::http::HttpOutcome;

constexpr int kHashRounds = 12;

// Calls whose bodies carry credentials or the player's backup: no layer may log them.
bool IsSensitive(std::string_view path) {
    // Compares whole paths, so a new endpoint under one of these prefixes is not covered until it
    // is listed here.
    return path == "/register" || path == "/login" || path == "/backup" || path == "/migration" ||
           path == "/migration/migrate_strict";
}

const std::map<ApiName, std::vector<ApiErrorCode>>& IgnoreErrorList() {
    static const std::map<ApiName, std::vector<ApiErrorCode>> list = {
        {ApiName::ChallengeReceiveDaily, {ApiErrorCode::ChallengeAlreadyCompleted}},
        {ApiName::ChallengeReceiveTotal, {ApiErrorCode::ChallengeAlreadyCompleted}},
        {ApiName::ChallengeReceiveWeekly, {ApiErrorCode::ChallengeAlreadyCompleted}},
        {ApiName::ItemDecoProduce, {ApiErrorCode::DecoProductionNotReady}},
        {ApiName::ProfileUpdate, {ApiErrorCode::Censored}},
        // The dropped-ruby queue lets go of a play refused for good; the player has nothing to answer.
        {ApiName::SpotComplete,
         {ApiErrorCode::UnknownSpotDropGroup, ApiErrorCode::UnknownSpotTreasureGroup,
          ApiErrorCode::InvalidSpotCompletionReward, ApiErrorCode::SpotCompletionTimestampIsDuplicated}},
    };
    return list;
}

const char* ToString(NetworkClient::RequestResult result) {
    switch (result) {
        case NetworkClient::RequestResult::Success:
            return "Success";
        case NetworkClient::RequestResult::NetworkError:
            return "NetworkError";
        case NetworkClient::RequestResult::ServerError:
            return "ServerError";
        case NetworkClient::RequestResult::Maintenance:
            return "Maintenance";
        case NetworkClient::RequestResult::Cancel:
            return "Cancel";
    }
    // Reached only for a value outside the enumeration; the switch has no default, so a compiler
    // can warn when a new result is not named.
    return "?";
}

void ReturnToTitle() {
    ClientHooks::TransitionToTitle();
}

// Fetched once for the process: the digest that EVP_sha256() names is looked up in the providers again
// at every initialisation, which cost most of a request hash. Never freed, as it lives until exit.
const EVP_MD* Sha256() {
    static const EVP_MD* const digest = EVP_MD_fetch(nullptr, "SHA256", nullptr);
    // A failed fetch is remembered as null as well, so each later hash throws here again.
    if (digest == nullptr) throw std::runtime_error("SHA-256 is not available");
    return digest;
}

}  // namespace

// Shared by the client and the transfer's callback. The destructor nulls `client`, which the
// callback tests before it calls Finish.
struct NetworkClient::Flight {
    NetworkClient* client;
    Completion onDone;
};

std::unique_ptr<NetworkClient> NetworkClient::CreatePost(ApiName api) {
    return std::unique_ptr<NetworkClient>(new NetworkClient(api, "{}"));
}

std::unique_ptr<NetworkClient> NetworkClient::CreateGet(ApiName api, const GetParameter* parameters) {
    return std::unique_ptr<NetworkClient>(new NetworkClient(
        api, std::string(), parameters ? parameters->CreateQueryParameter() : std::string()));
}

// The method comes from the registry, not from the factory that was used, and the hash and stamps
// are taken now: a later change of the key or of the master data does not reach a client already
// built.
NetworkClient::NetworkClient(ApiName api, std::string body, std::string query) : _api(api) {
    const ApiInfo& info = ApiInfo::Of(api);
    engine::http::HttpRequest request;
    request.url = AppEnvironment::ApiDomain() + info.path + query;
    if (info.method == ApiMethod::Post) {
        request.method = HttpMethod::Post;
        request.headers.Add("Content-Type", "application/json; charset=utf-8");
    } else {
        // The registry's method decides; a GET carries its fields in the query only.
        request.method = HttpMethod::Get;
        // Must come before the hash, which for a GET covers the path and an empty body.
        body.clear();
    }
    // The query is left out of the hashed text: for `/search?user_id=1234` only `/search` is
    // hashed, followed by the key.
    request.headers.Add("X-QUENDALIX", CalcRequestHash(info.path, body));
    request.headers.Add("X-Datatable-Updated-At",
                        std::to_string(Setting::MasterData::Instance().UpdatedAt()));
    request.headers.Add("X-Asset-Updated-At", ClientHooks::IsUserExist()
                                                  ? std::to_string(ClientHooks::AssetBundleUpdatedAt())
                                                  : "0");
    request.body = std::move(body);
    request.sensitive = IsSensitive(info.path);
    _request = std::move(request);
}

NetworkClient::~NetworkClient() {
    // A callback still to come must not reach a destroyed client.
    if (_flight) {
        _flight->client = nullptr;
        _cancel.Cancel();
    }
}

engine::Task<NetworkClient::RequestResult> NetworkClient::Send(engine::CancellationToken token) {
    // The callback owns a copy of the completion source; finishing that copy wakes the wait below.
    engine::CompletionSource<RequestResult> done;
    Start(std::move(token), [done](RequestResult result, std::exception_ptr error) mutable {
        // The exception wins over the result, so an awaiting caller sees a cancelled call as a
        // thrown OperationCanceledException and does not get Cancel as a value.
        if (error)
            done.TrySetException(error);
        else
            done.TrySetResult(result);
    });
    co_return co_await done;
}

void NetworkClient::Start(engine::CancellationToken token, Completion onDone) {
    if (_started) throw std::logic_error("a NetworkClient is sent once");
    if (!_request) throw std::logic_error("a disposed NetworkClient cannot be sent");
    _started = true;

    // A copy goes to the transport, since Request() still shows the stored one after the send.
    engine::http::HttpRequest request = *_request;
    request.timeoutSeconds = _timeOut < 0 ? 0 : _timeOut;
    _flight = std::make_shared<Flight>(Flight{this, std::move(onDone)});
    // Linked to the caller's token, so that either that token or this client's own Dispose and
    // destructor can end the transfer.
    _cancel = engine::CancellationSource::CreateLinked({token});
    // ReplyBody, used by Finish on a server error, reads `_transfer`; the callback therefore has
    // to come after this assignment, in a later poll.
    _transfer = NetworkTransport::Http().Send(std::move(request), _cancel.Token(),
                                              [flight = _flight](const engine::http::HttpTransfer& transfer) {
                                                  if (flight->client != nullptr)
                                                      flight->client->Finish(transfer);
                                              });
}

void NetworkClient::Finish(const engine::http::HttpTransfer& transfer) {
    // From here the call no longer counts as in flight: a Dispose or destruction from inside the
    // completion will not try to cancel it. The local pointer keeps the completion alive while it
    // runs.
    std::shared_ptr<Flight> flight = std::move(_flight);
    std::exception_ptr raised;
    const engine::http::HttpResponse& response = transfer.Response();

    switch (response.outcome) {
        case HttpOutcome::Success:
            // Only a success may move the session and the update flags; a failed reply's headers
            // are ignored.
            ApplicationStatus::UpdateRemoteStatus(response.headers);
            _result = RequestResult::Success;
            break;
        case HttpOutcome::Cancelled:
            _result = RequestResult::Cancel;
            raised = std::make_exception_ptr(engine::OperationCanceledException());
            break;
        default:
            ClassifyFailure(response);
            break;
    }

    switch (_result) {
        case RequestResult::NetworkError:
            // No caller can silence it: without a connection nothing else can go on.
            ClientHooks::ShowMessage("", ClientHooks::Text("ui_api_error_connection"), ReturnToTitle,
                                     MessagePopupType::Small);
            break;
        case RequestResult::ServerError:
            if (!_preventErrorDialog) ShowErrorDialog();
            break;
        case RequestResult::Maintenance:
            if (!_preventMaintenanceDialog) {
                // The scene change behind the popup would otherwise wait for a load that never ends.
                ClientHooks::ClearSceneLoading();
                ClientHooks::ShowMessage("", ClientHooks::Text("ui_api_maintenance"), ReturnToTitle,
                                         MessagePopupType::Normal);
            }
            break;
        default:
            break;
    }

    if (_result == RequestResult::Success) {
        engine::Log::Info(std::string("server call ") + ApiInfo::Of(_api).path + " succeeded");
    } else if (_result != RequestResult::Cancel) {
        // The path only: queries and bodies may carry account data.
        engine::Log::Warning(std::string("server call ") + ApiInfo::Of(_api).path + " ended as " +
                             ToString(_result) + " (status " + std::to_string(response.status) + ", code " +
                             std::to_string(static_cast<int32_t>(_errorCode)) + ")");
    }

    // Comes last, after the popup and the log: the completion may destroy the client, and no
    // member is read here after it.
    if (flight && flight->onDone) flight->onDone(_result, raised);
}

void NetworkClient::ClassifyFailure(const engine::http::HttpResponse& response) {
    // Tested first, so the body of a 503 is not parsed: one carrying code 2101 still ends as
    // Maintenance with error code 0.
    if (response.status == 503) {
        _result = RequestResult::Maintenance;
        return;
    }
    if (response.outcome == HttpOutcome::ConnectionError) {
        _result = RequestResult::NetworkError;
        return;
    }
    _result = RequestResult::ServerError;
    ParseApiError();
    // For an endpoint with a list, the list replaces the caller's setting in both directions. On
    // ProfileUpdate a censored name stays silent, while another code shows its popup even if the
    // caller asked for none.
    if (const auto* ignored = IgnoredErrors(_api)) {
        _preventErrorDialog = std::find(ignored->begin(), ignored->end(), _errorCode) != ignored->end();
    }
}

void NetworkClient::ParseApiError() {
    const std::string* body = ReplyBody();
    // Leaves `_error` null and the code 0, which ShowErrorDialog turns into the connection text.
    if (body == nullptr || body->empty()) return;
    try {
        // Read with the error record's own mapper, so that no resolver chain is needed for it.
        const engine::codec::Bytes bytes = engine::codec::JsonConverter::ToMessagePack(*body);
        engine::codec::MessagePackReader reader(bytes);
        if (reader.TryReadNil()) return;
        static const ::MessagePack::Formatters::Tarka::Network::ApiErrorFormatter formatter;
        auto error = std::make_shared<const ApiError>(
            formatter.Deserialize(reader, *engine::codec::SerializerOptions::Default()));
        // A code without an enumerator keeps its number through the cast, so 9999 is still shown
        // and logged as 9999.
        _errorCode = static_cast<ApiErrorCode>(error->code);
        _error = std::move(error);
    } catch (const engine::codec::CodecError&) {
        // A gateway's HTML page or any body that is not an error record: treated as a reply without one.
        _error = nullptr;
        _errorCode = ApiErrorCode{};
    }
}

void NetworkClient::ShowErrorDialog() const {
    if (_result != RequestResult::ServerError) return;
    const std::string body = _error ? ClientHooks::Text("ui_asset_error_title") +
                                          ":code: " + std::to_string(static_cast<int32_t>(_errorCode))
                                    : ClientHooks::Text("ui_api_error_connection");
    ClientHooks::ShowMessage("", body, ReturnToTitle, MessagePopupType::Small);
}

const std::string* NetworkClient::ReplyBody() const {
    // A disposed client answers null even while its cancelled transfer is still held.
    if (!_request || !_transfer || !_transfer->IsDone()) return nullptr;
    return &_transfer->Response().body;
}

void NetworkClient::Dispose() {
    if (!_request) return;
    _request.reset();
    // A call in flight ends at once; its completion comes with the next poll, as Cancel.
    if (_flight)
        _cancel.Cancel();
    else
        _transfer.reset();
    _error.reset();
}

std::string NetworkClient::CalcRequestHash(std::string_view path, std::string_view body) {
    return CalcRequestHash(path, body, NetworkTransport::RequestHashKey());
}

// Hashes in pieces through one context and keeps the running text in fixed buffers. After the
// first round the input is the 64 hex characters plus the key, so a 32-character key gives 96
// bytes per round.
std::string NetworkClient::CalcRequestHash(std::string_view path, std::string_view body,
                                           std::string_view key) {
    static constexpr char kHex[] = "0123456789abcdef";
    constexpr std::size_t kDigestBytes = 32;
    const EVP_MD* sha256 = Sha256();
    // One context per hash, freed (and cleansed) before the call returns: no state derived from the key
    // outlives the call.
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
    if (!context) throw std::runtime_error("SHA-256 context could not be created");
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    std::array<char, 2 * kDigestBytes> hex{};
    for (int round = 0; round < kHashRounds; ++round) {
        // The first round hashes path + body + key, each later one the previous round's hex + key.
        bool ok = EVP_DigestInit_ex2(context.get(), sha256, nullptr) == 1;
        if (round == 0) {
            ok = ok && EVP_DigestUpdate(context.get(), path.data(), path.size()) == 1 &&
                 EVP_DigestUpdate(context.get(), body.data(), body.size()) == 1;
        } else {
            ok = ok && EVP_DigestUpdate(context.get(), hex.data(), hex.size()) == 1;
        }
        unsigned int length = 0;
        ok = ok && EVP_DigestUpdate(context.get(), key.data(), key.size()) == 1 &&
             EVP_DigestFinal_ex(context.get(), digest.data(), &length) == 1;
        // Any failed step clears `ok`, and the digest must be exactly 32 bytes, or the hex buffer
        // would not be filled as the next round expects.
        if (!ok || length != kDigestBytes) throw std::runtime_error("SHA-256 failed");
        for (std::size_t i = 0; i < kDigestBytes; ++i) {
            // High half first: a byte 0x4F becomes '4' and then 'f'.
            hex[2 * i] = kHex[digest[i] >> 4];
            hex[2 * i + 1] = kHex[digest[i] & 0x0F];
        }
    }
    OPENSSL_cleanse(digest.data(), digest.size());
    return std::string(hex.data(), hex.size());
}

const std::vector<ApiErrorCode>* NetworkClient::IgnoredErrors(ApiName api) {
    const auto& list = IgnoreErrorList();
    auto it = list.find(api);
    return it == list.end() ? nullptr : &it->second;
}

}  // namespace Tarka::Network
