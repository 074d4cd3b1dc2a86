#pragma once

// The shop's windows on the game's composition up to this folder, played by taps: the stand-in server
// with this test's account, a live global canvas with an event system, the built-in English texts with
// the stand-in's content texts over them, complete master data whose shop, item and currency tables are
// the stand-in's own fixture (so that a purchase takes what the rows say), a finished tutorial, an icon
// manager, and the ruby-usage analytics recorded.

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/stack/GlobalCanvas.h"
#include "app/testing/ScreenDriver.h"
#include "app/text/TextManager.h"
#include "assets/IconManager.h"
#include "devserver/DevServer.h"
#include "devserver/ItemLedger.h"
#include "devserver/MasterFixture.h"
#include "engine/codec/JsonConverter.h"
#include "engine/codec/Serializer.h"
#include "engine/world/Sprite.h"
#include "masterdata/Datatable.h"
#include "playerdata/UserSave.h"
#include "playerdata/testing/MasterTables.h"
#include "playerdata/testing/PlayerDataFixture.h"
#include "playerdata/tutorial/TutorialSave.h"
#include "shop/ShopRegistration.h"
#include "shop/ShopServices.h"
#include "store/LocalData.h"
#include "store/SaveName.h"

namespace shop_testing {

inline std::string ReadFixtureFile(const std::string& name) {
    std::ifstream in(devserver::MasterFixture::DefaultTablesFolder() / name);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct RubyUsage {
    RubyUsageType type;
    std::int32_t parameter;
    std::int32_t amount;
    bool operator==(const RubyUsage&) const = default;
};

class RecordingRubyUsage final : public IRubyUsageEvents {
public:
    void RubyUsageEvent(RubyUsageType type, std::int32_t parameter, std::int32_t amount) override {
        events.push_back({type, parameter, amount});
    }
    std::vector<RubyUsage> events;
};

template <class T>
std::shared_ptr<const Tarka::Setting::Datatable<T>> FixtureTable(const std::string& name) {
    return Tarka::Setting::Datatable<T>::FromJson(ReadFixtureFile(name + ".json"));
}

class ShopFixture : public playerdata_testing::ItemSyncFixture, public Nimbel::UI::testing::ScreenDriver {
protected:
    // The setting row's rubies for a heart refill.
    static constexpr std::int32_t HeartRecoverGem = 50;

    void SetUp() override {
        // A derived fixture may ask for a higher table before this runs; never less than the shop's.
        if (options.folders.size() < ShopRegistration::Folders.size()) options.folders = ShopRegistration::Folders;
        ItemSyncFixture::SetUp();
        playerdata_testing::FillMasterData();
        auto& master = playerdata_testing::Master();
        SettingMaster setting = *master.Setting->First();
        setting.heart_recover_gem = HeartRecoverGem;
        master.Setting = playerdata_testing::Table<SettingMaster>({setting});
        master.Shop = FixtureTable<ShopMaster>("shop");
        master.ShopGroup = FixtureTable<ShopGroupMaster>("shop_group");
        master.ShopSale = FixtureTable<ShopSaleMaster>("shop_sale");
        master.Currency = FixtureTable<CurrencyMaster>("currency");
        master.Item = FixtureTable<ItemMaster>("item");
        ASSERT_TRUE(master.Shop && master.ShopGroup && master.ShopSale && master.Currency && master.Item);
        AddTexts(nlohmann::ordered_json::parse(ReadFixtureFile("text_en.json")));
        FinishTutorial();
        ShopServices::RubyUsage.Set(rubyUsage);
        GetEngine().CreateObject("Icons").AddComponent<IconManager>(IconManager::Pictures{
            Fixed("heart"), Fixed("ruby"), Fixed("ticket"), Fixed("loupe"), Fixed("clock"), Fixed("lantern"),
            Fixed("present"), Fixed("treasure"), Fixed("profile"), Fixed("empty")});
        RunFrames(1);
    }

    static void AddTexts(const nlohmann::ordered_json& texts) {
        nlohmann::ordered_json all = nlohmann::ordered_json::object();
        for (const auto& [key, text] : TextManager::Instance().Data()) all[key] = text;
        for (const auto& [key, text] : texts.items()) all[key] = text;
        ASSERT_TRUE(TextManager::Instance().SaveAndUpdate(all.dump(), "en", "en"));
    }
    static void FinishTutorial() {
        *User().Tutorial = engine::codec::Serializer::Deserialize<TutorialSave>(
            engine::codec::JsonConverter::ToMessagePack("[0, true]"));
    }
    static std::shared_ptr<const engine::Sprite> Fixed(const std::string& name) {
        auto sprite = std::make_shared<engine::Sprite>();
        sprite->name = name;
        return sprite;
    }
    // The account's rubies on the stand-in and, as the last reply would have left them, on the device.
    void HoldRubies(std::int32_t rubies) {
        Ledger().Grant(userId, 1, 0, rubies);
        User().Ruby.SetRuby(rubies);
    }
    // The user save as its file holds it; null without one.
    static std::shared_ptr<UserSave> Stored() {
        if (!UserSave::Exist()) return nullptr;
        return Nimbel::LocalData::Load<std::shared_ptr<UserSave>>(SaveName::UserSave);
    }
    static std::string TopName() {
        auto* top = dynamic_cast<engine::Component*>(Stack().Top());
        return top ? top->GetGameObject().Name() : std::string();
    }

    RecordingRubyUsage rubyUsage;
};

}  // namespace shop_testing
