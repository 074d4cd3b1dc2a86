#pragma once

// The progression's screens on the game's composition up to this folder: the stand-in server with this
// test's account, a live global canvas with the kept managers (for the sounds), complete master data
// whose challenge and item tables are the stand-in's own fixture (so that a claim pays what the rows
// say), and the content texts of the stand-in's fixture over the built-in English ones.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "app/stack/GlobalCanvas.h"
#include "app/stack/UITemplates.h"
#include "app/text/TextManager.h"
#include "app/time/DateTime.h"
#include "app/time/DateUtil.h"
#include "devserver/MasterFixture.h"
#include "engine/codec/JsonConverter.h"
#include "engine/codec/Serializer.h"
#include "engine/core/Engine.h"
#include "masterdata/Datatable.h"
#include "playerdata/UserSave.h"
#include "playerdata/progression/ChallengeDailySave.h"
#include "playerdata/testing/MasterTables.h"
#include "playerdata/testing/PlayerDataFixture.h"
#include "progression/ProgressionRegistration.h"
#include "store/LocalData.h"
#include "store/SaveName.h"

namespace progression_testing {

inline std::string ReadFixtureFile(const std::string& name) {
    std::ifstream in(devserver::MasterFixture::DefaultTablesFolder() / name);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ProgressionFixture : public playerdata_testing::ItemSyncFixture {
protected:
    void SetUp() override {
        options.folders = ProgressionRegistration::Folders;
        ItemSyncFixture::SetUp();
        playerdata_testing::FillMasterData();
        auto& master = playerdata_testing::Master();
        master.Challenge =
            Tarka::Setting::Datatable<ChallengeMaster>::FromJson(ReadFixtureFile("challenge.json"));
        master.Item = Tarka::Setting::Datatable<ItemMaster>::FromJson(ReadFixtureFile("item.json"));
        master.Spot = Tarka::Setting::Datatable<SpotMaster>::FromJson(ReadFixtureFile("spot.json"));
        ASSERT_TRUE(master.Challenge && master.Item && master.Spot);
        AddTexts(nlohmann::ordered_json::parse(ReadFixtureFile("text_en.json")));
        GetEngine().DontDestroyOnLoad(*GetEngine().Instantiate(Nimbel::UI::UITemplates::Managers));
        RunFrames(1);
    }

    static void AddTexts(const nlohmann::ordered_json& texts) {
        nlohmann::ordered_json all = nlohmann::ordered_json::object();
        for (const auto& [key, text] : TextManager::Instance().Data()) all[key] = text;
        for (const auto& [key, text] : texts.items()) all[key] = text;
        ASSERT_TRUE(TextManager::Instance().SaveAndUpdate(all.dump(), "en", "en"));
    }
    // The daily and weekly sets as a stored record gives them: [daily slots, stamp, weekly slots, stamp].
    static void SetSlots(std::string_view stored) {
        *User().ChallengeDaily = engine::codec::Serializer::Deserialize<ChallengeDailySave>(
            engine::codec::JsonConverter::ToMessagePack(stored));
    }
    // The device clock at a local wall time.
    void At(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute = 0, int32_t second = 0) {
        const int64_t unix = Nimbel::DateUtil::UnixTimeFromDate(
            Nimbel::DateTime(year, month, day, hour, minute, second, Nimbel::DateTimeKind::Local));
        Clock().SetUtcNow(engine::SystemTime(std::chrono::seconds(unix)));
    }
    static int64_t LocalMidnight(int32_t year, int32_t month, int32_t day) {
        return Nimbel::DateUtil::UnixTimeFromDate(
            Nimbel::DateTime(year, month, day, 0, 0, 0, Nimbel::DateTimeKind::Local));
    }
    // The user save as its file holds it; null without one.
    static std::shared_ptr<UserSave> Stored() {
        if (!UserSave::Exist()) return nullptr;
        return Nimbel::LocalData::Load<std::shared_ptr<UserSave>>(SaveName::UserSave);
    }
    // The top dialog of the global stack as a T; null when it is none.
    template <class T>
    static T* Top() {
        return dynamic_cast<T*>(Nimbel::UI::GlobalCanvas::UIStack().Top());
    }
    static std::string TopName() {
        auto* top = dynamic_cast<engine::Component*>(Nimbel::UI::GlobalCanvas::UIStack().Top());
        return top ? top->GetGameObject().Name() : std::string();
    }
};

}  // namespace progression_testing
