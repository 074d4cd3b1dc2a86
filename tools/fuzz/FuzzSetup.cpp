/*
 * Puts the process-wide engine state into a fixed condition before the first input, then splits
 * inputs among decoders and aborts on a broken property. Setup first quiets the log and fixes the
 * time zone and clock, then roots persistent data in a new temporary folder, and only then loads
 * settings and registers folders and resolvers. One function-local static holds the folder's path
 * for setup, the targets and the exit handler.
 */
#include "FuzzSetup.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/FolderTable.h"
#include "engine/core/ManualClock.h"
#include "engine/core/TimeZone.h"
#include "engine/platform/AppSettings.h"
#include "engine/platform/Log.h"
#include "engine/platform/PersistentData.h"
#include "engine/platform/Resources.h"
#include "playerdata/PlayerDataRegistration.h"
#include "store/ResolverChain.h"

namespace fuzz {
namespace {

std::filesystem::path& Folder() {
    static std::filesystem::path folder;
    return folder;
}

void RemoveFolder() {
    // The error_code overload reports a failed removal without throwing, as an exception leaving
    // an exit handler would end the process through std::terminate.
    std::error_code ignored;
    if (!Folder().empty()) std::filesystem::remove_all(Folder(), ignored);
}

}  // namespace

void SetUp() {
    static bool done = false;
    if (done) return;
    done = true;

    engine::Log::SetEchoToStandardError(false);
    engine::TimeZone::Set("UTC");
    // 2024-01-01 00:00 UTC, as the tests' device clock.
    engine::Engine::Instance().GetTime().SetClock(std::make_shared<engine::ManualClock>(
        1.0 / 60.0, engine::SystemTime(std::chrono::seconds(1704067200))));

    // mkdtemp writes the chosen name over the six X characters in place, so the pattern must be a
    // mutable string.
    std::string pattern = (std::filesystem::temp_directory_path() / "game-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot create a temporary folder");
    Folder() = pattern;
    // Registered after the path's static is built, so at exit the removal runs before that static
    // is destroyed.
    std::atexit(RemoveFolder);
    if (!engine::PersistentData::SetRoot(Folder()))
        throw std::runtime_error("cannot root the persistent data folder");

    const std::optional<std::string> shipped = engine::Resources::LoadText("settings");
    if (!shipped || !engine::AppSettings::LoadFromText(*shipped, "{}"))
        throw std::runtime_error("the shipped settings cannot be read");
    // The program's folder table up to the player data, lowest first.
    engine::RegisterFolders(PlayerDataRegistration::Folders);
    Nimbel::ResolverChain::InstallDefaultOptions();
}

const std::filesystem::path& DataFolder() {
    return Folder();
}

Choice Choose(const std::uint8_t* data, std::size_t size, std::size_t choices) {
    // With three choices, a first byte of 7 gives index 1 and the bytes after it; an empty input
    // gives index 0 and no bytes.
    if (size == 0 || choices == 0) return {};
    return {data[0] % choices, {data + 1, size - 1}};
}

void Fail(std::string_view message) {
    // The view need not end in a null character, so its length is passed as the precision.
    std::fprintf(stderr, "fuzz property failed: %.*s\n", static_cast<int>(message.size()), message.data());
    std::abort();
}

}  // namespace fuzz
