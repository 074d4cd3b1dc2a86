/*
 * Keeps the mock switches in the preference store and the canned replies in a fixed table keyed by
 * endpoint. UseMock combines the switches, and MockResponseJson hands out the text that
 * GetMockResponse turns into a record.
 */
#include "net/EditorProfile.h"

#if defined(GAME_DEVELOPER_BUILD)

#include <map>
#include <stdexcept>

#include "engine/platform/Preferences.h"

namespace Tarka::Network {

namespace {

// Only the exact value 1 is on; a stored 2 reads as off, just like a missing key.
bool Read(std::string_view key) {
    return engine::Preferences::GetInt(key, 0) == 1;
}
void Write(std::string_view key, bool on) {
    engine::Preferences::SetInt(key, on ? 1 : 0);
}

// One canned reply, for the login: 1000 free rubies and an empty asset list, every other field zero.
const std::map<ApiName, std::string>& MockResponses() {
    static const std::map<ApiName, std::string> responses = {
        {ApiName::AccountLogin, R"({"virtual_currency":{"free_amount":1000},"asset":{"values":[]}})"},
    };
    return responses;
}

}  // namespace

bool EditorProfile::EnableLocal() {
    return Read("tarka_enable_local");
}
void EditorProfile::SetEnableLocal(bool on) {
    Write("tarka_enable_local", on);
}
bool EditorProfile::EnableMock() {
    return Read("tarka_use_mock");
}
void EditorProfile::SetEnableMock(bool on) {
    Write("tarka_use_mock", on);
}
bool EditorProfile::SelectMockApi() {
    return Read("tarka_use_mock_select");
}
void EditorProfile::SetSelectMockApi(bool on) {
    Write("tarka_use_mock_select", on);
}

// AccountLogin gives "tarka_use_mock_AccountLogin". Changing a name that ToString returns
// therefore loses the switch stored under the old one.
std::string EditorProfile::MockApiKey(ApiName api) {
    return "tarka_use_mock_" + std::string(ToString(api));
}

bool EditorProfile::EnableMockApi(ApiName api) {
    return Read(MockApiKey(api)) && HasMockResponse(api);
}
void EditorProfile::SetEnableMockApi(ApiName api, bool on) {
    Write(MockApiKey(api), on);
}

// Without SelectMockApi the endpoint is not looked at, so this can be true for one that has no
// canned reply; ask HasMockResponse before fetching the text.
bool EditorProfile::UseMock(ApiName api) {
    return EnableMock() && (!SelectMockApi() || EnableMockApi(api));
}

bool EditorProfile::HasMockResponse(ApiName api) {
    return MockResponses().contains(api);
}

// The reference points into a static table and stays valid until the process ends.
const std::string& EditorProfile::MockResponseJson(ApiName api) {
    const auto& responses = MockResponses();
    auto it = responses.find(api);
    if (it == responses.end()) {
        throw std::out_of_range("no canned reply for " + std::string(ToString(api)));
    }
    return it->second;
}

}  // namespace Tarka::Network

#endif
