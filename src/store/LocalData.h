#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/codec/Base64.h"
#include "engine/codec/Bytes.h"
#include "engine/codec/CodecError.h"
#include "engine/codec/Gzip.h"
#include "engine/codec/Serializer.h"
#include "store/LocalStoreSettings.h"
#include "store/SaveStatus.h"

namespace Nimbel {

// What a load found.
enum class LoadOutcome {
    Missing,     // no file: a new record
    Read,        // the stored record (a stored nil counts as read)
    Unreadable,  // a file that gives no record: a new record; the file is kept aside
};

// The encrypted store through which every local record reaches the device. A file is 16 bytes of
// PBKDF2 salt, 16 bytes of AES IV (with a few bytes exchanged between the two blocks), then the
// AES-128-CBC ciphertext of the record's MessagePack bytes under the default serializer options.
// A save writes the temporary file "dtf" in the persistent data folder, flushes it and renames it over
// the target, so an interrupted save leaves the old file or the new one, never a torn one. A load never
// fails: a missing, short, undecryptable or undecodable file gives a new default record, and so does a
// file larger than the configured cap (LocalStoreSettings::MaxFileBytes), which is not even read; a save
// that would make such a file fails instead.
//
// A file that exists but gives no record is logged with its name and, before the next save of that
// record can replace it, copied beside itself as name + ".unreadable" (KeptAsideName), so that a player's
// data is never lost to a save over it. Only the first such copy is kept: a later failure leaves it as it
// is. A file above the cap is not copied: the store never writes one, so it holds no record of ours.
//
// Names are relative to the persistent data folder; `directory` is one of its sub-folders
// (SaveFolder::MasterData) or empty for the folder itself. Main thread only, one call at a time: every
// save goes through the one temporary file.
class LocalData {
public:
    static constexpr int IterationCount = 13;
    static constexpr std::string_view TempFileName = "dtf";
    static constexpr std::size_t BlockSize = 16;
    static constexpr std::size_t HeaderSize = 2 * BlockSize;

    // Installs the built-in key read at start-up (LocalStoreSettings::FromAppSettings()). Until then
    // every save fails with NoKey and every existing file loads as a new record.
    static void Configure(LocalStoreSettings settings);
    static bool IsConfigured();
    // Forgets the key; for tests.
    static void ResetConfiguration();

    template <class T>
    [[nodiscard]] static SaveStatus Save(const T& target, std::string_view fileName,
                                         std::string_view directory = {}) {
        engine::codec::Bytes plaintext;
        try {
            plaintext = engine::codec::Serializer::Serialize(target);
        } catch (const std::exception& e) {
            return Failure(SaveError::Serialize, JoinName(directory, fileName), e.what());
        }
        return WriteEncrypted(plaintext, fileName, directory);
    }

    // T is a record, a list, a map, a std::shared_ptr to a record (never null on return), or a
    // std::optional of one of these: then a stored nil gives none, while a missing or damaged file
    // still gives a new record.
    template <class T>
    static T Load(std::string_view fileName, std::string_view directory = {}) {
        LoadOutcome outcome = LoadOutcome::Missing;
        return Load<T>(fileName, directory, outcome);
    }

    // The same, telling the caller what was found.
    template <class T>
    static T Load(std::string_view fileName, std::string_view directory, LoadOutcome& outcome) {
        const std::string target = JoinName(directory, fileName);
        // Whatever is stored, nothing escapes: every caller counts on a record.
        try {
            const std::optional<engine::codec::Bytes> plaintext = ReadDecrypted(target, outcome);
            if (!plaintext) return NewRecord<T>();
            T value = engine::codec::Serializer::Deserialize<T>(*plaintext);
            if constexpr (IsSharedPtr<T>::value) {
                if (!value) return NewRecord<T>();
            }
            return value;
        } catch (const std::exception& e) {
            KeepAside(target, e.what());
        } catch (...) {
            KeepAside(target, "an exception of an unknown type");
        }
        outcome = LoadOutcome::Unreadable;
        return NewRecord<T>();
    }

    // Where a file that gave no record is kept: beside it, under its name + KeptAsideSuffix.
    static constexpr std::string_view KeptAsideSuffix = ".unreadable";
    static std::string KeptAsideName(std::string_view fileName, std::string_view directory = {});

    // Whether the file is in the persistent data folder.
    static bool Exist(std::string_view fileName);
    // Deletes the file from the persistent data folder; a missing file is fine.
    static void Delete(std::string_view fileName);

    // The record's MessagePack bytes, gzipped, as padded Base64 text (not encrypted): the form of the
    // account backup. Throws CodecError when the record cannot be serialized.
    template <class T>
    static std::string ToCompressedBase64(const T& source) {
        const engine::codec::Bytes packed = engine::codec::Serializer::Serialize(source);
        return engine::codec::Base64::Encode(engine::codec::Gzip::Compress(packed));
    }

    // Throws Base64Error for text that is not Base64, CompressionError for data that is not gzip or
    // inflates beyond maxDecompressedSize, and DecodeError for bytes that do not hold a T.
    template <class T>
    static T FromCompressedBase64(
        std::string_view source,
        std::size_t maxDecompressedSize = engine::codec::Gzip::DefaultMaxDecompressedSize) {
        const engine::codec::Bytes compressed = engine::codec::Base64::Decode(source);
        const engine::codec::Bytes packed = engine::codec::Gzip::Decompress(compressed, maxDecompressedSize);
        return engine::codec::Serializer::Deserialize<T>(packed);
    }

    // Where "dtf" lies on disk; none while no persistent data folder is set.
    static std::optional<std::filesystem::path> TempFilePath();
    // Deletes a "dtf" left by an interrupted save.
    static void CleanTempFile();

    // Exchanges the bytes at the configured positions between the salt and IV blocks. Its own inverse.
    // Throws LocalStoreSettingsError before Configure.
    static void Transform(std::span<std::uint8_t, BlockSize> salt, std::span<std::uint8_t, BlockSize> iv);

private:
    template <class T>
    struct IsSharedPtr : std::false_type {};
    template <class U>
    struct IsSharedPtr<std::shared_ptr<U>> : std::true_type {};
    template <class T>
    struct IsOptional : std::false_type {};
    template <class U>
    struct IsOptional<std::optional<U>> : std::true_type {};

    template <class T>
    static T NewRecord() {
        if constexpr (IsSharedPtr<T>::value) {
            return std::make_shared<std::remove_const_t<typename T::element_type>>();
        } else if constexpr (IsOptional<T>::value) {
            return T(NewRecord<typename T::value_type>());
        } else {
            return T{};
        }
    }

    static std::string JoinName(std::string_view directory, std::string_view fileName);
    static SaveStatus Failure(SaveError error, const std::string& target, std::string_view reason);
    static SaveStatus WriteEncrypted(engine::codec::ByteSpan plaintext, std::string_view fileName,
                                     std::string_view directory);
    // The plaintext of a stored file, or none when there is no file (Missing) or it gives none
    // (Unreadable, logged and kept aside).
    static std::optional<engine::codec::Bytes> ReadDecrypted(const std::string& target, LoadOutcome& outcome);
    static void ReportLoadFault(const std::string& target, std::string_view reason);
    // Logs that the file gave no record and copies it to its kept-aside name, unless a copy is there
    // already. Never throws: it runs where a load has already failed.
    // A file above the cap is logged but not copied (`copy` false).
    static void KeepAside(const std::string& target, std::string_view reason, bool copy = true) noexcept;
    // The store passphrase, built anew from the key settings on every use.
    static std::string Name();
    static engine::codec::Bytes DeriveKey(engine::codec::ByteSpan salt);
};

}  // namespace Nimbel
