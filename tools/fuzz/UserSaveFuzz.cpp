// The user save as the device's disk holds it. The first byte picks the layer: 0, the record's stored
// form (MessagePack), read member by member; 1, the whole encrypted file "us.pbs" as the store reads it
// at start-up, which keeps an unreadable file aside and gives a new record.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <memory>

#include "FuzzSetup.h"
#include "engine/codec/CodecError.h"
#include "engine/codec/Serializer.h"
#include "engine/platform/PersistentData.h"
#include "playerdata/UserSave.h"
#include "store/LocalData.h"
#include "store/SaveName.h"

namespace {

using engine::codec::CodecError;
using engine::codec::Serializer;

void ReadRecord(engine::codec::ByteSpan bytes) {
    std::shared_ptr<UserSave> user;
    try {
        user = Serializer::Deserialize<std::shared_ptr<UserSave>>(bytes);
    } catch (const CodecError&) {
        return;
    }
    if (!user) return;
    try {
        (void)Serializer::Deserialize<std::shared_ptr<UserSave>>(Serializer::Serialize(user));
    } catch (const CodecError& error) {
        fuzz::Fail(std::string("the written form of a user save does not read back: ") + error.what());
    }
}

void ReadFile(engine::codec::ByteSpan bytes) {
    const std::string name(SaveName::UserSave);
    {
        std::ofstream out(fuzz::DataFolder() / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    Nimbel::LoadOutcome outcome = Nimbel::LoadOutcome::Missing;
    const auto user = Nimbel::LocalData::Load<std::shared_ptr<UserSave>>(name, {}, outcome);
    if (!user) fuzz::Fail("the store gave no user save");
    Nimbel::LocalData::Delete(name);
    Nimbel::LocalData::Delete(Nimbel::LocalData::KeptAsideName(name));
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SetUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::Choice choice = fuzz::Choose(data, size, 2);
    if (choice.index == 0) {
        ReadRecord(choice.bytes);
    } else {
        ReadFile(choice.bytes);
    }
    return 0;
}
