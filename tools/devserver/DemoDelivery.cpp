/*
 * Hands the bundle folder fixed at compile time to the bundler and writes the result for delivery.
 */
#include "devserver/DemoDelivery.h"

#include "bundler/Bundler.h"

namespace devserver {

std::filesystem::path DemoBundleSource() {
    return DEVSERVER_BUNDLES_DIR;
}

void BuildDemoDelivery(const std::filesystem::path& out, int32_t updatedAt) {
    bundler::WriteDelivery(bundler::BuildFolder(DemoBundleSource()), out, updatedAt);
}

}  // namespace devserver
