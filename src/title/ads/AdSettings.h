#pragma once

namespace Nimbel {

// The ads' settings hook of the framework.
class AdSettings {
public:
    // Kept for the start-up's call; the platform has no tracking setting to forward it to.
    static void SetAdvertiserTrackingEnabled(bool enabled);
};

}  // namespace Nimbel
