/*
 * Fills one table with the formatters of the server messages when the shared instance is first
 * requested, and afterwards only looks types up in it.
 */
#include "net/messages/NetworkSchemaResolver.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "net/messages/ApiError.h"
#include "net/messages/MessageRows.h"

namespace MessagePack::Resolvers {

namespace rows = Tarka::Network::detail;

NetworkSchemaResolver::NetworkSchemaResolver() {
    using engine::codec::OptionalFormatter;
    // Lists of plain numbers and strings need rows of their own, because AddRecordList covers only
    // lists whose elements are shared_ptr to a record.
    _rows.Add<std::optional<std::vector<std::int32_t>>, OptionalFormatter<std::vector<std::int32_t>>>();
    _rows.Add<std::optional<std::vector<std::string>>, OptionalFormatter<std::vector<std::string>>>();
    _rows.Add<Tarka::Network::ApiError, Formatters::Tarka::Network::ApiErrorFormatter>();

    rows::AddAccountRows(_rows);
    rows::AddMigrationRows(_rows);
    rows::AddDatatableRows(_rows);
    rows::AddRankingRows(_rows);
    rows::AddHomeRows(_rows);
    rows::AddUserRows(_rows);
    rows::AddVirtualCurrencyRows(_rows);
    rows::AddTrunkRows(_rows);
    rows::AddGachaRows(_rows);
    rows::AddHeartRows(_rows);
    rows::AddProfileRows(_rows);
    rows::AddShopRows(_rows);
    rows::AddCouponRows(_rows);
    rows::AddItemRows(_rows);
    rows::AddSpotRows(_rows);
    rows::AddQuestRows(_rows);
    rows::AddChallengeRows(_rows);
    rows::AddEventRows(_rows);
    rows::AddCollectionRows(_rows);
}

std::shared_ptr<const NetworkSchemaResolver> NetworkSchemaResolver::Instance() {
    // A local static is initialised once, even when several threads arrive together. The
    // constructor is private, which rules out make_shared, so the object is created with new.
    static const std::shared_ptr<const NetworkSchemaResolver> instance(new NetworkSchemaResolver());
    return instance;
}

const engine::codec::FormatterBase* NetworkSchemaResolver::GetFormatter(std::type_index type) const {
    // A type without a row gives null, which lets the chain go on to its next resolver.
    return _rows.GetFormatter(type);
}

}  // namespace MessagePack::Resolvers
