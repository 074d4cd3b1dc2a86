#include "title/login/DataTableRefresh.h"

#include <memory>
#include <utility>

#include "app/dialogs/ConnectingScope.h"
#include "app/text/Language.h"
#include "app/text/TextManager.h"
#include "engine/codec/CodecError.h"
#include "engine/core/CancellationToken.h"
#include "engine/platform/Log.h"
#include "masterdata/DataTableProperty.h"
#include "masterdata/Datatable.h"
#include "masterdata/MasterData.h"
#include "net/ApplicationStatus.h"
#include "net/ClientHooks.h"
#include "net/GetParameter.h"
#include "net/NetworkClient.h"
#include "net/messages/DatatableMessages.h"

using Tarka::Network::ApiName;
using Tarka::Network::ClientHooks;
using Tarka::Network::NetworkClient;

namespace {

// Ends a download whose reply cannot be used as one that lacks its tables: the connection message,
// whose OK returns to the title.
[[noreturn]] void FailUnreadable() {
    ClientHooks::ShowMessage(
        "", ClientHooks::Text("ui_api_error_connection"), [] { ClientHooks::TransitionToTitle(); },
        Tarka::Network::MessagePopupType::Small);
    throw engine::FailureShownException();
}

}  // namespace

std::string DataTableRefresh::RequestSuffix(const std::string& languageSuffix) {
    if (Tarka::DataType::Language::IsValidSuffix(languageSuffix)) return languageSuffix;
    return Tarka::DataType::Language::GetDefaultSuffix();
}

engine::Task<void> DataTableRefresh::LoadDataTable(std::string languageSuffix) {
    const std::string suffix = RequestSuffix(languageSuffix);
    Tarka::Network::GetParameter parameters;
    parameters.AddString("suffix", suffix);

    std::shared_ptr<Tarka::Response::DatatableGet> reply;
    {
        Nimbel::UI::ConnectingScope connecting;
        std::unique_ptr<NetworkClient> client = NetworkClient::CreateGet(ApiName::DatatableGet, &parameters);
        const NetworkClient::RequestResult result = co_await client->Send();
        if (result != NetworkClient::RequestResult::Success) {
            // The client has shown its dialog, which returns to the title.
            client->Dispose();
            throw engine::FailureShownException();
        }
        try {
            reply = client->DeserializeResponse<Tarka::Response::DatatableGet>();
        } catch (const engine::codec::CodecError& error) {
            engine::Log::Warning(std::string("the reply of /datatable does not decode: ") + error.what());
        }
        client->Dispose();
    }
    // A success without tables would leave the game without them: nothing is installed, and the player
    // is told as for a lost connection and sent back to the title.
    if (!reply || !reply->datatable || !reply->datatable->values) FailUnreadable();
    const Tarka::Definition::Datatable& datatable = *reply->datatable;
    try {
        // Every table and text is decoded before any is installed, so that a download that does not
        // decode changes nothing.
        const DataTableProperty tables = DataTableProperty::Decode(*datatable.values);
        (void)TextManager::Instance().UpdateFromApiResponse(*datatable.values, suffix);
        (void)Tarka::Setting::MasterData::Instance().UpdateFromApiResponse(tables, datatable.updated_at);
    } catch (const engine::codec::CodecError& error) {
        engine::Log::Warning(std::string("the tables of /datatable do not decode: ") + error.what());
        FailUnreadable();
    } catch (const Tarka::Setting::DatatableSaveError& error) {
        // What was cached stays; the stamp stays old, so the next login asks for the tables again.
        engine::Log::Warning(error.what());
        FailUnreadable();
    }
    Tarka::Network::ApplicationStatus::SetShouldUpdateDatatable(false);
}
