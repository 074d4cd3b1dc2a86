// The master data of a "/datatable" reply: every table as the JSON text of its rows, and the texts of
// both languages. The first byte picks the form: 0, the whole reply's JSON; 1 to 33, the text of one
// payload member alone (the tables in payload order, then the English and Japanese texts). The tables
// are decoded as the login decodes them before installing any; the texts are installed.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "FuzzSetup.h"
#include "MasterMembers.h"
#include "app/text/TextManager.h"
#include "engine/codec/CodecError.h"
#include "masterdata/DataTableProperty.h"
#include "masterdata/RemoteMasterData.h"
#include "net/messages/DatatableMessages.h"
#include "net/messages/MessageCodec.h"

namespace {

void Decode(const RemoteMasterData& values) {
    try {
        (void)DataTableProperty::Decode(values);
        (void)TextManager::Instance().UpdateFromApiResponse(values, "en");
    } catch (const engine::codec::CodecError&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SetUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::Choice choice = fuzz::Choose(data, size, 1 + fuzz::MasterMembers.size());
    if (choice.index > 0) {
        RemoteMasterData values;
        values.*fuzz::MasterMembers[choice.index - 1].member = std::string(choice.Text());
        Decode(values);
        return 0;
    }
    std::shared_ptr<Tarka::Response::DatatableGet> reply;
    try {
        reply = Tarka::Network::MessageCodec::FromJson<std::shared_ptr<Tarka::Response::DatatableGet>>(
            choice.Text());
    } catch (const engine::codec::CodecError&) {
        return 0;
    }
    if (reply && reply->datatable && reply->datatable->values) Decode(*reply->datatable->values);
    return 0;
}
