#pragma once

// Developer builds only: switches for answering server calls with canned replies. The server client
// never consults them; they are kept for the developer menus.
#if defined(GAME_DEVELOPER_BUILD)

#include <memory>
#include <string>

#include "engine/codec/JsonConverter.h"
#include "engine/codec/Serializer.h"
#include "net/ApiName.h"

namespace Tarka::Network {

// The switches live in the preference store as integers (1 is on; a missing key reads as off).
class EditorProfile {
public:
    static bool EnableLocal();
    static void SetEnableLocal(bool on);
    static bool EnableMock();
    static void SetEnableMock(bool on);
    static bool SelectMockApi();
    static void SetSelectMockApi(bool on);
    // On only when its switch is on and the endpoint has a canned reply.
    static bool EnableMockApi(ApiName api);
    static void SetEnableMockApi(ApiName api, bool on);
    // EnableMock(), and with SelectMockApi() also EnableMockApi(api).
    static bool UseMock(ApiName api);

    static bool HasMockResponse(ApiName api);
    // The canned reply of the endpoint as the server would send it; std::out_of_range when it has none.
    static const std::string& MockResponseJson(ApiName api);
    // The canned reply read into the endpoint's response record.
    template <class T>
    static std::shared_ptr<T> GetMockResponse(ApiName api) {
        const engine::codec::Bytes bytes = engine::codec::JsonConverter::ToMessagePack(MockResponseJson(api));
        return engine::codec::Serializer::Deserialize<std::shared_ptr<T>>(bytes);
    }

    // "tarka_use_mock_" followed by the endpoint's member name.
    static std::string MockApiKey(ApiName api);
};

}  // namespace Tarka::Network

#endif
