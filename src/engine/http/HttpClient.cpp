#include "engine/http/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace engine::http {

namespace {

void InitCurlOnce() {
    static const CURLcode result = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (result != CURLE_OK) throw std::runtime_error("libcurl could not be initialised");
}

bool IsTokenChar(char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    return std::string_view("!#$%&'*+-.^_`|~").find(c) != std::string_view::npos;
}

// A line break in a field would let a value smuggle extra fields or a second request onto the wire.
void CheckField(const HttpHeaders::Field& field) {
    if (field.name.empty() || !std::all_of(field.name.begin(), field.name.end(), IsTokenChar)) {
        throw std::invalid_argument("invalid HTTP header name");
    }
    if (field.value.find_first_of(std::string_view("\r\n\0", 3)) != std::string::npos) {
        throw std::invalid_argument("HTTP header value holds a line break");
    }
}

std::string_view TrimSpace(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n')) {
        s.remove_suffix(1);
    }
    return s;
}

HttpOutcome ClassifyCurlFailure(CURLcode code) {
    switch (code) {
        case CURLE_WRITE_ERROR:
        case CURLE_BAD_CONTENT_ENCODING:
        case CURLE_OUT_OF_MEMORY:
            return HttpOutcome::DataProcessingError;
        default:
            // Everything else means no usable reply came back: connect, DNS, TLS, time-out, a dropped line.
            return HttpOutcome::ConnectionError;
    }
}

}  // namespace

struct HttpClient::Active {
    std::shared_ptr<HttpTransfer> transfer;
    Completion onComplete;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    std::string uploadBody;  // libcurl reads the POST body from here while the transfer runs
    HttpResponse response;   // filled while receiving; handed over whole on completion
    std::vector<HttpHeaders::Field> receivedFields;
    CancellationRegistration cancellation;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    std::size_t maxBodyBytes = 0;
    // Why the reply was refused while it arrived; empty while it is acceptable.
    std::string fault;
    bool bodyOverCap = false;
    // The request has gone on the wire once.
    bool sent = false;

    // Where the reply's head stands: libcurl hands over each header block (any interim 1xx replies,
    // then the final one) from its status line to its blank line, then a chunked body's trailer.
    bool atBlockStart = true;
    bool interimBlock = false;
    bool finalHeadDone = false;
    std::optional<int64_t> contentLength;

    ~Active() {
        if (easy) curl_easy_cleanup(easy);
        curl_slist_free_all(headerList);
    }

    static int OnBeforeSend(void* self, char*, char*, int, int) {
        auto* active = static_cast<Active*>(self);
        if (active->sent) {
            // libcurl sends again on a new connection when a reused one died before any reply; the server
            // may have acted on the first copy already.
            active->fault = "the connection closed after the request was sent and before any reply";
            return CURL_PREREQFUNC_ABORT;
        }
        active->sent = true;
        return CURL_PREREQFUNC_OK;
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* self) {
        auto* active = static_cast<Active*>(self);
        const size_t bytes = size * count;
        // Counted after decoding, so that a small compressed reply cannot inflate past the cap.
        if (active->maxBodyBytes > 0 && bytes > active->maxBodyBytes - active->response.body.size()) {
            active->RefuseOversizedBody();
            return 0;
        }
        try {
            active->Grow(bytes);
            active->response.body.append(data, bytes);
        } catch (...) {
            return 0;  // libcurl ends the transfer with a write error
        }
        return bytes;
    }

    // Room for `more` bytes of body. The buffer doubles as a string would, but never past the cap: a
    // string's own growth would reserve up to twice the cap for a body cut off at it.
    void Grow(size_t more) {
        std::string& body = response.body;
        const size_t needed = body.size() + more;
        if (needed <= body.capacity()) return;
        size_t target = std::max(needed, 2 * body.capacity());
        if (maxBodyBytes > 0) target = std::min(target, maxBodyBytes);
        // A fresh string takes what it is asked for; reserving on the old one would double it again.
        std::string grown;
        grown.reserve(target);
        grown.append(body);
        body.swap(grown);
    }

    static int OnProgress(void* self, curl_off_t expected, curl_off_t received, curl_off_t, curl_off_t) {
        auto* active = static_cast<Active*>(self);
        active->transfer->_bytesReceived = static_cast<int64_t>(received);
        active->transfer->_bytesExpected = static_cast<int64_t>(expected);
        // The body as it came off the wire: a coded body counts even where it decodes to little.
        if (active->maxBodyBytes > 0 && received > 0 &&
            static_cast<std::uint64_t>(received) > active->maxBodyBytes) {
            active->RefuseOversizedBody();
            return 1;
        }
        return 0;
    }

    static size_t OnHeaderLine(char* data, size_t size, size_t count, void* self) {
        auto* active = static_cast<Active*>(self);
        std::string_view line(data, size * count);
        try {
            if (!active->TakeHeaderLine(line)) return 0;
        } catch (...) {
            return 0;
        }
        return size * count;
    }

    void RefuseOversizedBody() {
        fault = "the reply body is larger than " + std::to_string(maxBodyBytes) + " bytes";
        bodyOverCap = true;
    }

    // False when the reply must be refused (`fault` says why).
    bool TakeHeaderLine(std::string_view line) {
        // A chunked body's trailer: its fields are not the reply's and set nothing.
        if (finalHeadDone) return true;
        if (atBlockStart) {
            atBlockStart = false;
            if (line.starts_with("HTTP/")) {
                // A new status line: an interim 1xx reply's fields do not belong to the final one.
                receivedFields.clear();
                contentLength.reset();
                const std::size_t space = line.find(' ');
                interimBlock =
                    space != std::string_view::npos && space + 1 < line.size() && line[space + 1] == '1';
                return true;
            }
        }
        if (TrimSpace(line).empty()) {
            if (interimBlock) {
                atBlockStart = true;
                interimBlock = false;
            } else {
                finalHeadDone = true;
            }
            return true;
        }
        if ((line.front() == ' ' || line.front() == '\t') && !receivedFields.empty()) {
            // Obsolete line folding continues the previous field's value.
            receivedFields.back().value += ' ';
            receivedFields.back().value += TrimSpace(line);
            return true;
        }
        auto colon = line.find(':');
        if (colon == std::string_view::npos) return true;
        HttpHeaders::Field field{std::string(TrimSpace(line.substr(0, colon))),
                                 std::string(TrimSpace(line.substr(colon + 1)))};
        if (HttpHeaders::NamesEqual(field.name, "Content-Length") && !TakeContentLength(field.value)) {
            return false;
        }
        receivedFields.push_back(std::move(field));
        return true;
    }

    // A length stated twice with different values, or one that no 64-bit length holds, leaves no way to
    // tell where the body ends: libcurl would read it by one of the values.
    bool TakeContentLength(std::string_view value) {
        while (true) {
            const std::size_t comma = value.find(',');
            const std::string_view item = TrimSpace(value.substr(0, comma));
            int64_t length = 0;
            const auto [end, error] = std::from_chars(item.data(), item.data() + item.size(), length);
            if (error == std::errc::result_out_of_range) {
                fault = "the reply's Content-Length does not fit 64 bits";
                return false;
            }
            if (item.empty() || error != std::errc() || end != item.data() + item.size() || length < 0) {
                fault = "the reply's Content-Length is not a number";
                return false;
            }
            if (contentLength && *contentLength != length) {
                fault = "the reply states two different Content-Length values";
                return false;
            }
            contentLength = length;
            if (comma == std::string_view::npos) return true;
            value.remove_prefix(comma + 1);
        }
    }
};

HttpClient::HttpClient(HttpClientOptions options) : _options(options) {
    InitCurlOnce();
    _multi = curl_multi_init();
    _share = curl_share_init();
    if (!_multi || !_share ||
        curl_share_setopt(_share, CURLSHOPT_SHARE, CURL_LOCK_DATA_COOKIE) != CURLSHE_OK) {
        if (_multi) curl_multi_cleanup(_multi);
        if (_share) curl_share_cleanup(_share);
        throw std::runtime_error("libcurl could not create the HTTP client");
    }
}

HttpClient::~HttpClient() {
    for (auto& active : _running) {
        curl_multi_remove_handle(_multi, active->easy);
    }
    for (auto* list : {&_running, &_completed}) {
        for (auto& active : *list) {
            HttpResponse cancelled;
            cancelled.outcome = HttpOutcome::Cancelled;
            cancelled.error = "the HTTP client was destroyed";
            active->transfer->_response = std::move(cancelled);
        }
        list->clear();  // frees the easy handles before the share they use
    }
    curl_multi_cleanup(_multi);
    curl_share_cleanup(_share);
}

std::shared_ptr<const HttpTransfer> HttpClient::Send(HttpRequest request, CancellationToken token,
                                                     Completion onComplete) {
    for (const auto& field : request.headers) CheckField(field);
    if (request.method != HttpMethod::Post && !request.body.empty()) {
        throw std::invalid_argument("only a POST request carries a body");
    }

    auto active = std::make_unique<Active>();
    active->transfer = std::shared_ptr<HttpTransfer>(new HttpTransfer(request.sensitive));
    active->onComplete = std::move(onComplete);
    std::shared_ptr<const HttpTransfer> transfer = active->transfer;
    Active* raw = active.get();

    if (token.IsCancellationRequested()) {
        _completed.push_back(std::move(active));
        Complete(*raw, HttpOutcome::Cancelled, "cancelled before it was sent");
        return transfer;
    }
    _running.push_back(std::move(active));
    Start(*raw, request);
    if (raw->response.outcome == HttpOutcome::Pending) {
        raw->cancellation = token.Register([this, raw] { CancelActive(raw); });
    }
    return transfer;
}

void HttpClient::Start(Active& active, HttpRequest& request) {
    auto refuse = [&](std::string why) {
        auto own = Detach(&active);
        _completed.push_back(std::move(own));
        Complete(active, HttpOutcome::ConnectionError, std::move(why));
    };

    // Only the web's own schemes, and plain http only where the client allows it.
    {
        CURLU* url = curl_url();
        char* scheme = nullptr;
        bool parsed = url && curl_url_set(url, CURLUPART_URL, request.url.c_str(), 0) == CURLUE_OK &&
                      curl_url_get(url, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK;
        std::string schemeText = scheme ? scheme : "";
        curl_free(scheme);
        curl_url_cleanup(url);
        if (!parsed) return refuse("malformed URL");
        bool https = HttpHeaders::NamesEqual(schemeText, "https");
        bool http = HttpHeaders::NamesEqual(schemeText, "http");
        if (http && !_options.allowPlainHttp) return refuse("plain http is not allowed by this client");
        if (!https && !http) return refuse("URL scheme is not allowed: " + schemeText);
    }

    CURL* easy = curl_easy_init();
    if (!easy) return refuse("libcurl could not create a transfer");
    active.easy = easy;

    const HttpHeaders& headers = request.headers;
    for (const auto& field : headers) {
        // "Name;" is libcurl's form for a field sent with an empty value; "Name:" would drop it.
        std::string line = field.value.empty() ? field.name + ";" : field.name + ": " + field.value;
        active.headerList = curl_slist_append(active.headerList, line.c_str());
    }
    // Fields libcurl would add by itself: blank entries suppress them unless the caller sent them.
    std::vector<const char*> suppressed = {"Accept"};
    if (request.method == HttpMethod::Post) {
        suppressed.push_back("Expect");
        suppressed.push_back("Content-Type");
    }
    for (const char* name : suppressed) {
        if (!headers.Contains(name)) {
            active.headerList = curl_slist_append(active.headerList, (std::string(name) + ":").c_str());
        }
    }

    curl_easy_setopt(easy, CURLOPT_PRIVATE, &active);
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, _options.allowPlainHttp ? "http,https" : "https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, active.errorBuffer);
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, active.headerList);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Active::OnBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &active);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &Active::OnHeaderLine);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &active);
    curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, &Active::OnBeforeSend);
    curl_easy_setopt(easy, CURLOPT_PREREQDATA, &active);
    active.maxBodyBytes = request.maxBodyBytes.value_or(_options.maxBodyBytes);
    // A stated length over the cap fails before any of the body arrives (a HEAD reply states the length of
    // a body it does not carry).
    if (active.maxBodyBytes > 0 && request.method != HttpMethod::Head) {
        curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(active.maxBodyBytes));
    }
    // Progress both checks the cap and tells the caller how far the body has come.
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &Active::OnProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &active);
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    // The jar lives in the share; an empty file name turns the cookie engine on without reading a file, and
    // no jar file is ever named, so cookies stay in memory.
    curl_easy_setopt(easy, CURLOPT_SHARE, _share);
    curl_easy_setopt(easy, CURLOPT_COOKIEFILE, "");
    if (const std::string* coding = headers.Find("Accept-Encoding")) {
        curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, coding->c_str());
    }
    if (request.timeoutSeconds > 0) {
        long ms = std::max(1L, std::lround(request.timeoutSeconds * 1000.0));
        curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, ms);
    }
    if (request.connectTimeoutSeconds > 0) {
        long ms = std::max(1L, std::lround(request.connectTimeoutSeconds * 1000.0));
        curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, ms);
    }
    if (request.lowSpeedBytesPerSecond > 0 && request.lowSpeedSeconds > 0) {
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, static_cast<long>(request.lowSpeedBytesPerSecond));
        curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(request.lowSpeedSeconds));
    }
    switch (request.method) {
        case HttpMethod::Get:
            curl_easy_setopt(easy, CURLOPT_HTTPGET, 1L);
            break;
        case HttpMethod::Head:
            curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
            break;
        case HttpMethod::Post:
            active.uploadBody = std::move(request.body);
            curl_easy_setopt(easy, CURLOPT_POST, 1L);
            curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(active.uploadBody.size()));
            curl_easy_setopt(easy, CURLOPT_POSTFIELDS, active.uploadBody.data());
            break;
    }

    if (curl_multi_add_handle(_multi, easy) != CURLM_OK) {
        curl_easy_cleanup(easy);
        active.easy = nullptr;
        return refuse("libcurl could not start the transfer");
    }
}

std::unique_ptr<HttpClient::Active> HttpClient::Detach(Active* active) {
    auto it =
        std::find_if(_running.begin(), _running.end(), [&](const auto& a) { return a.get() == active; });
    if (it == _running.end()) return nullptr;
    auto own = std::move(*it);
    _running.erase(it);
    if (own->easy) curl_multi_remove_handle(_multi, own->easy);
    return own;
}

void HttpClient::Complete(Active& active, HttpOutcome outcome, std::string error) {
    active.response.outcome = outcome;
    active.response.error = std::move(error);
    // A completed request no longer answers its token.
    active.cancellation.Dispose();
}

void HttpClient::FinishFromCurl(Active& active, int curlCode) {
    auto code = static_cast<CURLcode>(curlCode);
    long status = 0;
    curl_easy_getinfo(active.easy, CURLINFO_RESPONSE_CODE, &status);
    active.response.status = static_cast<int32_t>(status);
    active.response.headers = HttpHeaders(std::move(active.receivedFields));

    HttpOutcome outcome;
    std::string error;
    if (!active.fault.empty()) {
        // Refused by the transport itself: no usable reply, and nothing of it is kept.
        outcome = HttpOutcome::ConnectionError;
        error = std::move(active.fault);
        active.response.body.clear();
        active.response.body.shrink_to_fit();
    } else if (code == CURLE_OK) {
        if (status >= 200 && status < 300) {
            outcome = HttpOutcome::Success;
        } else if (status == 304) {
            // The answer to a conditional request, not a failure: nothing new to take.
            outcome = HttpOutcome::NotModified;
        } else {
            outcome = HttpOutcome::HttpError;
            error = "HTTP status " + std::to_string(status);
        }
    } else {
        outcome = ClassifyCurlFailure(code);
        error = active.errorBuffer[0] != '\0' ? active.errorBuffer : curl_easy_strerror(code);
        // The stated length was over the cap.
        if (code == CURLE_FILESIZE_EXCEEDED) active.bodyOverCap = true;
    }
    active.response.bodyOverCap = active.bodyOverCap;
    auto own = Detach(&active);
    _completed.push_back(std::move(own));
    Complete(active, outcome, std::move(error));
}

void HttpClient::CancelActive(Active* active) {
    auto own = Detach(active);
    if (!own) return;
    _completed.push_back(std::move(own));
    Complete(*active, HttpOutcome::Cancelled, "cancelled");
}

void HttpClient::Poll() {
    if (!_running.empty()) {
        int stillRunning = 0;
        curl_multi_perform(_multi, &stillRunning);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(_multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            // The message dies with its handle's removal, so take what it says first.
            CURL* easy = message->easy_handle;
            CURLcode code = message->data.result;
            char* privateData = nullptr;
            curl_easy_getinfo(easy, CURLINFO_PRIVATE, &privateData);
            FinishFromCurl(*reinterpret_cast<Active*>(privateData), code);
        }
    }

    auto delivering = std::move(_completed);
    _completed.clear();
    for (std::size_t i = 0; i < delivering.size(); ++i) {
        std::shared_ptr<HttpTransfer> transfer = delivering[i]->transfer;
        Completion onComplete = std::move(delivering[i]->onComplete);
        transfer->_response = std::move(delivering[i]->response);
        delivering[i].reset();
        if (!onComplete) continue;
        try {
            onComplete(*transfer);
        } catch (...) {
            // Keep the rest for the next Poll rather than losing their completions.
            _completed.insert(_completed.begin(), std::make_move_iterator(delivering.begin() + i + 1),
                              std::make_move_iterator(delivering.end()));
            throw;
        }
    }
}

void HttpClient::ClearCookies() {
    CURL* easy = curl_easy_init();
    if (!easy) throw std::runtime_error("libcurl could not create a handle to clear cookies");
    curl_easy_setopt(easy, CURLOPT_SHARE, _share);
    curl_easy_setopt(easy, CURLOPT_COOKIELIST, "ALL");
    curl_easy_cleanup(easy);
}

}  // namespace engine::http
