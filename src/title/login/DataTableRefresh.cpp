#include "title/login/DataTableRefresh.h"

#include <memory>
#include <utility>

#include "app/ConnectingScope.h"
#include "app/Language.h"
#include "app/TextManager.h"
#include "engine/core/CancellationToken.h"
#include "masterdata/MasterData.h"
#include "net/ApplicationStatus.h"
#include "net/ClientHooks.h"
#include "net/GetParameter.h"
#include "net/NetworkClient.h"
#include "net/messages/DatatableMessages.h"

using Tarka::Network::ApiName;
using Tarka::Network::ClientHooks;
using Tarka::Network::NetworkClient;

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
            throw engine::OperationCanceledException();
        }
        reply = client->DeserializeResponse<Tarka::Response::DatatableGet>();
        client->Dispose();
    }
    // A success without tables would leave the game without them: nothing is installed, and the player
    // is told as for a lost connection and sent back to the title.
    if (!reply || !reply->datatable || !reply->datatable->values) {
        ClientHooks::ShowMessage(
            "", ClientHooks::Text("ui_api_error_connection"), [] { ClientHooks::TransitionToTitle(); },
            Tarka::Network::MessagePopupType::Small);
        throw engine::OperationCanceledException();
    }
    const Tarka::Definition::Datatable& datatable = *reply->datatable;
    (void)TextManager::Instance().UpdateFromApiResponse(*datatable.values, suffix);
    (void)Tarka::Setting::MasterData::Instance().UpdateFromApiResponse(*datatable.values,
                                                                       datatable.updated_at);
    Tarka::Network::ApplicationStatus::SetShouldUpdateDatatable(false);
}
