// The write-through save of a grown player's whole record (500 placed decos, 200 spots, the progression
// filled in) and its load at start-up, beside the bare work on the same bytes measured here too: encode
// and encrypt (salt, key derivation, cipher), and decrypt and decode. What the save adds on top is the
// temporary file flushed to the disk and renamed over "us.pbs"; what the load adds is reading the file.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <msgpack.hpp>
#include <string>

#include "RatioBench.h"
#include "RawStore.h"
#include "ScratchGame.h"
#include "engine/codec/Crypto.h"
#include "engine/codec/MessagePackWriter.h"
#include "engine/codec/Serializer.h"
#include "playerdata/UserSave.h"
#include "engine/platform/PersistentData.h"
#include "store/LocalData.h"
#include "store/LocalStoreSettings.h"
#include "store/SaveName.h"

namespace {

using engine::codec::Bytes;
using engine::codec::Crypto;
using engine::codec::Serializer;
using Nimbel::LocalData;

// A passphrase of the store's length: the key derivation costs the same.
const engine::codec::ByteSpan kPassphrase = engine::codec::AsBytes(std::string_view("0123456789abcdef"));

// Every value set here comes from constants and loop counters, so each benchmark that calls this
// works on the same contents and their times can be compared. The loop bounds decide how large the
// record is; changing one shifts the figures of all the benchmarks below.
std::shared_ptr<UserSave> GrownUser() {
    auto user = std::make_shared<UserSave>();
    user->UpdateUser(123456, "a-password-of-some-length");
    user->Profile->Xp = 250000;
    user->Heart = std::make_shared<StaminaSave>(StaminaSave::Create(20, 600));
    user->MapSave = std::make_shared<MapSave>();
    MapEditData layout;
    // Fills rows of 40 tiles: 12 full rows and a last one of 20. The ids repeat after 120 decos,
    // so the list holds many entries of the same deco. For i = 499 the entry is id 1019 at tile
    // {19, 12} with false.
    for (std::int32_t i = 0; i < 500; ++i)
        layout.placedDecoList.emplace_back(1000 + i % 120, TileCoordinate{i % 40, i / 40}, i % 3 == 0);
    for (std::int32_t location = 1; location <= 20; ++location)
        layout.SetLocationSkin(location, location * 10);
    user->MapSave->UpdateMapEditData(layout);
    // The 200 spots here are what the load benchmarks compare ReleasedSpotCount() with, so this
    // bound and those checks must change together. Levels run from 1 to 10 and modes from 1 to 3:
    // spot 200 gets level 1, play count 600 and mode 3.
    for (std::int32_t spot = 1; spot <= 200; ++spot) {
        user->Spot->SetSpotLevel(spot, 1 + spot % 10);
        user->Spot->SetPlayCount(spot, spot * 3);
        user->PuzzleMode->SetPuzzleMode(spot, static_cast<PuzzleModeType>(1 + spot % 3));
        // One count for each pair of spot and level, 600 pairs in all.
        for (std::int32_t level = 1; level <= 3; ++level)
            user->Achievement->PuzzleClearCount.IncrementCount(spot, level);
    }
    for (std::int32_t location = 1; location <= 20; ++location)
        user->Spot->AddScenarioDisplayedLocation(location);
    for (std::int32_t quest = 1; quest <= 300; ++quest) user->Quest->AddClearedQuest(quest);
    for (std::int32_t item = 1; item <= 400; ++item) user->Achievement->FoundPuzzleItem.IncrementCount(item);
    for (std::int32_t reward = 1; reward <= 100; ++reward)
        user->Achievement->ReceivedCharacterReward.IncrementCount(reward);
    for (std::int32_t booster = 1; booster <= 3; ++booster) {
        user->Achievement->BoosterUseCount.IncrementCount(booster);
        user->ManagedItem->Add(static_cast<std::int32_t>(ItemType::Booster), booster, 5);
    }
    for (std::int32_t material = 1; material <= 60; ++material)
        user->ManagedItem->Add(static_cast<std::int32_t>(ItemType::Material), material, material);
    {
        // 300 reached total challenges, most of them claimed.
        engine::codec::MessagePackWriter writer;
        // The bytes are laid out by hand as the save's serialized form: an outer array of one
        // field, which holds an array of 300 pairs of id and flag. MessagePack arrays carry their
        // length in front and have no end mark, so each header must match the number of values
        // written after it.
        writer.WriteArrayHeader(1);
        writer.WriteArrayHeader(300);
        for (std::int32_t id = 1; id <= 300; ++id) {
            writer.WriteArrayHeader(2);
            writer.WriteInt(id);
            // False for the multiples of 7, which makes 42 of the 300 entries false and 258 true.
            writer.WriteBool(id % 7 != 0);
        }
        *user->Challenge = Serializer::Deserialize<ChallengeSave>(writer.Data());
    }
    for (std::int32_t character = 1; character <= 30; ++character) user->Character->GetCharacter(character);
    for (std::int32_t production = 1; production <= 40; ++production)
        user->ProductionDeco->AddProduction(production, 638400000000000000 + production);
    for (std::int32_t shop = 1; shop <= 30; ++shop) user->Shop->AddPackagePurchasedCount(shop);
    for (std::int32_t drop = 0; drop < 5; ++drop) user->DroppedRuby->AddDrop(30, 7, 1704060000 + drop);
    user->Terms->TermsOfUseAgreement = true;
    return user;
}

// The size reported is that of the serialized record before encryption. It serializes the record
// once more, so callers run it after their timed loop.
void Counters(benchmark::State& state, const UserSave& user) {
    state.counters["record_bytes"] = static_cast<double>(Serializer::Serialize(user).size());
}

void EncodeAndEncrypt(benchmark::State& state) {
    // Declared before the record, so the game is composed before GrownUser runs and is torn down
    // only after the record is released.
    ScratchGame game;
    const auto user = GrownUser();
    for (auto _ : state) {
        const Bytes plaintext = Serializer::Serialize(*user);
        // A new salt on every pass gives a new key, so the derivation below has to run in full
        // each time.
        const Bytes salt = Crypto::RandomBytes(LocalData::BlockSize);
        const Bytes iv = Crypto::RandomBytes(LocalData::BlockSize);
        // The derivation repeats its hash IterationCount times, so its cost follows that setting
        // and does not depend on the size of the record, unlike the serializing and the cipher.
        const Bytes key =
            Crypto::Pbkdf2HmacSha1(kPassphrase, salt, LocalData::IterationCount, Crypto::AesKeySize);
        benchmark::DoNotOptimize(Crypto::Aes128CbcEncrypt(key, iv, plaintext));
    }
    Counters(state, *user);
}
BENCHMARK(EncodeAndEncrypt)->Unit(benchmark::kMicrosecond);

void UserSaveSave(benchmark::State& state) {
    ScratchGame game;
    const auto user = GrownUser();
    for (auto _ : state) {
        if (!user->Save()) state.SkipWithError("the save failed");
    }
    Counters(state, *user);
}
// Time spent waiting for the disk is not CPU time, so the wall clock is used for the result and
// for choosing the number of iterations.
BENCHMARK(UserSaveSave)->Unit(benchmark::kMicrosecond)->UseRealTime();

void DecryptAndDecode(benchmark::State& state) {
    ScratchGame game;
    const auto user = GrownUser();
    // Salt and IV are kept beside the ciphertext, because decryption gives back the plaintext only
    // with the same key and the same IV.
    const Bytes salt = Crypto::RandomBytes(LocalData::BlockSize);
    const Bytes iv = Crypto::RandomBytes(LocalData::BlockSize);
    const Bytes ciphertext = Crypto::Aes128CbcEncrypt(
        Crypto::Pbkdf2HmacSha1(kPassphrase, salt, LocalData::IterationCount, Crypto::AesKeySize), iv,
        Serializer::Serialize(*user));
    for (auto _ : state) {
        // Derived inside the loop although the result is the same each time: moved out, the figure
        // would cover the cipher and the decode alone.
        const Bytes key =
            Crypto::Pbkdf2HmacSha1(kPassphrase, salt, LocalData::IterationCount, Crypto::AesKeySize);
        const Bytes plaintext = Crypto::Aes128CbcDecrypt(key, iv, ciphertext);
        // Decodes into a new shared record on each pass, the same form in which UserSaveLoad
        // receives its result.
        benchmark::DoNotOptimize(std::make_shared<UserSave>(Serializer::Deserialize<UserSave>(plaintext)));
    }
    Counters(state, *user);
}
BENCHMARK(DecryptAndDecode)->Unit(benchmark::kMicrosecond);

void UserSaveLoad(benchmark::State& state) {
    ScratchGame game;
    const auto user = GrownUser();
    // Saved once before the timing starts, so every pass loads the same file.
    if (!user->Save()) state.SkipWithError("the save failed");
    for (auto _ : state) {
        auto loaded = LocalData::Load<std::shared_ptr<UserSave>>(SaveName::UserSave);
        // 200 is the number of spots GrownUser fills in, so a record without them is reported
        // instead of being timed as a good load.
        if (loaded->Spot->ReleasedSpotCount() != 200) state.SkipWithError("the load gave another record");
        benchmark::DoNotOptimize(loaded);
    }
    Counters(state, *user);
}
BENCHMARK(UserSaveLoad)->Unit(benchmark::kMicrosecond);

// The load of the grown save at start-up against reading and decrypting the same file by hand and
// unpacking it with msgpack-cxx into its own object tree: a yardstick that builds no typed maps at all,
// so it is faster than a decode into the save's maps would be.
void RatioUserSaveLoad(benchmark::State& state) {
    ScratchGame game;
    const auto user = GrownUser();
    if (!user->Save()) state.SkipWithError("the save failed");
    // Built from the app's own store settings, since the yardstick has to decrypt a file that the
    // save above wrote.
    const bench::RawStore raw(Nimbel::LocalStoreSettings::FromAppSettings());
    const std::filesystem::path path = *engine::PersistentData::FullPath(SaveName::UserSave);
    bench::RunRatio(
        state, "load of the grown user save, " + std::to_string(Serializer::Serialize(*user).size()) +
                   " bytes, to a msgpack-cxx unpack", 1.5,
        [&] {
            auto loaded = LocalData::Load<std::shared_ptr<UserSave>>(SaveName::UserSave);
            if (loaded->Spot->ReleasedSpotCount() != 200) state.SkipWithError("the load gave another record");
            benchmark::DoNotOptimize(loaded);
        },
        [&] {
            // The file is read again on every pass, so the yardstick pays for the read just as the
            // load does.
            const std::vector<std::uint8_t> plain = raw.Decrypt(bench::RawStore::ReadFile(path));
            // The handle owns the unpacked tree and goes out of scope with the step, so freeing
            // the tree is timed along with building it.
            msgpack::object_handle handle =
                msgpack::unpack(reinterpret_cast<const char*>(plain.data()), plain.size());
            benchmark::DoNotOptimize(handle.get());
        });
    Counters(state, *user);
}
BENCHMARK(RatioUserSaveLoad)->Unit(benchmark::kMicrosecond);

// The decode alone, without the key derivation and the cipher that both sides of the load share.
void RatioUserSaveDecode(benchmark::State& state) {
    ScratchGame game;
    const auto user = GrownUser();
    // Serialized once up front, so both sides decode the same bytes from memory and no file is
    // read.
    const Bytes plain = Serializer::Serialize(*user);
    bench::RunRatio(
        state, "decode of the grown user save, " + std::to_string(plain.size()) + " bytes, to a msgpack-cxx unpack",
        1.5,
        [&] { benchmark::DoNotOptimize(std::make_shared<UserSave>(Serializer::Deserialize<UserSave>(plain))); },
        [&] {
            msgpack::object_handle handle =
                msgpack::unpack(reinterpret_cast<const char*>(plain.data()), plain.size());
            benchmark::DoNotOptimize(handle.get());
        });
}
BENCHMARK(RatioUserSaveDecode)->Unit(benchmark::kMicrosecond);

}  // namespace
