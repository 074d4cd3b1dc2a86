#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "engine/core/ServiceSlot.h"

namespace engine {

// One row of the program's composition: a source folder's start-up and the reset that puts its
// process-wide state back (for tests), with the service slots it declares.
struct FolderEntry {
    std::string_view name;
    void (*Register)();
    void (*Reset)();
    // Null for a folder that reaches nothing above itself.
    ServiceSlots& (*Slots)() = nullptr;
};

// Folders in layer order, lowest first.
template <std::size_t N>
using FolderTable = std::array<FolderEntry, N>;

// The table of the folders below with one more folder on top: each folder's registration header states
// the table up to itself this way, so that a test takes the table up to the highest folder it needs.
template <std::size_t N>
constexpr FolderTable<N + 1> With(const FolderTable<N>& below, FolderEntry top) {
    FolderTable<N + 1> table{};
    for (std::size_t i = 0; i < N; ++i) table[i] = below[i];
    table[N] = top;
    return table;
}

// Lowest first. A registration that throws ends the run there: the folders after it stay unregistered.
inline void RegisterFolders(std::span<const FolderEntry> folders) {
    for (const FolderEntry& folder : folders) folder.Register();
}

// Highest first, the reverse of their registration.
inline void ResetFolders(std::span<const FolderEntry> folders) {
    for (auto it = folders.rbegin(); it != folders.rend(); ++it) it->Reset();
}

}  // namespace engine
