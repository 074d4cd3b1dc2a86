/*
 * Holds one process-wide callable and runs it afresh on each Get, so no reference is cached here
 * and a record swapped behind the accessor is seen by the next call.
 */
#include "assets/LoadedAssetBundleSave.h"

#include <stdexcept>
#include <utility>

namespace Nimbel {

namespace {

std::function<AssetBundleSave&()>& Accessor() {
    static std::function<AssetBundleSave&()> accessor;
    return accessor;
}

}  // namespace

void LoadedAssetBundleSave::Install(std::function<AssetBundleSave&()> accessor) {
    Accessor() = std::move(accessor);
}

void LoadedAssetBundleSave::Reset() {
    Accessor() = nullptr;
}

AssetBundleSave& LoadedAssetBundleSave::Get() {
    if (!Accessor()) throw std::logic_error("the saved bundle state is used before it is installed");
    return Accessor()();
}

}  // namespace Nimbel
