/*
 * Turns JSON text or a cache file into immutable tables and writes tables back to the cache.
 * Downloaded and shipped texts both pass through FromJson, whose result goes to the Datatable
 * constructor that drops nulls and builds the index. UpdateDatatable chains decoding,
 * SaveDatatable and the return in that order, so the cache is written only from rows that decoded.
 * LoadDatatable reads back what SaveDatatable wrote, under the same file name and folder.
 */
#include "masterdata/Datatable.h"

#include "engine/codec/Bytes.h"
#include "engine/codec/CodecError.h"
#include "engine/codec/JsonArrayWindows.h"
#include "engine/codec/JsonConverter.h"
#include "engine/codec/MessagePackReader.h"
#include "engine/codec/Serializer.h"
#include "engine/platform/Log.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/Resources.h"
#include "masterdata/DataTableProperty.h"
#include "store/LocalData.h"
#include "store/SaveFolder.h"
#include "store/SaveName.h"

namespace Tarka::Setting {

// Both ways below end in the same constructor, so a caller cannot tell which one read the text.
template <class T>
std::shared_ptr<const Datatable<T>> Datatable<T>::FromJson(std::string_view json) {
    // A long table is read a window of rows at a time; a text that reading leaves takes the way below.
    if (std::optional<RowList> rows =
            engine::codec::FromJsonArrayInWindows<Row>(json, *engine::codec::SerializerOptions::Default()))
        return std::make_shared<const Datatable>(std::move(*rows));
    // The list formatter reads nil as an empty list; a table text of nil would then pass for a table with
    // no rows and overwrite a good cache.
    std::optional<RowList> rows = engine::codec::Serializer::FromJson<std::optional<RowList>>(json);
    // The text "null" decodes without an error to an empty optional, so it has to be rejected
    // here; "[]" gives a present list of length zero and passes as a table with no rows.
    if (!rows)
        throw engine::codec::DecodeError("Datatable<" + T::Name +
                                         ">: the table text is null, not a list of rows");
    return std::make_shared<const Datatable>(std::move(*rows));
}

// An absent text and an empty one differ: nullopt keeps the current table, while "" goes to
// FromJson and throws DecodeError.
template <class T>
std::shared_ptr<const Datatable<T>> Datatable<T>::UpdateDatatable(
    const std::optional<std::string>& remoteData, std::shared_ptr<const Datatable> current,
    std::string_view name, bool* staleCache) {
    // Cleared before anything can throw, so a caller that catches an error does not read a
    // leftover true.
    if (staleCache) *staleCache = false;
    if (!remoteData) return current ? std::move(current) : std::make_shared<const Datatable>();
    // Decoding must come before saving: a bad text throws here while the cache file is still
    // untouched.
    std::shared_ptr<const Datatable> table = FromJson(*remoteData);
    // The decoded rows are saved, not the raw text, so nulls in the download do not reach the
    // file. A DatatableSaveError passes through and the new table is dropped.
    const bool cached = SaveDatatable(*table, name);
    if (staleCache) *staleCache = !cached;
    return table;
}

template <class T>
std::shared_ptr<const Datatable<T>> Datatable<T>::LoadDatatable(std::string_view name) {
    // SaveDatatable builds the name the same way; change both together or saved tables are no
    // longer found.
    const std::string fileName = SaveName::DataTableName(name);
    // Null tells the caller that there is no cache file, which an empty table could not.
    if (!engine::PersistentData::Exists(std::string(SaveFolder::MasterData) + "/" + fileName)) return nullptr;
    return std::make_shared<const Datatable>(
        Nimbel::LocalData::Load<RowList>(fileName, SaveFolder::MasterData));
}

template <class T>
bool Datatable<T>::SaveDatatable(const Datatable& table, std::string_view name) {
    const Nimbel::SaveStatus status =
        Nimbel::LocalData::Save(table.RowData(), SaveName::DataTableName(name), SaveFolder::MasterData);
    if (status) return true;
    // Tested before the error kinds because the file already holds the new rows; only the flush
    // after the rename failed, so this counts as saved.
    if (status.Replaced()) {
        engine::Log::Warning("Datatable: the cache of " + std::string(name) +
                             " is replaced but not yet safe on the disk: " + status.detail);
        return true;
    }
    // Returns false instead of throwing, so that UpdateDatatable can still hand out the new table
    // and set staleCache.
    if (status.error == Nimbel::SaveError::Replace) {
        engine::Log::Warning("Datatable: the cache of " + std::string(name) +
                             " was not replaced: " + status.detail);
        return false;
    }
    throw DatatableSaveError("Datatable: the cache of " + std::string(name) +
                             " was not written: " + status.detail);
}

// Only a missing resource gives an empty table; a shipped text that does not decode throws
// DecodeError, as a download would.
template <class T>
std::shared_ptr<const Datatable<T>> Datatable<T>::LoadDatatableFromResources(std::string_view name) {
    const std::optional<std::string> text = engine::Resources::LoadText("Master/" + std::string(name));
    return text ? FromJson(*text) : std::make_shared<const Datatable>();
}

// The tables of DataTableProperty; a table added there and missing here fails to link.
template class Datatable<BannerMaster>;
template class Datatable<ChallengeMaster>;
template class Datatable<CharacterLevelMaster>;
template class Datatable<CharacterMaster>;
template class Datatable<CharacterRewardMaster>;
template class Datatable<CurrencyMaster>;
template class Datatable<DecoEffectMaster>;
template class Datatable<DecoMaster>;
template class Datatable<DecoProductionEffectMaster>;
template class Datatable<DecoProductionMaster>;
template class Datatable<GachaItemMaster>;
template class Datatable<IconMaster>;
template class Datatable<ItemMaster>;
template class Datatable<LocationEffectMaster>;
template class Datatable<LocationMaster>;
template class Datatable<LocationSkinMaster>;
template class Datatable<PlayerLevelMaster>;
template class Datatable<PuzzleItemMaster>;
template class Datatable<PuzzleModeMaster>;
template class Datatable<QuestMaster>;
template class Datatable<SettingMaster>;
template class Datatable<ShopConditionsMaster>;
template class Datatable<ShopGroupMaster>;
template class Datatable<ShopMaster>;
template class Datatable<ShopSaleMaster>;
template class Datatable<SpotDropGroupMaster>;
template class Datatable<SpotMaster>;
template class Datatable<SpotStageMaster>;
template class Datatable<SpotTreasureGroupMaster>;
template class Datatable<TrunkItemMaster>;
template class Datatable<TutorialMaster>;

}  // namespace Tarka::Setting
