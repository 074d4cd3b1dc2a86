// Every save record as the device's disk holds it (MessagePack, after the store has decrypted it): the
// first byte picks the record, the rest is its stored form. A record read from anything writes a form
// that reads back, and the saved bundle state goes through what follows its reading.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzSetup.h"
#include "SaveRecords.h"
#include "engine/codec/CodecError.h"
#include "engine/codec/Serializer.h"
#include "engine/codec/TypeName.h"

namespace {

using engine::codec::CodecError;
using engine::codec::Serializer;

template <class T>
void Exercise(T&) {}

void Exercise(AssetBundleSave& save) {
    save.Initialize();
    std::vector<std::string> names;
    for (const auto& [name, info] : save.DownloadedAssets()) names.push_back(name);
    (void)save.CreateAssetBundleList(names);
    (void)save.GetAssetListNeedToDownload();
}

void Exercise(StaminaSave& save) {
    save.SetMaxStamina(save.MaxStamina, 1800);
    (void)save.GetHeartData();
    save.ValidateAndFix();
}

struct Decode {
    engine::codec::ByteSpan bytes;

    template <class T>
    void operator()() const {
        std::shared_ptr<T> record;
        try {
            record = Serializer::Deserialize<std::shared_ptr<T>>(bytes);
        } catch (const CodecError&) {
            return;
        }
        if (!record) return;
        Exercise(*record);
        try {
            (void)Serializer::Deserialize<std::shared_ptr<T>>(Serializer::Serialize(record));
        } catch (const CodecError& error) {
            fuzz::Fail("the written form of a " + engine::codec::TypeName<T>() +
                       " does not read back: " + error.what());
        }
    }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SetUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::Choice choice = fuzz::Choose(data, size, fuzz::SaveRecords::Size);
    fuzz::SaveRecords::At(choice.index, Decode{choice.bytes});
    return 0;
}
