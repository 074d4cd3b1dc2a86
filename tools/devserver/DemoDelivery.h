#pragma once

#include <cstdint>
#include <filesystem>

namespace devserver {

// The source folder of the bundles the stand-in serves in tests and the demo (tools/devserver/bundles).
std::filesystem::path DemoBundleSource();

// Builds those bundles with the bundler into `out` (what DevServer::ServeDelivery serves), listed with
// the stamp `updatedAt`. bundler::BundlerError when the source folder does not build.
void BuildDemoDelivery(const std::filesystem::path& out, int32_t updatedAt = 1);

}  // namespace devserver
