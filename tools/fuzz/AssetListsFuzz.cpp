// The delivery network's and the server's lists of bundles. The first byte picks the text: 0, the size
// table "asset_info.json"; 1, a bundle's manifest; 2, the bundle list of a login reply, taken into the
// saved bundle state, which then says what to download and what a stage's bundles need. Versions that
// parse as 128-bit hashes print back as the same digits.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "FuzzSetup.h"
#include "assets/AssetBundleDownloader.h"
#include "engine/bundle/Hash128.h"
#include "engine/codec/CodecError.h"
#include "engine/codec/JsonConverter.h"
#include "engine/codec/Serializer.h"
#include "net/messages/AccountMessages.h"
#include "net/messages/MessageCodec.h"
#include "playerdata/assets/AssetBundleSave.h"

namespace {

using engine::codec::CodecError;

void CheckVersion(const std::string& text) {
    const auto hash = engine::bundle::Hash128::Parse(text);
    if (!hash) return;
    if (engine::bundle::Hash128::Parse(hash->ToString()) != hash)
        fuzz::Fail("a version does not parse back from its own digits");
}

void SizeTable(std::string_view text) {
    try {
        (void)engine::codec::Serializer::Deserialize<std::shared_ptr<AssetBundleDownloader::SizeTable>>(
            engine::codec::JsonConverter::ToMessagePack(text));
    } catch (const CodecError&) {
    }
}

void Manifest(std::string_view text) {
    const AssetBundleDownloader::ReadManifestResult read =
        AssetBundleDownloader::ReadManifest(std::string(text));
    if (!read.readable || !read.info) return;
    if (read.info->asset_hash) CheckVersion(*read.info->asset_hash);
    (void)read.info->CachedAssetBundle();
    (void)read.info->Uri();
}

void ServerList(std::string_view text) {
    std::shared_ptr<Tarka::Definition::Asset> asset;
    try {
        asset = Tarka::Network::MessageCodec::FromJson<std::shared_ptr<Tarka::Definition::Asset>>(text);
    } catch (const CodecError&) {
        return;
    }
    if (!asset) return;
    AssetBundleSave save;
    (void)save.UpdateManifestFromApiResponse(*asset);
    std::vector<std::string> names;
    for (const auto& [name, manifest] : save.NewManifests()) {
        names.push_back(name);
        CheckVersion(manifest.AssetHash);
        (void)save.NeedDownloadAssetBundle(manifest, true);
    }
    (void)save.GetAssetListNeedToDownload();
    (void)save.GetSpotAssetListNeedToDownload(1);
    (void)save.CreateAssetBundleList(names);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::SetUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fuzz::Choice choice = fuzz::Choose(data, size, 3);
    switch (choice.index) {
        case 0:
            SizeTable(choice.Text());
            break;
        case 1:
            Manifest(choice.Text());
            break;
        default:
            ServerList(choice.Text());
            break;
    }
    return 0;
}
