/*
 * Accepts the tracking flag and drops it, keeping no state.
 */
#include "title/ads/AdSettings.h"

namespace Nimbel {

void AdSettings::SetAdvertiserTrackingEnabled(bool) {}

}  // namespace Nimbel
