/*
 * Exercises saving and loading of encrypted records in a folder on disk, and pins down what
 * callers can rely on when something goes wrong. The tests save a record, then damage its bytes,
 * switch the configured key or arm a file fault, and look at what the next load or save reports.
 * Loads answer trouble with a new record and a log line, saves answer it with a status, and the
 * backup text functions throw instead. The key, the armed faults and the joined resolvers are
 * reached through static calls, so the order of those calls within a test matters.
 */
#include "store/LocalData.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/codec/ArrayRecordFormatter.h"
#include "engine/codec/Base64.h"
#include "engine/codec/Formatter.h"
#include "engine/codec/Gzip.h"
#include "engine/codec/OrderedMap.h"
#include "engine/codec/TableResolver.h"
#include "engine/platform/Log.h"
#include "engine/platform/PersistentData.h"
#include "store/ItemCount.h"
#include "store/SaveFolder.h"
#include "store/SaveIfChanged.h"
#include "store/SaveName.h"
#include "store/SettingSave.h"
#include "store/StoreFixture.h"

namespace {

using engine::FileOperation;
using engine::PersistentData;
using engine::codec::Base64;
using engine::codec::Bytes;
using engine::codec::Gzip;
using engine::codec::Serializer;
using Nimbel::LocalData;
using Nimbel::LocalStoreSettings;
using Nimbel::SaveError;
using Texts = engine::OrderedMap<std::string, std::string>;

class LocalDataTest : public store_testing::StoreFixture {};

// The salt and the IV take one block each, so the ciphertext starts at 2 * kBlock.
constexpr auto kBlock = LocalData::BlockSize;

// Undoes the exchange of the stored blocks, lets `change` edit the real salt and IV, and redoes it.
void EditRealBlocks(Bytes& file, const std::function<void(std::uint8_t* salt, std::uint8_t* iv)>& change) {
    std::span<std::uint8_t, kBlock> salt(file.data(), kBlock);
    std::span<std::uint8_t, kBlock> iv(file.data() + kBlock, kBlock);
    LocalData::Transform(salt, iv);
    change(salt.data(), iv.data());
    LocalData::Transform(salt, iv);
}

// The ciphertext is the plaintext rounded up to the next block, with a whole extra block when it
// already fills one: 15 bytes give (15 / 16 + 1) * 16 = 16, but 16 bytes give 32. Taking the
// length from the serializer counts the MessagePack prefix of the text too.
TEST_F(LocalDataTest, AFileIsTheTwoBlocksThenWholeCipherBlocks) {
    // Plaintexts on both sides of each block boundary: padding always adds 1 to 16 bytes.
    for (std::size_t length : {0u, 10u, 13u, 14u, 29u, 30u, 45u, 200u}) {
        const std::string text(length, 'x');
        const std::size_t plaintext = Serializer::Serialize(text).size();
        ASSERT_TRUE(LocalData::Save(text, "record.pbs"));
        const Bytes file = ReadFile("record.pbs");
        EXPECT_EQ(file.size(), LocalData::HeaderSize + (plaintext / kBlock + 1) * kBlock) << length;
        EXPECT_EQ(LocalData::Load<std::string>("record.pbs"), text);
    }
}

// Equal records must not be recognisable as equal files, so a save uses a new salt and IV and the
// ciphertext follows them. Comparing the three parts separately matters: a repeated salt would
// otherwise hide behind a new IV.
TEST_F(LocalDataTest, TwoSavesOfOneRecordDifferEverywhereAndLoadEqual) {
    const SettingSave record{40, 60};
    ASSERT_TRUE(LocalData::Save(record, "a.pbs"));
    ASSERT_TRUE(LocalData::Save(record, "b.pbs"));
    const Bytes a = ReadFile("a.pbs");
    const Bytes b = ReadFile("b.pbs");
    // With equal lengths, the ciphertexts compared below can differ only in content.
    ASSERT_EQ(a.size(), b.size());
    const auto part = [](const Bytes& file, std::size_t from, std::size_t to) {
        return Bytes(file.begin() + static_cast<std::ptrdiff_t>(from),
                     file.begin() + static_cast<std::ptrdiff_t>(to));
    };
    EXPECT_NE(part(a, 0, kBlock), part(b, 0, kBlock)) << "salt";
    EXPECT_NE(part(a, kBlock, 2 * kBlock), part(b, kBlock, 2 * kBlock)) << "IV";
    EXPECT_NE(part(a, 2 * kBlock, a.size()), part(b, 2 * kBlock, b.size())) << "ciphertext";
    EXPECT_EQ(LocalData::Load<SettingSave>("a.pbs"), record);
    EXPECT_EQ(LocalData::Load<SettingSave>("b.pbs"), record);
}

// Two saves of one record give different bytes, as the test above shows. That makes the bytes a
// witness for writing: unchanged bytes mean that no save took place, changed bytes mean that one
// did.
TEST_F(LocalDataTest, SaveIfChangedWritesNothingForTheRecordTheFileHoldsUnlessTheFileChangedSince) {
    const SettingSave record{40, 60};
    ASSERT_TRUE(LocalData::Save(record, "us.pbs"));
    const Bytes written = ReadFile("us.pbs");
    ASSERT_TRUE(Nimbel::SaveIfChanged(record, "us.pbs"));
    EXPECT_EQ(ReadFile("us.pbs"), written) << "the same record is not written again";
    ASSERT_TRUE(LocalData::Save(record, "us.pbs"));
    EXPECT_NE(ReadFile("us.pbs"), written) << "a plain save always writes";
    ASSERT_TRUE(Nimbel::SaveIfChanged(SettingSave{1, 2}, "us.pbs"));
    EXPECT_EQ(LocalData::Load<SettingSave>("us.pbs"), (SettingSave{1, 2}));

    // Whatever happened to the file since the save that wrote it, the next save of the record writes it.
    struct Case {
        const char* name;
        std::function<void()> change;
    };
    const std::vector<Case> cases = {
        {"deleted", [] { LocalData::Delete("us.pbs"); }},
        {"one byte changed in place",
         [] {
             Bytes file = ReadFile("us.pbs");
             // The length stays the same, so comparing sizes alone would miss this change.
             file.back() ^= 0x01;
             WriteFile("us.pbs", file);
         }},
        {"cut short",
         [] {
             Bytes file = ReadFile("us.pbs");
             // Dropping a whole block keeps the ciphertext a multiple of the block size.
             file.resize(file.size() - kBlock);
             WriteFile("us.pbs", file);
         }},
        {"replaced by another file of the record",
         [&] {
             ASSERT_TRUE(LocalData::Save(record, "other.pbs"));
             // The file now holds the same record in other bytes and would load as equal. It still
             // counts as changed, since it is not what the last save under this name wrote.
             ASSERT_TRUE(PersistentData::Replace("other.pbs", "us.pbs"));
         }},
        {"written under another key",
         [&] {
             const LocalStoreSettings shipped = LocalStoreSettings::FromAppSettings();
             LocalData::Configure(LocalStoreSettings(shipped.Table(), shipped.Multiplier(), shipped.XorMask(),
                                                     {1, 2, 3, 4}, shipped.MaxFileBytes()));
             ASSERT_TRUE(LocalData::Save(record, "us.pbs"));
             // The shipped key is back before SaveIfChanged runs, so the record, the name and the
             // key all match the first save; just the file on disk does not.
             LocalData::Configure(shipped);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a fresh save, so the change is the only reason left for
        // SaveIfChanged to write.
        ASSERT_TRUE(LocalData::Save(record, "us.pbs"));
        c.change();
        // A deleted file is taken as empty bytes, from which a newly written file is bound to
        // differ.
        const Bytes changed = LocalData::Exist("us.pbs") ? ReadFile("us.pbs") : Bytes();
        ASSERT_TRUE(Nimbel::SaveIfChanged(record, "us.pbs"));
        EXPECT_NE(ReadFile("us.pbs"), changed);
        EXPECT_EQ(LocalData::Load<SettingSave>("us.pbs"), record);
    }
}

// To the caller, damage looks like a first start: a default record or an empty collection, with no
// exception and no null pointer. Each kind of damage is tried on a small record, a list and a map,
// because the result type decides what "new" means.
TEST_F(LocalDataTest, DamagedFilesLoadAsNewRecordsAndEmptyCollections) {
    struct Case {
        const char* name;
        std::function<void(Bytes&)> damage;
    };
    const std::vector<Case> cases = {
        {"only the two blocks", [](Bytes& f) { f.resize(LocalData::HeaderSize); }},
        {"shorter than the two blocks", [](Bytes& f) { f.resize(LocalData::HeaderSize - 1); }},
        {"empty", [](Bytes& f) { f.clear(); }},
        {"ciphertext cut inside a block", [](Bytes& f) { f.pop_back(); }},
        // Flipping the byte before the last block flips the padding byte itself: never valid padding.
        {"broken padding",
         [](Bytes& f) {
             // In CBC a plain block is XORed with the cipher block before it, so this flip lands
             // on the last plain byte, the padding length. The values 1 to 16 become 254 to 239,
             // all out of range. For the list, 23 bytes of MessagePack are padded by 9; flipping
             // byte 47 of its 64-byte file turns that 9 into 246.
             if (f.size() > LocalData::HeaderSize + kBlock)
                 f[f.size() - kBlock - 1] ^= 0xff;
             else
                 EditRealBlocks(f, [](std::uint8_t*, std::uint8_t* iv) { iv[kBlock - 1] ^= 0xff; });
         }},
        {"exchange not undone",
         [](Bytes& f) {
             // Load runs the exchange once more by itself, so after this extra pass it ends up
             // with a salt and an IV other than those used to encrypt.
             LocalData::Transform(std::span<std::uint8_t, kBlock>(f.data(), kBlock),
                                  std::span<std::uint8_t, kBlock>(f.data() + kBlock, kBlock));
         }},
        {"salt altered",
         [](Bytes& f) { EditRealBlocks(f, [](std::uint8_t* salt, std::uint8_t*) { salt[3] ^= 1; }); }},
    };
    std::vector<std::int32_t> list(20);
    std::iota(list.begin(), list.end(), 1);
    const Texts texts{{"title", "A hidden-object town"}, {"ok", "OK"}};

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The files are saved again for each case because the case before left them damaged.
        ASSERT_TRUE(LocalData::Save(SettingSave{40, 60}, "us.pbs"));
        ASSERT_TRUE(LocalData::Save(list, "list.pdt", "master"));
        ASSERT_TRUE(LocalData::Save(texts, "text_en.ls", "master"));
        // Shows that the record loads before the damage, so the default found afterwards is the
        // work of the damage.
        ASSERT_EQ(LocalData::Load<SettingSave>("us.pbs"), (SettingSave{40, 60}));
        for (const char* name : {"us.pbs", "master/list.pdt", "master/text_en.ls"}) {
            Bytes file = ReadFile(name);
            c.damage(file);
            WriteFile(name, file);
        }
        EXPECT_EQ(LocalData::Load<SettingSave>("us.pbs"), SettingSave{});
        EXPECT_TRUE(LocalData::Load<std::vector<std::int32_t>>("list.pdt", "master").empty());
        // A load into a shared_ptr must still hand out an object when the file is bad, so that
        // callers can use it without testing for null.
        const auto shared = LocalData::Load<std::shared_ptr<std::vector<std::int32_t>>>("list.pdt", "master");
        ASSERT_NE(shared, nullptr);
        EXPECT_TRUE(shared->empty());
        EXPECT_TRUE(LocalData::Load<Texts>("text_en.ls", "master").empty());
    }
}

// Each of the two other keys differs from the shipped one in a single setting, which shows that
// the table and the positions both take part in reading. The last load in each round, under the
// key that wrote the file, proves that the file itself was good.
TEST_F(LocalDataTest, AFileReadsOnlyUnderTheKeyThatWroteIt) {
    const LocalStoreSettings shipped = LocalStoreSettings::FromAppSettings();
    // A reversed table has the same length and the same characters, so it passes the checks of the
    // constructor.
    const LocalStoreSettings otherTable(std::string(shipped.Table().rbegin(), shipped.Table().rend()),
                                        shipped.Multiplier(), shipped.XorMask(), shipped.ExchangePositions(),
                                        shipped.MaxFileBytes());
    const LocalStoreSettings otherPositions(shipped.Table(), shipped.Multiplier(), shipped.XorMask(),
                                            {1, 2, 3, 4}, shipped.MaxFileBytes());

    for (const LocalStoreSettings* other : {&otherTable, &otherPositions}) {
        LocalData::Configure(*other);
        ASSERT_TRUE(LocalData::Save(SettingSave{40, 60}, "us.pbs"));
        LocalData::Configure(shipped);
        EXPECT_EQ(LocalData::Load<SettingSave>("us.pbs"), SettingSave{});
        LocalData::Configure(*other);
        EXPECT_EQ(LocalData::Load<SettingSave>("us.pbs"), (SettingSave{40, 60}));
    }
}

TEST_F(LocalDataTest, NilAndForeignPlaintextsLoadAsNewRecords) {
    ASSERT_TRUE(LocalData::Save(std::shared_ptr<SettingSave>(), "nil.pbs"));
    // Nil is a single byte in MessagePack; 15 bytes of padding bring it to one cipher block after
    // the header.
    EXPECT_EQ(ReadFile("nil.pbs").size(), LocalData::HeaderSize + kBlock);
    EXPECT_EQ(LocalData::Load<SettingSave>("nil.pbs"), SettingSave{});
    const auto shared = LocalData::Load<std::shared_ptr<SettingSave>>("nil.pbs");
    ASSERT_NE(shared, nullptr);
    EXPECT_EQ(*shared, SettingSave{});
    // Only an optional record tells a stored nil (none) from a damaged or missing file (a new record).
    EXPECT_EQ(LocalData::Load<std::optional<SettingSave>>("nil.pbs"), std::nullopt);
    // The length is one that a real save can produce, so the load has to fail on the content and
    // not on the size.
    WriteFile("damaged.pbs", engine::codec::Bytes(LocalData::HeaderSize + kBlock, 7));
    // Comparing an optional with a plain record also demands that it holds a value; nullopt would
    // fail here.
    EXPECT_EQ(LocalData::Load<std::optional<SettingSave>>("damaged.pbs"), SettingSave{});
    EXPECT_EQ(LocalData::Load<std::optional<SettingSave>>("missing.pbs"), SettingSave{});

    // Valid MessagePack of another shape: a string, a record with a float, a record followed by more bytes.
    ASSERT_TRUE(LocalData::Save(std::string("volume"), "string.pbs"));
    ASSERT_TRUE(LocalData::Save(std::vector<double>{40.5}, "float.pbs"));
    ASSERT_TRUE(LocalData::Save(std::vector<SettingSave>{{40, 60}, {1, 2}}, "two.pbs"));
    for (const char* name : {"string.pbs", "float.pbs", "two.pbs"})
        EXPECT_EQ(LocalData::Load<SettingSave>(name), SettingSave{}) << name;
}

TEST_F(LocalDataTest, AnUnreadableFileIsLoggedAndLoadsAsANewRecord) {
    ASSERT_TRUE(LocalData::Save(SettingSave{40, 60}, "us.pbs"));
    engine::LogCapture log;
    // The armed fault hits just the next read, which is why the second load below succeeds with no
    // reset in between.
    PersistentData::FailNext(FileOperation::Read);
    EXPECT_EQ(LocalData::Load<SettingSave>("us.pbs"), SettingSave{});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "us.pbs"));
    // The file is untouched and reads once the fault is gone.
    EXPECT_EQ(LocalData::Load<SettingSave>("us.pbs"), (SettingSave{40, 60}));
}

// A record that cannot be read may still be worth rescuing, and the next save would overwrite it.
// So the failed load itself makes the copy, before the caller has a chance to save, and reports
// Unreadable through the outcome.
TEST_F(LocalDataTest, AFileThatGivesNoRecordIsLoggedAndKeptAsideBeforeASaveReplacesIt) {
    struct Case {
        const char* name;
        const char* directory;
        std::function<void(const char* directory)> store;
    };
    const std::vector<Case> cases = {
        {"not of this store", "", [](const char*) { WriteFile("us.pbs", Bytes(48, 0x5a)); }},
        {"shorter than the two blocks", "", [](const char*) { WriteFile("us.pbs", Bytes(20, 1)); }},
        {"a record of another shape", "master",
         [](const char* directory) {
             // Unlike the two cases above, this file is properly encrypted, so the failure arises
             // from the shape of the record.
             ASSERT_TRUE(LocalData::Save(std::string("volume"), "us.pbs", directory));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string name =
            std::string(c.directory).empty() ? "us.pbs" : std::string(c.directory) + "/us.pbs";
        // The directory is part of the name: "us.pbs" in "master" is kept as
        // "master/us.pbs.unreadable".
        const std::string kept = LocalData::KeptAsideName("us.pbs", c.directory);
        ASSERT_EQ(kept, name + ".unreadable");
        c.store(c.directory);
        const Bytes stored = ReadFile(name);

        // Starts with a value other than the expected one, so the check below proves that the load
        // set it.
        Nimbel::LoadOutcome outcome = Nimbel::LoadOutcome::Read;
        {
            engine::LogCapture log;
            EXPECT_EQ(LocalData::Load<SettingSave>("us.pbs", c.directory, outcome), SettingSave{});
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, name + " gives no record"));
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "kept aside as " + kept));
        }
        EXPECT_EQ(outcome, Nimbel::LoadOutcome::Unreadable);
        EXPECT_EQ(ReadFile(name), stored) << "the load changes nothing of the file";
        EXPECT_EQ(ReadFile(kept), stored);
        // Making the copy must leave no temporary file behind either.
        EXPECT_FALSE(PersistentData::Exists(LocalData::TempFileName));

        // A save replaces the file, not the copy; a later failure leaves the first copy as it is.
        ASSERT_TRUE(LocalData::Save(SettingSave{40, 60}, "us.pbs", c.directory));
        EXPECT_EQ(LocalData::Load<SettingSave>("us.pbs", c.directory, outcome), (SettingSave{40, 60}));
        EXPECT_EQ(outcome, Nimbel::LoadOutcome::Read);
        // These bytes differ from the first bad file, so overwriting the kept copy would show up
        // in the comparison below. The first copy wins because it is the one most likely to hold
        // the player's data.
        WriteFile(name, Bytes(64, 0x33));
        {
            engine::LogCapture log;
            EXPECT_EQ(LocalData::Load<SettingSave>("us.pbs", c.directory, outcome), SettingSave{});
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "the copy kept earlier as " + kept));
        }
        EXPECT_EQ(outcome, Nimbel::LoadOutcome::Unreadable);
        EXPECT_EQ(ReadFile(kept), stored);
        // The first two cases share one name. A copy left here would make the load of the next
        // case report an earlier copy instead of making its own.
        ASSERT_TRUE(PersistentData::Delete(kept));
        ASSERT_TRUE(PersistentData::Delete(name));
    }

    // A copy that fails is told and leaves nothing; the next failed load tries again.
    WriteFile("us.pbs", Bytes(48, 0x5a));
    // Makes just the next copy fail; the load still returns a new record, and the one after it can
    // make the copy.
    PersistentData::FailNext(FileOperation::Copy);
    {
        engine::LogCapture log;
        EXPECT_EQ(LocalData::Load<SettingSave>("us.pbs"), SettingSave{});
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "cannot be kept aside"));
    }
    EXPECT_FALSE(PersistentData::Exists("us.pbs.unreadable"));
    EXPECT_FALSE(PersistentData::Exists(LocalData::TempFileName));
    EXPECT_EQ(LocalData::Load<SettingSave>("us.pbs"), SettingSave{});
    EXPECT_EQ(ReadFile("us.pbs.unreadable"), Bytes(48, 0x5a));

    // A missing file is no failure: nothing is logged or kept.
    engine::LogCapture log;
    // Starts as Read so that Missing has to come from the load. Missing and Unreadable give the
    // same record, and the outcome is what tells them apart.
    Nimbel::LoadOutcome outcome = Nimbel::LoadOutcome::Read;
    EXPECT_EQ(LocalData::Load<SettingSave>("missing.pbs", "", outcome), SettingSave{});
    EXPECT_EQ(outcome, Nimbel::LoadOutcome::Missing);
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_FALSE(PersistentData::Exists("missing.pbs.unreadable"));
}

TEST_F(LocalDataTest, WithoutAKeySavesFailAndFilesLoadAsNewRecords) {
    ASSERT_TRUE(LocalData::Save(SettingSave{40, 60}, "us.pbs"));
    const Bytes before = ReadFile("us.pbs");
    // The file was written while a key was configured, so it is good; what is absent from here on
    // is the means to read or replace it.
    LocalData::ResetConfiguration();
    engine::LogCapture log;
    const Nimbel::SaveStatus status = LocalData::Save(SettingSave{1, 2}, "us.pbs");
    EXPECT_EQ(status.error, SaveError::NoKey);
    EXPECT_EQ(ReadFile("us.pbs"), before);
    EXPECT_EQ(LocalData::Load<SettingSave>("us.pbs"), SettingSave{});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "us.pbs"));
}

TEST_F(LocalDataTest, ALeftoverTemporaryFileIsNeverReadAndIsDeletedByTheNextSave) {
    // A complete, valid file left under the temporary name by an interrupted save.
    ASSERT_TRUE(LocalData::Save(SettingSave{1, 2}, "other.pbs"));
    // Replace moves the finished file onto the temporary name, which gives the state between the
    // write and the rename of a save that was cut off.
    ASSERT_TRUE(PersistentData::Replace("other.pbs", std::string(LocalData::TempFileName)));
    EXPECT_EQ(LocalData::Load<SettingSave>("us.pbs"), SettingSave{});
    EXPECT_FALSE(LocalData::Exist("us.pbs"));

    ASSERT_TRUE(LocalData::Save(SettingSave{40, 60}, "us.pbs"));
    EXPECT_FALSE(PersistentData::Exists(LocalData::TempFileName));
    EXPECT_EQ(LocalData::Load<SettingSave>("us.pbs"), (SettingSave{40, 60}));
}

// The folder must not exist at the start, or the test would not show that the save creates it.
TEST_F(LocalDataTest, TheFirstSaveIntoAFolderCreatesItAndKeepsTheTemporaryFileAtTheRoot) {
    EXPECT_FALSE(PersistentData::DirectoryExists(SaveFolder::MasterData));
    const std::string table = SaveName::DataTableName("spot_stage");
    ASSERT_TRUE(LocalData::Save(std::vector<std::int32_t>{3, 1, 2}, table, SaveFolder::MasterData));
    EXPECT_TRUE(PersistentData::DirectoryExists(SaveFolder::MasterData));
    EXPECT_EQ(LocalData::Load<std::vector<std::int32_t>>(table, SaveFolder::MasterData),
              (std::vector<std::int32_t>{3, 1, 2}));
    // Exist looks in the persistent data folder itself.
    EXPECT_FALSE(LocalData::Exist(table));
    EXPECT_FALSE(PersistentData::Exists("master/dtf"));
    EXPECT_FALSE(PersistentData::Exists(LocalData::TempFileName));
    ASSERT_TRUE(SaveFolder::PersistentSavePath(SaveFolder::MasterData));
    EXPECT_EQ(*SaveFolder::PersistentSavePath(SaveFolder::MasterData), TempDir() / "master");
}

// No formatter is registered for this type, so serializing it fails before any file is touched.
struct Unregistered {};

// A save writes a temporary file first and then moves it over the target, so a failure up to and
// including the move leaves the old bytes in place. Each case breaks one step and expects its own
// error, with the file named in the detail.
TEST_F(LocalDataTest, AFailedStepIsReportedAndLeavesTheTargetAsItWas) {
    struct Case {
        const char* name;
        std::function<void()> inject;
        SaveError expected;
    };
    const std::vector<Case> cases = {
        {"write of the temporary file", [] { PersistentData::FailNext(FileOperation::Write); },
         SaveError::WriteTemporary},
        {"replace", [] { PersistentData::FailNext(FileOperation::Replace); }, SaveError::Replace},
        {"no key", [] { LocalData::ResetConfiguration(); }, SaveError::NoKey},
    };
    // Read before the loop because the "no key" case clears the configuration, and the load at the
    // end of each round needs it back.
    const LocalStoreSettings key = LocalStoreSettings::FromAppSettings();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(LocalData::Save(SettingSave{40, 60}, "us.pbs", "master"));
        const Bytes before = ReadFile("master/us.pbs");
        // Armed after the good save, because a fault hits the next operation of its kind and would
        // otherwise break the preparation.
        c.inject();
        const Nimbel::SaveStatus status = LocalData::Save(SettingSave{1, 2}, "us.pbs", "master");
        EXPECT_FALSE(status);
        EXPECT_EQ(status.error, c.expected) << status.detail;
        EXPECT_NE(status.detail.find("us.pbs"), std::string::npos) << status.detail;
        EXPECT_EQ(ReadFile("master/us.pbs"), before);
        LocalData::Configure(key);
        EXPECT_EQ(LocalData::Load<SettingSave>("us.pbs", "master"), (SettingSave{40, 60}));
        // The next save goes through and clears what the failed one left.
        ASSERT_TRUE(LocalData::Save(SettingSave{1, 2}, "us.pbs", "master"));
        EXPECT_EQ(LocalData::Load<SettingSave>("us.pbs", "master"), (SettingSave{1, 2}));
        EXPECT_FALSE(PersistentData::Exists(LocalData::TempFileName));
    }

    ASSERT_TRUE(LocalData::Save(SettingSave{40, 60}, "us.pbs"));
    const Bytes before = ReadFile("us.pbs");
    // The detail names the type here, since that is what someone has to register to cure the
    // error.
    const Nimbel::SaveStatus unregistered = LocalData::Save(Unregistered{}, "us.pbs");
    EXPECT_EQ(unregistered.error, SaveError::Serialize);
    EXPECT_NE(unregistered.detail.find("Unregistered"), std::string::npos) << unregistered.detail;
    EXPECT_EQ(ReadFile("us.pbs"), before);

    PersistentData::FailNext(FileOperation::CreateDirectory);
    // The folder "new" does not exist yet, so the save has to create it and runs into the fault.
    const Nimbel::SaveStatus folder = LocalData::Save(SettingSave{}, "mst.pbs", "new");
    EXPECT_EQ(folder.error, SaveError::CreateFolder);
    EXPECT_FALSE(PersistentData::DirectoryExists("new"));
}

// This is the one failure here that comes after the move: the new record is already in place, but
// its survival of a power loss is not confirmed. Ok() is therefore false while Replaced() is true,
// and a caller must not conclude from the error that the old record is still there.
TEST_F(LocalDataTest, AFailedFolderFlushAfterTheRenameIsReportedWithTheNewFileInPlace) {
    ASSERT_TRUE(LocalData::Save(SettingSave{40, 60}, "us.pbs", "master"));
    PersistentData::FailNext(FileOperation::FlushFolder);
    const Nimbel::SaveStatus status = LocalData::Save(SettingSave{1, 2}, "us.pbs", "master");
    EXPECT_EQ(status.error, SaveError::FlushFolder) << status.detail;
    EXPECT_FALSE(status.Ok());
    EXPECT_TRUE(status.Replaced());
    EXPECT_NE(status.detail.find("us.pbs"), std::string::npos) << status.detail;
    EXPECT_EQ(LocalData::Load<SettingSave>("us.pbs", "master"), (SettingSave{1, 2}));
    EXPECT_FALSE(PersistentData::Exists(LocalData::TempFileName));

    // The other failures leave the old file, and say so.
    PersistentData::FailNext(FileOperation::Replace);
    EXPECT_FALSE(LocalData::Save(SettingSave{3, 4}, "us.pbs", "master").Replaced());
    EXPECT_EQ(LocalData::Load<SettingSave>("us.pbs", "master"), (SettingSave{1, 2}));
}

// The store with the fixture's key and another cap.
LocalStoreSettings WithCap(std::uint64_t maxFileBytes) {
    // Only the cap differs, so files saved under the fixture's key stay readable and a refusal can
    // come from their size alone.
    const LocalStoreSettings key = LocalStoreSettings::FromAppSettings();
    return LocalStoreSettings(key.Table(), key.Multiplier(), key.XorMask(), key.ExchangePositions(),
                              maxFileBytes);
}

// The cap is inclusive: a file of exactly `size` bytes is read, and with the cap at size - 1 the
// same file is refused.
TEST_F(LocalDataTest, AFileAboveTheSizeCapIsNotReadAndLoadsAsNewAndNoSaveMakesOne) {
    std::vector<std::int32_t> big(500);
    std::iota(big.begin(), big.end(), 1000);
    ASSERT_TRUE(LocalData::Save(big, "list.pdt", "master"));
    const std::size_t size = ReadFile("master/list.pdt").size();
    const Nimbel::SaveStatus small = LocalData::Save(std::vector<std::int32_t>{1}, "small.pdt", "master");
    ASSERT_TRUE(small);
    const Bytes smallFile = ReadFile("master/small.pdt");

    LocalData::Configure(WithCap(size));
    EXPECT_EQ(LocalData::Load<std::vector<std::int32_t>>("list.pdt", "master"), big);  // at the cap: read

    LocalData::Configure(WithCap(size - 1));
    {
        engine::LogCapture log;
        EXPECT_TRUE(LocalData::Load<std::vector<std::int32_t>>("list.pdt", "master").empty());
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "list.pdt"));
    }
    // What could never be read back is not written: the old file stays.
    const Nimbel::SaveStatus status = LocalData::Save(big, "small.pdt", "master");
    EXPECT_EQ(status.error, SaveError::TooLarge) << status.detail;
    EXPECT_EQ(ReadFile("master/small.pdt"), smallFile);
}

TEST_F(LocalDataTest, AHugeFileLoadsAsNewWithoutBeingRead) {
    // Sparse: 4 TiB as the file system reports it, no data on the disk and none read into memory.
    WriteFile("us.pbs", Bytes(64, 1));
    // resize_file needs an existing file, hence the 64 bytes written first.
    std::filesystem::resize_file(TempDir() / "us.pbs", std::uintmax_t{1} << 42);
    engine::LogCapture log;
    EXPECT_EQ(LocalData::Load<SettingSave>("us.pbs"), SettingSave{});
    EXPECT_EQ(LocalData::Load<std::optional<SettingSave>>("us.pbs"), SettingSave{});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "us.pbs"));
    // Never a record of this store, which writes no file above the cap: not copied either.
    EXPECT_FALSE(PersistentData::Exists("us.pbs.unreadable"));
}

// A record whose reading fails outside the codec's errors, as a fault in a record's own code might.
struct Fragile {
    std::int32_t value = 0;
};

// Stores the value as a bare integer and chooses the failure by it: 1 throws a standard exception,
// 2 throws an integer, and other values load normally. The default of 0 is never saved in the
// test, so reading 0 back means a new record.
class FragileFormatter final : public engine::codec::Formatter<Fragile> {
public:
    void Serialize(engine::codec::MessagePackWriter& writer, const Fragile& value,
                   const engine::codec::SerializerOptions&) const override {
        writer.WriteInt(value.value);
    }
    Fragile Deserialize(engine::codec::MessagePackReader& reader,
                        const engine::codec::SerializerOptions&) const override {
        const std::int32_t value = reader.ReadInt32();
        if (value == 1) throw std::invalid_argument("not a fragile record");
        if (value == 2) throw value;  // not even a std::exception
        return Fragile{value};
    }
};

// A handler for std::exception alone would let the thrown integer through, so both kinds are
// tried. Either must end in a new record and a log line that names the file.
TEST_F(LocalDataTest, NoExceptionOfAnyKindLeavesALoad) {
    auto records = std::make_shared<engine::codec::TableResolver>();
    records->Add<Fragile, FragileFormatter>();
    // Saving and loading find the formatter through this chain, so it has to be joined before the
    // first save.
    Nimbel::ResolverChain::Join(Nimbel::ResolverChain::Slot::ServerMessages, records);
    for (std::int32_t value : {1, 2}) {
        SCOPED_TRACE(value);
        ASSERT_TRUE(LocalData::Save(Fragile{value}, "fragile.pbs"));
        engine::LogCapture log;
        EXPECT_EQ(LocalData::Load<Fragile>("fragile.pbs").value, 0);
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "fragile.pbs"));
    }
    // Shows that the formatter does work, so the zeros above come from the exceptions.
    ASSERT_TRUE(LocalData::Save(Fragile{3}, "fragile.pbs"));
    EXPECT_EQ(LocalData::Load<Fragile>("fragile.pbs").value, 3);
}

TEST_F(LocalDataTest, ExistAndDeleteWorkOnTheFolderItself) {
    EXPECT_FALSE(LocalData::Exist(SaveName::UserSave));
    ASSERT_TRUE(LocalData::Save(SettingSave{}, SaveName::UserSave));
    EXPECT_TRUE(LocalData::Exist(SaveName::UserSave));
    LocalData::Delete(SaveName::UserSave);
    EXPECT_FALSE(LocalData::Exist(SaveName::UserSave));

    engine::LogCapture log;
    // Deleting a file that is already gone is no error and leaves no log line.
    LocalData::Delete(SaveName::UserSave);
    LocalData::Delete("never.pbs");
    EXPECT_FALSE(LocalData::Exist("never.pbs"));
    EXPECT_TRUE(log.Lines().empty());
}

// A record that gained its second member later and creates it after reading an older form.
struct Profile {
    std::int32_t savedVersion = 0;
    std::shared_ptr<SettingSave> version;

    // Runs after the members are read, so savedVersion can be used here. A sub-record that came
    // from the file is kept; it is built from savedVersion only when none was stored.
    void OnAfterDeserialize() {
        if (!version) version = std::make_shared<SettingSave>(SettingSave{savedVersion, savedVersion});
    }
};

// The order of the fields is their position in the stored array. Swapping them would misread files
// that are already saved.
class ProfileFormatter final : public engine::codec::ArrayRecordFormatter<Profile> {
public:
    ProfileFormatter()
        : ArrayRecordFormatter(
              {engine::codec::Field(&Profile::savedVersion), engine::codec::Field(&Profile::version)}) {}
};

// The form a later version of the game may store: one member more.
struct LaterProfile {
    std::int32_t savedVersion = 0;
    std::shared_ptr<SettingSave> version;
    std::string note;
};

// The first two fields match those of Profile in order and type, and the new one comes last, which
// lets the shorter form read this one by position.
class LaterProfileFormatter final : public engine::codec::ArrayRecordFormatter<LaterProfile> {
public:
    LaterProfileFormatter()
        : ArrayRecordFormatter({engine::codec::Field(&LaterProfile::savedVersion),
                                engine::codec::Field(&LaterProfile::version),
                                engine::codec::Field(&LaterProfile::note)}) {}
};

TEST_F(LocalDataTest, StoredFormsOfOtherLengthsLoadByPositionAndTheAfterReadHookRuns) {
    auto records = std::make_shared<engine::codec::TableResolver>();
    records->Add<Profile, ProfileFormatter>();
    records->Add<LaterProfile, LaterProfileFormatter>();
    Nimbel::ResolverChain::Join(Nimbel::ResolverChain::Slot::ServerMessages, records);

    // The older form held only the first member: the array [7].
    ASSERT_TRUE(LocalData::Save(std::vector<std::int32_t>{7}, "profile.pbs"));
    const Profile older = LocalData::Load<Profile>("profile.pbs");
    EXPECT_EQ(older.savedVersion, 7);
    ASSERT_NE(older.version, nullptr);
    EXPECT_EQ(*older.version, (SettingSave{7, 7}));

    // The later form: the extra element is skipped and the stored sub-record is kept.
    ASSERT_TRUE(LocalData::Save(LaterProfile{3, std::make_shared<SettingSave>(SettingSave{1, 2}), "note"},
                                "profile.pbs"));
    const Profile later = LocalData::Load<Profile>("profile.pbs");
    EXPECT_EQ(later.savedVersion, 3);
    ASSERT_NE(later.version, nullptr);
    EXPECT_EQ(*later.version, (SettingSave{1, 2}));
}

// The counts cover a positive, a negative and a zero value, under ids added out of order, so the
// round trip would reveal a dropped or altered entry.
TEST_F(LocalDataTest, TheBackupTextIsBase64OfGzippedMessagePackAndRoundTrips) {
    ItemCount items;
    items.AddCount(300, 2);
    items.AddCount(5, -1);
    items.AddCount(70000, 0);
    const std::string text = LocalData::ToCompressedBase64(items);
    const Bytes compressed = Base64::Decode(text);
    // Guards the two index accesses below, which look at the bytes a gzip stream begins with.
    ASSERT_GE(compressed.size(), 2u);
    EXPECT_EQ(compressed[0], 0x1f);
    EXPECT_EQ(compressed[1], 0x8b);
    // Not encrypted: the gzip stream holds the record's MessagePack bytes as they are.
    EXPECT_EQ(Gzip::Decompress(compressed), Serializer::Serialize(items));
    EXPECT_EQ(LocalData::FromCompressedBase64<ItemCount>(text), items);
    EXPECT_FALSE(PersistentData::Exists(LocalData::TempFileName));
}

// Restoring a backup is a request by the caller, who has to learn that it failed, so no new record
// is put in its place. The three texts fail one stage later each time: Base64 decoding,
// decompression, then decoding of the record.
TEST_F(LocalDataTest, ABadBackupTextReachesTheCallerAsAFailure) {
    const std::string notBase64 = "H4sI*AAA";
    const std::string notGzip = Base64::Encode(Serializer::Serialize(SettingSave{}));
    const std::string notASettingSave =
        Base64::Encode(Gzip::Compress(Serializer::Serialize(std::string("x"))));
    EXPECT_THROW(LocalData::FromCompressedBase64<SettingSave>(notBase64), engine::codec::Base64Error);
    EXPECT_THROW(LocalData::FromCompressedBase64<SettingSave>(notGzip), engine::codec::CompressionError);
    EXPECT_THROW(LocalData::FromCompressedBase64<SettingSave>(notASettingSave), engine::codec::DecodeError);
    // The other direction throws too, where Save would return a status for the same type.
    EXPECT_THROW(LocalData::ToCompressedBase64(Unregistered{}), engine::codec::FormatterNotFoundError);
}

}  // namespace
