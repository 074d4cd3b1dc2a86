#pragma once

#include <string>

namespace Nimbel {

// Which step of a save failed.
enum class SaveError {
    None,
    NoKey,           // LocalData::Configure has not run
    Serialize,       // the record has no formatter, or its formatter failed
    Encrypt,         // key derivation, randomness or the cipher failed
    TooLarge,        // the file would be larger than a load accepts, so it would never read back
    CreateFolder,    // the target's folder could not be created
    WriteTemporary,  // "dtf" could not be written completely and flushed
    Replace,         // "dtf" could not be renamed over the target
    FlushFolder,     // "dtf" was renamed over the target, but the folder could not be flushed to the disk
};

// The result of LocalData::Save. After FlushFolder the target is the new file, which a power cut may
// still undo; after any other failure the target is still the file from before the call.
struct SaveStatus {
    SaveError error = SaveError::None;
    std::string detail;  // the step, the file and the reason; never key material

    bool Ok() const { return error == SaveError::None; }
    explicit operator bool() const { return Ok(); }
    // The target now holds the new record (perhaps not yet safe from a power cut).
    bool Replaced() const { return error == SaveError::None || error == SaveError::FlushFolder; }
};

}  // namespace Nimbel
