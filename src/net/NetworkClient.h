#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/CancellationToken.h"
#include "engine/http/HttpClient.h"
#include "engine/task/Task.h"
#include "net/ApiErrorCode.h"
#include "net/ApiInfo.h"
#include "net/ApiName.h"
#include "net/GetParameter.h"
#include "net/messages/MessageCodec.h"

namespace Tarka::Network {

struct ApiError;

// One call of the game server: built complete by a factory (URL, body, request hash and stamp headers),
// sent once, classified into a RequestResult, and read with DeserializeResponse after Success. Failures
// show the standard popups (each returns to the title) unless the caller or the endpoint's ignore list
// silences them; nothing is retried. Main thread only.
class NetworkClient {
public:
    enum class RequestResult : int32_t {
        Success = 0,
        NetworkError = 1,
        ServerError = 2,
        Maintenance = 3,
        Cancel = 4
    };

    // Runs once, on the main thread, when the call has ended: with the result, and with the exception the
    // awaiting caller must see (OperationCanceledException for Cancel), or null.
    using Completion = std::function<void(RequestResult, std::exception_ptr)>;

    static constexpr int32_t DefaultTimeoutSeconds = 10;

    // POST of the record's JSON ("{}" for a null record).
    template <class T>
    static std::unique_ptr<NetworkClient> CreatePost(ApiName api, const std::shared_ptr<T>& record) {
        return std::unique_ptr<NetworkClient>(
            new NetworkClient(api, record ? MessageCodec::ToJson(*record) : std::string("{}")));
    }
    // POST of "{}", for endpoints whose requests carry no fields.
    static std::unique_ptr<NetworkClient> CreatePost(ApiName api);
    // GET with the parameters' query string (none when null).
    static std::unique_ptr<NetworkClient> CreateGet(ApiName api, const GetParameter* parameters = nullptr);

    ~NetworkClient();
    NetworkClient(const NetworkClient&) = delete;
    NetworkClient& operator=(const NetworkClient&) = delete;

    // Sends the request and completes with its result, after any popup has been pushed (the popup is
    // still open then). Cancelling the token ends the call as Cancel and the task as cancelled. The
    // client must outlive the task.
    //     auto client = NetworkClient::CreatePost(ApiName::ShopBuy, request);
    //     if (co_await client->Send(token) == NetworkClient::RequestResult::Success)
    //         Apply(client->DeserializeResponse<Tarka::Response::ShopBuy>());
    engine::Task<RequestResult> Send(engine::CancellationToken token = {});

    // The callback form under Send. `onDone` runs once, inside a later poll of the transport, after any popup
    // has been pushed (the popup is still open then). Cancelling the token ends the call as Cancel.
    // std::logic_error on a second send or after Dispose.
    void Start(engine::CancellationToken token, Completion onDone);

    // The reply body mapped to T: null after Dispose, before a reply, or for an empty body.
    // engine::codec::CodecError when the body is not JSON or not a T.
    template <class T>
    std::shared_ptr<T> DeserializeResponse() const {
        const std::string* body = ReplyBody();
        if (body == nullptr || body->empty()) return nullptr;
        return MessageCodec::FromJson<std::shared_ptr<T>>(*body);
    }

    RequestResult Result() const { return _result; }
    ApiErrorCode ErrorCode() const { return _errorCode; }
    bool PreventMaintenanceDialog() const { return _preventMaintenanceDialog; }
    void SetPreventMaintenanceDialog(bool value) { _preventMaintenanceDialog = value; }
    bool PreventErrorDialog() const { return _preventErrorDialog; }
    void SetPreventErrorDialog(bool value) { _preventErrorDialog = value; }
    // Seconds for the whole call; a negative value counts as 0 (no limit).
    void SetTimeout(int32_t seconds) { _timeOut = seconds; }

    ApiName Api() const { return _api; }
    // The request as it goes on the wire (the time-out is set by Start); null after Dispose.
    const engine::http::HttpRequest* Request() const { return _request ? &*_request : nullptr; }

    // Releases the request and reply; a call still in flight is cancelled. A second call does nothing.
    void Dispose();

    // The value of "X-QUENDALIX": 12 rounds of lowercase-hex SHA-256 over the text followed by the key,
    // starting from path + body. The first form uses the transport's key.
    static std::string CalcRequestHash(std::string_view path, std::string_view body);
    static std::string CalcRequestHash(std::string_view path, std::string_view body, std::string_view key);

    // The endpoint's codes that show no error popup, whatever the caller set; null when it has none.
    static const std::vector<ApiErrorCode>* IgnoredErrors(ApiName api);

private:
    struct Flight;

    NetworkClient(ApiName api, std::string body, std::string query = {});

    const std::string* ReplyBody() const;
    void Finish(const engine::http::HttpTransfer& transfer);
    void ClassifyFailure(const engine::http::HttpResponse& response);
    void ParseApiError();
    void ShowErrorDialog() const;

    ApiName _api;
    std::optional<engine::http::HttpRequest> _request;
    std::shared_ptr<const engine::http::HttpTransfer> _transfer;
    std::shared_ptr<const ApiError> _error;
    int32_t _timeOut = DefaultTimeoutSeconds;
    RequestResult _result = RequestResult::Success;
    ApiErrorCode _errorCode{};
    bool _preventMaintenanceDialog = false;
    bool _preventErrorDialog = false;
    bool _started = false;
    // Alive while the call is in flight; the transfer's callback reaches this client only through it.
    std::shared_ptr<Flight> _flight;
    engine::CancellationSource _cancel;
};

}  // namespace Tarka::Network
