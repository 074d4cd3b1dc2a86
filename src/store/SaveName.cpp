/*
 * Builds a table's cache file name by hashing the name's bytes and adding an extension, 36
 * characters in all.
 */
#include "store/SaveName.h"

#include "engine/codec/Crypto.h"

std::string SaveName::Md5HashedName(std::string_view name) {
    return engine::codec::Crypto::Md5Hex(engine::codec::AsBytes(name));
}

std::string SaveName::DataTableName(std::string_view dataTableName) {
    return Md5HashedName(dataTableName) + ".pdt";
}
