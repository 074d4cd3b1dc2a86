#pragma once

// The progression's windows that talk to the stand-in server, driven with the screen driver: the
// challenge fixture's composition with the stand-in's own quest, spot, stage, setting and catalogue
// tables, and the services above this folder (the puzzle's spot rules and stage start, the title's video
// and analytics) played by fakes that the test steers and reads.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/testing/ScreenDriver.h"
#include "assets/IconManager.h"
#include "engine/bundle/PngImage.h"
#include "engine/platform/Resources.h"
#include "engine/rx/Subject.h"
#include "engine/world/Sprite.h"
#include "masterdata/CharacterMaster.h"
#include "masterdata/DecoMaster.h"
#include "masterdata/LocationSkinMaster.h"
#include "masterdata/PuzzleItemMaster.h"
#include "masterdata/QuestMaster.h"
#include "masterdata/SettingMaster.h"
#include "masterdata/SpotStageMaster.h"
#include "progression/ProgressionServices.h"
#include "progression/testing/ProgressionFixture.h"
#include "progression/testing/ProgressionScreenFixture.h"

namespace progression_testing {

// The stage starts asked for, as (stage, mode, rule).
class FakePuzzleStages final : public IPuzzleStages {
public:
    struct Start {
        std::int32_t stageId, modeType, puzzleRule;
        bool operator==(const Start&) const = default;
    };
    void TransitionToPuzzle(std::int32_t stageId, std::int32_t modeType, std::int32_t puzzleRule) override {
        starts.push_back({stageId, modeType, puzzleRule});
    }
    std::vector<Start> starts;
};

// Videos that end as the test says (Finish ends the latest one), and the ruby uses reported.
class FakeDailySpotServices final : public IDailySpotServices {
public:
    class Movie final : public IDailySpotMovie {
    public:
        Movie(FakeDailySpotServices& owner, std::shared_ptr<engine::Subject<bool>> completed)
            : _owner(owner), _completed(std::move(completed)) {}
        void Load() override {}
        void PlayMovie() override { ++_owner.played; }
        engine::Observable<bool> OnCompleted() const override { return _completed->AsObservable(); }
        void Dispose() override {}

    private:
        FakeDailySpotServices& _owner;
        std::shared_ptr<engine::Subject<bool>> _completed;
    };

    std::unique_ptr<IDailySpotMovie> CreateDailySpotMovie() override {
        _movies.push_back(std::make_shared<engine::Subject<bool>>());
        return std::make_unique<Movie>(*this, _movies.back());
    }
    void DailyEventRubyUsage(std::int32_t amount) override { rubyUsages.push_back(amount); }
    // The latest video ends, earned or closed early.
    void Finish(bool rewarded) {
        if (_movies.empty()) return;
        _movies.back()->OnNext(rewarded);
        _movies.back()->OnCompleted();
    }

    int played = 0;
    std::vector<std::int32_t> rubyUsages;

private:
    std::vector<std::shared_ptr<engine::Subject<bool>>> _movies;
};

class ProgressionServerFixture : public ProgressionFixture, public Nimbel::UI::testing::ScreenDriver {
protected:
    using ScreenDriver::Top;

    void SetUp() override {
        ProgressionFixture::SetUp();
        auto& master = playerdata_testing::Master();
        master.Quest = Tarka::Setting::Datatable<QuestMaster>::FromJson(ReadFixtureFile("quest.json"));
        master.SpotStage =
            Tarka::Setting::Datatable<SpotStageMaster>::FromJson(ReadFixtureFile("spot_stage.json"));
        master.Setting = Tarka::Setting::Datatable<SettingMaster>::FromJson(ReadFixtureFile("setting.json"));
        master.Deco = Tarka::Setting::Datatable<DecoMaster>::FromJson(ReadFixtureFile("deco.json"));
        master.LocationSkin =
            Tarka::Setting::Datatable<LocationSkinMaster>::FromJson(ReadFixtureFile("location_skin.json"));
        master.PuzzleItem =
            Tarka::Setting::Datatable<PuzzleItemMaster>::FromJson(ReadFixtureFile("puzzle_item.json"));
        master.Character =
            Tarka::Setting::Datatable<CharacterMaster>::FromJson(ReadFixtureFile("character.json"));
        ASSERT_TRUE(master.Quest && master.SpotStage && master.Setting && master.Deco &&
                    master.LocationSkin && master.PuzzleItem && master.Character);
        // Pictures that carry their own names, as the item displays' fixture has them.
        auto picture = [](const char* name) { return engine::Sprite::Make(name, 8, 8); };
        GetEngine().CreateObject("Icons").AddComponent<IconManager>(
            IconManager::Pictures{picture("heart"), picture("ruby"), picture("ticket"), picture("loupe"),
                                  picture("clock"), picture("lantern"), picture("present"),
                                  picture("treasure"), picture("profile"), picture("empty")});
        ProgressionServices::SpotDrops.Set(spotDrops);
        ProgressionServices::PuzzleStages.Set(puzzleStages);
        ProgressionServices::DailySpot.Set(dailySpot);
    }

    static std::string NameOf(const std::shared_ptr<const engine::Sprite>& picture) {
        return picture ? picture->name : "<none>";
    }

    // Until the exchanges are done and the top window stands still.
    void Settle() { ASSERT_TRUE(WaitUntilIdle()); }

    FakeSpotDrops spotDrops;
    FakePuzzleStages puzzleStages;
    FakeDailySpotServices dailySpot;
};

}  // namespace progression_testing
