/*
 * Turns record bytes into encrypted files and back. A save derives a key from a fresh salt,
 * encrypts, exchanges bytes between the two header blocks, and moves the result into place through
 * the temporary file; a load undoes these steps in reverse. The key settings are shared state and
 * must be installed before either can work. A second shared table remembers hashes of what was
 * last written, so that a save within an UnchangedSaveScope can be skipped when record and file
 * both still match. Faults end in the log and in a status or outcome, and an unreadable file is
 * copied aside first.
 */
#include "store/LocalData.h"

#include <xxhash.h>

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/codec/Crypto.h"
#include "engine/platform/Log.h"
#include "engine/platform/PersistentData.h"
#include "store/SaveIfChanged.h"

namespace Nimbel {

using engine::codec::Bytes;
using engine::codec::ByteSpan;
using engine::codec::Crypto;

namespace {

constexpr std::size_t PassphraseLength = 16;

// Held in a function so that it is built on first use, whatever the order in which other statics
// start. Empty means not configured.
std::optional<LocalStoreSettings>& KeySettings() {
    static std::optional<LocalStoreSettings> settings;
    return settings;
}

std::string_view ToString(SaveError error) {
    switch (error) {
        case SaveError::None:
            return "saved";
        case SaveError::NoKey:
            return "no key settings";
        case SaveError::Serialize:
            return "serialize";
        case SaveError::Encrypt:
            return "encrypt";
        case SaveError::TooLarge:
            return "too large";
        case SaveError::CreateFolder:
            return "create folder";
        case SaveError::WriteTemporary:
            return "write temporary file";
        case SaveError::Replace:
            return "replace";
        case SaveError::FlushFolder:
            return "flush folder";
    }
    return "unknown step";
}

// What the last save of a file wrote: its record's bytes and the file's, as hashes, for SaveIfChanged.
struct Written {
    // Taken from the plaintext: the fresh salt and IV make the file's bytes differ on each save,
    // even for an equal record.
    XXH128_hash_t record;
    XXH128_hash_t file;
    std::size_t fileSize = 0;
};

std::unordered_map<std::string, Written>& LastWritten() {
    static std::unordered_map<std::string, Written> written;
    return written;
}

// Set while a SaveIfChanged runs on this thread.
thread_local bool skipUnchanged = false;

XXH128_hash_t Hash(ByteSpan bytes) {
    return XXH3_128bits(bytes.data(), bytes.size());
}

// The file's place on disk, which names it across changes of the persistent data folder.
std::string WrittenKey(const std::string& target) {
    // Without a full path the key is empty, and the save then neither looks for an earlier write
    // nor remembers its own.
    const auto path = engine::PersistentData::FullPath(target);
    return path ? path->string() : std::string();
}

// True only if the record equals the last one written and the file on disk still holds what that
// save left. The disk check catches a file deleted, replaced or damaged since then.
bool StillWritten(const std::string& key, const std::string& target, ByteSpan plaintext) {
    const auto found = LastWritten().find(key);
    // The record is compared first, so a changed one costs no file read.
    if (found == LastWritten().end() || !XXH128_isEqual(found->second.record, Hash(plaintext))) return false;
    // The recorded size is the read limit, so a file that has grown is rejected without being
    // loaded whole.
    const auto read = engine::PersistentData::Read(target, {.maxBytes = found->second.fileSize});
    return read.status && read.data.size() == found->second.fileSize &&
           XXH128_isEqual(found->second.file, Hash(read.data));
}

}  // namespace

// The former value is kept so that scopes can nest: when an inner one ends, skipping stays on for
// the outer one.
UnchangedSaveScope::UnchangedSaveScope() : _outer(skipUnchanged) {
    skipUnchanged = true;
}

UnchangedSaveScope::~UnchangedSaveScope() {
    skipUnchanged = _outer;
}

void LocalData::Configure(LocalStoreSettings settings) {
    KeySettings() = std::move(settings);
    // Files written under another key hold other bytes for the same record.
    LastWritten().clear();
}

bool LocalData::IsConfigured() {
    return KeySettings().has_value();
}

void LocalData::ResetConfiguration() {
    KeySettings().reset();
    LastWritten().clear();
}

// Adds a slash only where one is needed: "a" and "b" give "a/b", "a/" and "b" give the same, and
// an empty directory gives "b".
std::string LocalData::JoinName(std::string_view directory, std::string_view fileName) {
    std::string name(directory);
    if (!name.empty() && name.back() != '/') name += '/';
    name += fileName;
    return name;
}

// Each failed step of a save comes through here, so the log line and the status returned to the
// caller carry the same text.
SaveStatus LocalData::Failure(SaveError error, const std::string& target, std::string_view reason) {
    SaveStatus status{error,
                      "save " + target + " (" + std::string(ToString(error)) + "): " + std::string(reason)};
    engine::Log::Error("LocalData: " + status.detail);
    return status;
}

void LocalData::ReportLoadFault(const std::string& target, std::string_view reason) {
    engine::Log::Error("LocalData: " + target + " loads as a new record: " + std::string(reason));
}

std::string LocalData::KeptAsideName(std::string_view fileName, std::string_view directory) {
    return JoinName(directory, fileName) + std::string(KeptAsideSuffix);
}

void LocalData::KeepAside(const std::string& target, std::string_view reason, bool copy) noexcept {
    try {
        const std::string kept = target + std::string(KeptAsideSuffix);
        std::string outcome;
        // The first copy wins: it may hold the player's real data, which a later damaged file must
        // not overwrite.
        if (engine::PersistentData::Exists(kept)) {
            outcome = "the copy kept earlier as " + kept + " stays as it is";
        } else if (!copy) {
            outcome = "not kept aside";
        } else {
            // Through the temporary file, so that the kept copy is whole or absent, never torn.
            CleanTempFile();
            engine::FileStatus status = engine::PersistentData::Copy(target, TempFileName);
            if (status) status = engine::PersistentData::Replace(TempFileName, kept);
            // Applied rather than plain success: a replace that took effect but reported a failure
            // afterwards has still put the copy in place.
            if (status.Applied()) {
                outcome = "kept aside as " + kept;
            } else {
                CleanTempFile();
                outcome = "it cannot be kept aside: " + status.detail;
            }
        }
        engine::Log::Error("LocalData: " + target + " gives no record (" + std::string(reason) + "); " +
                           outcome + "; it loads as a new record");
    } catch (...) {
        // Only the log line or the copy is lost; the load still gives its new record.
    }
}

// The settings are read without a check, so callers must have made sure that they are present. The
// table needs at least 16 characters, as the loop reads that many from its start.
std::string LocalData::Name() {
    const LocalStoreSettings& settings = *KeySettings();
    const std::string& table = settings.Table();
    std::string passphrase;
    passphrase.reserve(PassphraseLength);
    for (std::size_t i = 0; i < PassphraseLength; ++i) {
        const std::uint64_t code = static_cast<unsigned char>(table[i]);
        // Each character's code selects another character of the table. With code 65, multiplier
        // 3, mask 5 and a table of 64, 195 xor 5 is 198, and 198 modulo 64 picks index 6. Changing
        // any of this changes the key and makes existing files unreadable.
        passphrase += table[((code * settings.Multiplier()) ^ settings.XorMask()) % table.size()];
    }
    return passphrase;
}

// The salt must be the real one, before the exchange on a save and after it on a load, or the two
// keys differ.
Bytes LocalData::DeriveKey(ByteSpan salt) {
    return Crypto::Pbkdf2HmacSha1(engine::codec::AsBytes(Name()), salt, IterationCount, Crypto::AesKeySize);
}

void LocalData::Transform(std::span<std::uint8_t, BlockSize> salt, std::span<std::uint8_t, BlockSize> iv) {
    if (!KeySettings()) throw LocalStoreSettingsError("the local store has no key settings");
    // Swapping the same positions twice restores both blocks, as long as no position depends on
    // the order of the swaps.
    for (std::uint8_t position : KeySettings()->ExchangePositions()) std::swap(salt[position], iv[position]);
}

SaveStatus LocalData::WriteEncrypted(ByteSpan plaintext, std::string_view fileName,
                                     std::string_view directory) {
    const std::string target = JoinName(directory, fileName);
    if (!KeySettings()) return Failure(SaveError::NoKey, target, "LocalData::Configure has not run");
    const std::string key = WrittenKey(target);
    // An unchanged record returns the same empty status as a completed save, before any encryption
    // or write.
    if (skipUnchanged && !key.empty() && StillWritten(key, target, plaintext)) return {};
    // Forgotten before the work starts, so that a failure at any later step leaves no entry and
    // the next save writes in full.
    LastWritten().erase(key);

    Bytes file;
    try {
        Bytes salt = Crypto::RandomBytes(BlockSize);
        Bytes iv = Crypto::RandomBytes(BlockSize);
        const Bytes ciphertext = Crypto::Aes128CbcEncrypt(DeriveKey(salt), iv, plaintext);
        // The cipher and the key used the real values; only the stored blocks are exchanged.
        Transform(std::span<std::uint8_t, BlockSize>(salt.data(), BlockSize),
                  std::span<std::uint8_t, BlockSize>(iv.data(), BlockSize));
        // The ciphertext comes in 16-byte blocks: a 20-byte record gives 32 bytes, and with the
        // 32-byte header a file of 64.
        file.reserve(HeaderSize + ciphertext.size());
        file.insert(file.end(), salt.begin(), salt.end());
        file.insert(file.end(), iv.begin(), iv.end());
        file.insert(file.end(), ciphertext.begin(), ciphertext.end());
    } catch (const std::exception& e) {
        return Failure(SaveError::Encrypt, target, e.what());
    }
    // Checked before the disk is touched, so a record that has grown too large leaves the previous
    // file in place.
    if (file.size() > KeySettings()->MaxFileBytes()) {
        return Failure(SaveError::TooLarge, target,
                       std::to_string(file.size()) + " bytes, more than the " +
                           std::to_string(KeySettings()->MaxFileBytes()) + " a load accepts");
    }

    // An existing target proves that its folder exists, so the folder is looked at only for a
    // first save.
    if (!engine::PersistentData::Exists(target)) {
        const std::string folder = std::filesystem::path(target).parent_path().generic_string();
        if (!folder.empty() && !engine::PersistentData::DirectoryExists(folder)) {
            if (auto status = engine::PersistentData::CreateDirectory(folder); !status)
                return Failure(SaveError::CreateFolder, target, status.detail);
        }
    }

    CleanTempFile();
    if (auto status = engine::PersistentData::Write(TempFileName, file, {.flush = true}); !status)
        return Failure(SaveError::WriteTemporary, target, status.detail);
    // A rename within the persistent data folder: the target is the old file or the new one, never torn.
    if (auto status = engine::PersistentData::Replace(TempFileName, target); !status) {
        // Applied separates two cases: the new file is in place but the folder flush failed, or
        // the old file was not replaced.
        return Failure(status.Applied() ? SaveError::FlushFolder : SaveError::Replace, target, status.detail);
    }
    // Remembered only after full success, since a later save may be skipped on the strength of
    // this entry.
    if (!key.empty()) LastWritten()[key] = Written{Hash(plaintext), Hash(file), file.size()};
    return {};
}

// The outcome is set ahead of each stage, so an early return or an exception leaves the right one
// behind. Read means decrypted; Load turns it into Unreadable if the bytes then fail to decode.
std::optional<Bytes> LocalData::ReadDecrypted(const std::string& target, LoadOutcome& outcome) {
    outcome = LoadOutcome::Missing;
    if (!engine::PersistentData::Exists(target)) return std::nullopt;
    outcome = LoadOutcome::Unreadable;
    if (!KeySettings()) {
        // Nothing can be read without the key, and nothing written either: the file is not at fault.
        ReportLoadFault(target, "LocalData::Configure has not run");
        return std::nullopt;
    }
    // The cap comes before any allocation: a huge file costs a stat, not its size in memory.
    auto read = engine::PersistentData::Read(target, {.maxBytes = KeySettings()->MaxFileBytes()});
    if (!read.status) {
        // A file above the cap is the one read failure that is logged without a copy.
        KeepAside(target, read.status.detail, read.status.error != engine::FileError::TooLarge);
        return std::nullopt;
    }
    const Bytes& file = read.data;
    // This check must come before the header is copied out, which takes 32 bytes without looking
    // at the size.
    if (file.size() < HeaderSize) {
        KeepAside(target, "shorter than its two blocks");
        return std::nullopt;
    }

    std::array<std::uint8_t, BlockSize> salt;
    std::array<std::uint8_t, BlockSize> iv;
    std::copy_n(file.begin(), BlockSize, salt.begin());
    std::copy_n(file.begin() + BlockSize, BlockSize, iv.begin());
    // Works on copies of the blocks and must run before the key is derived, because the stored
    // salt still holds bytes of the IV.
    Transform(salt, iv);
    try {
        Bytes plaintext = Crypto::Aes128CbcDecrypt(DeriveKey(salt), iv, ByteSpan(file).subspan(HeaderSize));
        outcome = LoadOutcome::Read;
        return plaintext;
    } catch (const engine::codec::CodecError& e) {
        // A wrong key, exchange or damaged block shows as bad padding.
        KeepAside(target, e.what());
        return std::nullopt;
    }
}

bool LocalData::Exist(std::string_view fileName) {
    return engine::PersistentData::Exists(fileName);
}

void LocalData::Delete(std::string_view fileName) {
    if (auto status = engine::PersistentData::Delete(fileName); !status)
        engine::Log::Warning("LocalData: cannot delete " + status.detail);
}

std::optional<std::filesystem::path> LocalData::TempFilePath() {
    return engine::PersistentData::FullPath(TempFileName);
}

void LocalData::CleanTempFile() {
    // A leftover that cannot be deleted is still truncated by the write that follows.
    if (auto status = engine::PersistentData::Delete(TempFileName); !status)
        engine::Log::Warning("LocalData: cannot delete the temporary file: " + status.detail);
}

}  // namespace Nimbel
