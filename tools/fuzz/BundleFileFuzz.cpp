// A bundle file as the delivery network sends it and the device cache keeps it: the file read, every
// picture decoded and every template parsed (what storing and loading it do), then every template built
// as a stage is, with the stage components registered.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "FuzzSetup.h"
#include "engine/bundle/AssetBundle.h"
#include "engine/bundle/BundleFile.h"
#include "engine/codec/CodecError.h"
#include "puzzle/PuzzleBundleCache.h"
#include "puzzle/StagePrefab.h"

using engine::bundle::BundleFormatError;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SetUp();
    PuzzleBundleCache::RegisterTemplateComponents();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::shared_ptr<engine::bundle::AssetBundle> bundle;
    try {
        bundle = engine::bundle::AssetBundle::FromContents(
            engine::bundle::BundleFile::Decode(std::span<const std::uint8_t>(data, size)));
    } catch (const BundleFormatError&) {
        return 0;
    } catch (const engine::codec::CodecError&) {
        return 0;
    }
    for (const std::string& name : bundle->AllAssetNames()) {
        const auto found = bundle->LoadTemplate(name);
        if (!found) continue;
        if (const auto stage = StagePrefab::Create(name, [found] { return found->Build(); }))
            (void)stage->Instantiate();
    }
    bundle->Unload(true);
    return 0;
}
