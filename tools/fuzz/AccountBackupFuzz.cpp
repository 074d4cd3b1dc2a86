// The account backup text that the server hands back on a migration: Base64 of gzip of the user save's
// stored form, inflated no further than the setting allows.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "FuzzSetup.h"
#include "engine/codec/CodecError.h"
#include "playerdata/UserSave.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SetUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::shared_ptr<UserSave> user;
    try {
        user = UserSave::FromBackup(text);
    } catch (const engine::codec::CodecError&) {
        return 0;
    }
    if (!user) fuzz::Fail("a backup that reads gave no user save");
    try {
        (void)UserSave::FromBackup(user->ToBackup());
    } catch (const engine::codec::CodecError& error) {
        fuzz::Fail(std::string("a backup written from a backup does not read: ") + error.what());
    }
    return 0;
}
