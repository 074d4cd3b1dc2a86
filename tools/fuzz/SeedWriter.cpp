// Writes the fuzz targets' seeds, each made by the project's own encoders and fixtures: the save records'
// and the user save's stored forms and file, the account backup, the stand-in server's master data and
// the message samples read and written back, the demo's bundles with their lists and manifests, the
// shipped stages and pictures, and a few texts of the notice server and the web view.
//     fuzz_seeds OUT_FOLDER   (one folder per target, its files named "<choice>-<what>")
#include <cctype>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "FuzzSetup.h"
#include "MasterMembers.h"
#include "Replies.h"
#include "SaveRecords.h"
#include "bundler/Bundler.h"
#include "devserver/MasterFixture.h"
#include "engine/bundle/BundleFile.h"
#include "engine/bundle/PngImage.h"
#include "engine/codec/JsonConverter.h"
#include "engine/codec/Serializer.h"
#include "engine/codec/TypeName.h"
#include "engine/http/HttpDate.h"
#include "net/messages/MessageCodec.h"
#include "store/LocalData.h"
#include "store/SaveName.h"

namespace {

namespace fs = std::filesystem;
using engine::codec::Serializer;

class Seeds {
public:
    explicit Seeds(fs::path out) : _out(std::move(out)) {}

    // One seed of a target: the choice byte (when the target has choices) and the bytes.
    void Add(std::string_view target, std::string_view what, std::span<const std::uint8_t> bytes,
             int choice = -1) {
        const fs::path folder = _out / target;
        fs::create_directories(folder);
        std::string name = (choice >= 0 ? std::to_string(choice) + "-" : std::string()) + std::string(what);
        for (char& c : name) {
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '.') c = '_';
        }
        std::ofstream file(folder / name, std::ios::binary | std::ios::trunc);
        if (choice >= 0) file.put(static_cast<char>(choice));
        file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (!file) throw std::runtime_error("cannot write the seed " + (folder / name).string());
        ++_count;
    }
    void Add(std::string_view target, std::string_view what, std::string_view text, int choice = -1) {
        Add(target, what, std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()), choice);
    }
    int Count() const { return _count; }

private:
    fs::path _out;
    int _count = 0;
};

std::vector<std::uint8_t> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::string ReadText(const fs::path& path) {
    const std::vector<std::uint8_t> bytes = ReadFile(path);
    return {bytes.begin(), bytes.end()};
}

// A user save with something in most of its records.
std::shared_ptr<UserSave> FilledUserSave() {
    auto user = std::make_shared<UserSave>();
    user->Profile->Id = 1234;
    user->Profile->Password = "seed-password";
    user->Profile->Xp = 350;
    user->Profile->UserName = "seed";
    user->Heart = std::make_shared<StaminaSave>(StaminaSave::Create(5, 1800));
    user->Heart->Consume(2);
    user->DroppedItem->AddItem({ItemType::Heart, 0, 2});
    user->DroppedItem->AddItem({ItemType::Booster, 1, 1});
    user->Spot->AddSpot(1);
    user->Spot->AddSpot(2);
    user->Spot->SetPlayCount(1, 3);
    user->Spot->AddScenarioDisplayedLocation(1);
    user->ManagedItem->Add(static_cast<std::int32_t>(ItemType::Booster), 1, 3);
    user->ManagedItem->Consume(static_cast<std::int32_t>(ItemType::Material), 4, 1);
    user->Shop->AddPackagePurchasedCount(12);
    user->Character->GetCharacter(8).AddPresent(2);
    user->DroppedRuby->AddDrop(30, 7, 1704067200);
    user->DroppedRuby->AddTreasure(20, 4, 1704067200);
    return user;
}

void SaveRecordSeeds(Seeds& seeds) {
    fuzz::SaveRecords::ForEach([&]<class T>(std::size_t index) {
        const engine::codec::Bytes bytes = Serializer::Serialize(std::make_shared<T>());
        seeds.Add("save_records", engine::codec::TypeName<T>(), bytes, static_cast<int>(index));
        seeds.Add("msgpack", engine::codec::TypeName<T>(), bytes);
    });
    const auto user = FilledUserSave();
    fuzz::SaveRecords::ForEach([&]<class T>(std::size_t index) {
        if constexpr (std::is_same_v<T, StaminaSave>) {
            seeds.Add("save_records", "heart", Serializer::Serialize(user->Heart), static_cast<int>(index));
        } else if constexpr (std::is_same_v<T, DroppedRubySave>) {
            seeds.Add("save_records", "rubies", Serializer::Serialize(user->DroppedRuby),
                      static_cast<int>(index));
        } else if constexpr (std::is_same_v<T, SpotSave>) {
            seeds.Add("save_records", "spots", Serializer::Serialize(user->Spot), static_cast<int>(index));
        } else if constexpr (std::is_same_v<T, ManagedItem>) {
            seeds.Add("save_records", "items", Serializer::Serialize(user->ManagedItem),
                      static_cast<int>(index));
        } else if constexpr (std::is_same_v<T, AssetBundleSave>) {
            AssetBundleSave save;
            Tarka::Definition::Asset list;
            list.values =
                std::vector<std::string>{"spot_1-0123456789abcdef0123456789abcdef-manifest.json",
                                         "icon_player-fedcba9876543210fedcba9876543210-manifest.json"};
            list.updated_at = 7;
            (void)save.UpdateManifestFromApiResponse(list);
            for (const auto& [name, manifest] : save.NewManifests())
                save.AddDownloadedAssetBundle(manifest,
                                              AssetBundleInfo(name, manifest.AssetHash, 42, {"icon_player"}));
            seeds.Add("save_records", "bundles", Serializer::Serialize(save), static_cast<int>(index));
        }
    });
}

void UserSaveSeeds(Seeds& seeds) {
    const auto filled = FilledUserSave();
    seeds.Add("user_save", "record", Serializer::Serialize(filled), 0);
    seeds.Add("msgpack", "user-save", Serializer::Serialize(filled));
    seeds.Add("user_save", "new-record", Serializer::Serialize(std::make_shared<UserSave>()), 0);
    const std::string name(SaveName::UserSave);
    if (!Nimbel::LocalData::Save(*filled, name)) throw std::runtime_error("cannot write the user save");
    seeds.Add("user_save", "file", ReadFile(fuzz::DataFolder() / name), 1);
    Nimbel::LocalData::Delete(name);

    seeds.Add("account_backup", "backup", filled->ToBackup());
    seeds.Add("account_backup", "new", UserSave().ToBackup());
}

void MessageSeeds(Seeds& seeds, const fs::path& sourceDir) {
    const nlohmann::ordered_json samples = nlohmann::ordered_json::parse(
        ReadText(sourceDir / "net" / "messages" / "testdata" / "message_samples.json"));
    fuzz::Replies::ForEach([&]<class T>(std::size_t index) {
        const std::string name = engine::codec::TypeName<T>();
        const std::string sample = samples.at(name).dump();
        // Read and written back by the message codec: the project's own form of the record.
        const std::string json =
            Tarka::Network::MessageCodec::ToJson(Tarka::Network::MessageCodec::FromJson<T>(sample));
        seeds.Add("reply_records", name, json, static_cast<int>(index));
    });
    for (const auto& [name, sample] : samples.items()) {
        const std::string json = sample.dump();
        seeds.Add("json_bridge", name, json);
        seeds.Add("msgpack", name, engine::codec::JsonConverter::ToMessagePack(json));
    }
}

void MasterSeeds(Seeds& seeds) {
    const auto values =
        devserver::MasterFixture::LoadValues(devserver::MasterFixture::DefaultTablesFolder(),
                                             devserver::MasterFixture::DefaultBuiltInTextsFolder());
    if (!values) throw std::runtime_error("the stand-in server's master data does not read");
    seeds.Add("master_payload", "reply", R"({"datatable":{"values":)" + *values + R"(,"updated_at":1})", 0);
    // Each member alone, numbered as the target numbers them.
    const nlohmann::ordered_json members = nlohmann::ordered_json::parse(*values);
    for (std::size_t i = 0; i < fuzz::MasterMembers.size(); ++i) {
        const std::string key(fuzz::MasterMembers[i].key);
        if (members.contains(key) && members[key].is_string())
            seeds.Add("master_payload", key, members[key].get<std::string>(), static_cast<int>(i + 1));
    }
}

void BundleSeeds(Seeds& seeds, const fs::path& toolsDir) {
    const std::vector<bundler::BuiltBundle> bundles =
        bundler::BuildFolder(toolsDir / "devserver" / "bundles");
    for (const auto& bundle : bundles) {
        seeds.Add("bundle_file", bundle.name, bundle.bytes);
        seeds.Add("msgpack", "bundle-" + bundle.name, bundle.bytes);
        seeds.Add("asset_lists", bundle.name + "-manifest", bundle.ManifestJson(), 1);
    }
    // A small stage of the stage components, so that building reaches them.
    engine::bundle::BundleContents stage;
    stage.name = "spot_seed";
    stage.sprites.push_back(
        {"item_1",
         {0.5f, 0.5f},
         100,
         engine::bundle::PngImage::Encode(engine::bundle::PngImage::Filled(4, 3, 200, 10, 10))});
    stage.templates.push_back({"Level1-1", nlohmann::ordered_json::parse(R"({"name":"Level1-1",
        "components":[{"type":"LevelLayout"}],
        "children":[{"name":"item_1","position":[1,2,0],
          "components":[{"type":"SpriteRenderer","sprite":"item_1","sorting_order":3},
                        {"type":"PuzzleItem","item_id":1,"rect":[0,0,1,1],"sorting_order":3}]},
          {"name":"mask","components":[{"type":"SpriteMask","sprite":"item_1"}]}]})")});
    stage.templates.push_back({"1", nlohmann::ordered_json::parse(R"({"name":"1",
        "components":[{"type":"SpriteRenderer","sprite":"item_1"},
                      {"type":"StageBackground","camera_position":[0,0,-10],"fov":60}]})")});
    seeds.Add("bundle_file", "stage", bundler::FromContents(stage).bytes);

    const fs::path delivery = fuzz::DataFolder() / "delivery";
    bundler::WriteDelivery(bundles, delivery, 7);
    seeds.Add("asset_lists", "asset_info", ReadText(delivery / "asset_info.json"), 0);
    seeds.Add("asset_lists", "asset_list", ReadText(delivery / "asset_list.json"), 2);
    fs::remove_all(delivery);
}

void PictureAndStageSeeds(Seeds& seeds, const fs::path& resourcesDir) {
    using engine::bundle::PngImage;
    seeds.Add("png", "filled-1x1", PngImage::Encode(PngImage::Filled(1, 1, 0, 0, 0, 0)));
    seeds.Add("png", "filled-7x3", PngImage::Encode(PngImage::Filled(7, 3, 10, 200, 30)));
    const fs::path tutorial = resourcesDir / "Tutorial";
    for (const auto& entry : fs::directory_iterator(tutorial)) {
        const fs::path& path = entry.path();
        if (path.extension() == ".json") seeds.Add("stage_template", path.stem().string(), ReadText(path));
        if (path.extension() == ".png" && fs::file_size(path) < 64 * 1024)
            seeds.Add("png", path.stem().string(), ReadFile(path));
    }
}

void TextSeeds(Seeds& seeds) {
    seeds.Add("notice_texts", "end", "1704067200\n", 0);
    seeds.Add("notice_texts", "signed-end", " -42 ", 0);
    seeds.Add("notice_texts", "news-date", *engine::http::HttpDate::Format(1700086400), 1);
    seeds.Add("notice_texts", "first-day", *engine::http::HttpDate::Format(-62135596800), 1);
    const char* const addresses[] = {
        "https://notice.game.invalid/en/news.html", "https://publisher.invalid:443/terms/",
        "https://maker.invalid/?q=1#top",           "http://notice.game.invalid/en/news.html",
        "https://user@notice.game.invalid/",        "https://[::1]:8443/page",
        "market://details?id=com.example",          "javascript:alert(1)",
        "intent://scan/#Intent;scheme=zxing;end",
    };
    for (const char* address : addresses) seeds.Add("webview_address", address, address);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: fuzz_seeds OUT_FOLDER\n";
        return 2;
    }
    try {
        fuzz::SetUp();
        Seeds seeds{fs::path(argv[1])};
        SaveRecordSeeds(seeds);
        UserSaveSeeds(seeds);
        MessageSeeds(seeds, GAME_SOURCE_DIR);
        MasterSeeds(seeds);
        BundleSeeds(seeds, GAME_TOOLS_DIR);
        PictureAndStageSeeds(seeds, GAME_RESOURCES_DIR);
        TextSeeds(seeds);
        std::cout << "fuzz_seeds: " << seeds.Count() << " seeds in " << argv[1] << "\n";
    } catch (const std::exception& error) {
        std::cerr << "fuzz_seeds: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
