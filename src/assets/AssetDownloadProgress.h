#pragma once

#include <cstdint>

// How far a download run has come: which entry of the list is loading and how far that one is. One
// record per run, changed in place and published again after each change.
struct AssetDownloadProgress {
    int32_t TotalAsset = 0;
    int32_t CurrentIndex = 0;
    float ProgressOfCurrent = 0;

    // The run's share done, 0 to 1 (for a sound record): the finished entries plus the current one's part.
    float ProgressRate() const {
        return (1.0f / static_cast<float>(TotalAsset)) *
               (ProgressOfCurrent + static_cast<float>(CurrentIndex));
    }
};
