#pragma once

#include <string>
#include <string_view>

// The names of the local files the game keeps in the persistent data folder and its "master" folder.
class SaveName {
public:
    static constexpr std::string_view UserSave = "us.pbs";
    static constexpr std::string_view Master = "mst.pbs";
    static constexpr std::string_view AssetBundle = "ab.pbs";
    static constexpr std::string_view Notification = "nt.pbs";

    // The MD5 of the name's UTF-8 bytes as 32 lowercase hexadecimal digits.
    static std::string Md5HashedName(std::string_view name);
    // The cache file of one master table, named by the hash of the table's key so any key makes a
    // valid file name.
    static std::string DataTableName(std::string_view dataTableName);
};
