#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/stack/GlobalCanvas.h"
#include "app/stack/ViewAnimation.h"
#include "app/testing/TopWindow.h"
#include "app/text/TextManager.h"
#include "engine/input/KeyCode.h"
#include "engine/platform/Analytics.h"
#include "engine/rx/Subject.h"
#include "masterdata/CharacterLevelMaster.h"
#include "masterdata/CharacterRewardMaster.h"
#include "masterdata/ItemMaster.h"
#include "playerdata/UserSave.h"
#include "playerdata/app/testing/SceneFlowFixture.h"
#include "playerdata/progression/CharacterSave.h"
#include "puzzle/PuzzleRegistration.h"
#include "puzzle/PuzzleResult.h"
#include "puzzle/PuzzleServices.h"
#include "puzzle/result/PuzzleResultPresenter.h"
#include "puzzle/result/ResultServices.h"
#include "store/LocalData.h"
#include "store/SaveName.h"

namespace puzzle::testing {

// The rewarded videos the screen plays, answered when the test says so.
class FakeMovies final : public ITreasureMovies {
public:
    struct State {
        int loads = 0;
        int plays = 0;
        int disposes = 0;
        engine::Subject<bool> completed;
    };

    std::shared_ptr<State> Latest() const { return _made.empty() ? nullptr : _made.back(); }
    int Made() const { return static_cast<int>(_made.size()); }
    // The video of the latest player ends, rewarded or not.
    void Complete(bool rewarded) {
        Latest()->completed.OnNext(rewarded);
        Latest()->completed.OnCompleted();
    }

    std::unique_ptr<IRewardMovie> CreateTreasureMovie() override {
        auto state = std::make_shared<State>();
        _made.push_back(state);
        return std::make_unique<Movie>(state);
    }

private:
    class Movie final : public IRewardMovie {
    public:
        explicit Movie(std::shared_ptr<State> state) : _state(std::move(state)) {}
        void Load() override { ++_state->loads; }
        void PlayMovie() override { ++_state->plays; }
        engine::Observable<bool> OnCompleted() const override { return _state->completed.AsObservable(); }
        void Dispose() override { ++_state->disposes; }

    private:
        std::shared_ptr<State> _state;
    };

    std::vector<std::shared_ptr<State>> _made;
};

// The composed game with the result screen's templates, a live canvas and the English texts, over
// master data of two spots: spot 5 (resident 1) with stages 501 (level 1, drop group 3, treasure group
// 7) and 502 (level 2, 5 plays), and spot 6 of the one stage 601. Player levels 1 to 4 need 0, 200, 400
// and 600 experience and hold 5, 5, 7 and 7 hearts; a level-up pays 20 rubies. Friendship levels 1, 2
// and 3 need 1, 3 and 6 presents; level 1 pays booster 1 and a profile, level 2 two of booster 2.
class ResultScreenFixture : public playerdata_testing::SceneFlowFixture {
protected:
    static constexpr int32_t Stage = 501;
    static constexpr int32_t Spot = 5;
    static constexpr int32_t TopStage = 601;
    static constexpr int32_t TopSpot = 6;
    static constexpr int32_t Resident = 1;
    static constexpr int32_t DropGroup = 3;
    static constexpr int32_t TreasureGroup = 7;
    static constexpr int32_t LevelupGem = 20;
    static constexpr int64_t ClearedAt = 1'704'067'200;

    void SetUp() override {
        options.folders = PuzzleRegistration::Folders;
        SceneFlowFixture::SetUp();
        TextManager::Instance().LoadFromFile("en");
        InstallTables();
        User().Initialize();
        engine::Analytics::Reset();
        PuzzleServices::TreasureMovies.Set(movies);
    }
    static void InstallTables() {
        using playerdata_testing::Master;
        using playerdata_testing::Table;
        Master().SpotStage = Table<SpotStageMaster>({
            SpotStageMaster(Stage, Spot, 1, {1}, 40, 120, 8, 0, 0, 0, DropGroup, 0, TreasureGroup),
            SpotStageMaster(502, Spot, 2, {1}, 60, 120, 8, 5, 0, 0, 4, 0, 8),
            SpotStageMaster(TopStage, TopSpot, 1, {1}, 40, 120, 8, 0, 0, 0, 0, 0, 0),
        });
        Master().Spot = Table<SpotMaster>({SpotMaster(Spot, 1, 0, 0, 0, 1, Spot, 0, Resident),
                                           SpotMaster(TopSpot, 1, 0, 0, 0, 1, TopSpot, 0, Resident)});
        Master().PlayerLevel = Table<PlayerLevelMaster>(
            {playerdata_testing::LevelRow(1, 5, 0), playerdata_testing::LevelRow(2, 5, 200),
             playerdata_testing::LevelRow(3, 7, 400), playerdata_testing::LevelRow(4, 7, 600)});
        SettingMaster setting = playerdata_testing::SettingRow(600);
        setting.player_level_reward_gem = LevelupGem;
        Master().Setting = Table<SettingMaster>({setting});
        Master().CharacterLevel = Table<CharacterLevelMaster>(
            {CharacterLevelMaster(1, 1, 1), CharacterLevelMaster(2, 2, 3), CharacterLevelMaster(3, 3, 6)});
        Master().CharacterReward = Table<CharacterRewardMaster>(
            {CharacterRewardMaster(1, Resident, 1, 1, 3, 1), CharacterRewardMaster(2, 0, 1, 2, 0, 0),
             CharacterRewardMaster(3, Resident, 2, 1, 4, 2)});
        Master().Item = Table<ItemMaster>(
            {ItemMaster(1, 1, 0), ItemMaster(2, 2, 0), ItemMaster(3, 4, 1), ItemMaster(4, 4, 2)});
    }

    // A cleared game of stage 501 at spot level 1 (4 plays of 5 before), player level 2 with 350
    // experience gaining 40 (no level-up), the resident at friendship 1 with 1 present and no drops.
    static std::shared_ptr<PuzzleResult> Result() {
        auto result = std::make_shared<PuzzleResult>();
        result->StageId = Stage;
        result->SpotId = Spot;
        result->SpotLevelBefore = 1;
        result->SpotLevelAfter = 1;
        result->PlayCountBefore = 4;
        result->LevelBefore = 2;
        result->LevelAfter = 2;
        result->XpBefore = 350;
        result->Xp = 40;
        result->ClearedAt = ClearedAt;
        result->TargetCharacter = CharacterSaveData(Resident, 1, 1);
        result->CharacterAfter = CharacterSaveData(Resident, 1, 1);
        return result;
    }

    PuzzleResultPresenter& Open(std::shared_ptr<PuzzleResult> result) {
        shown = result;
        PuzzleResultPresenter& screen = Nimbel::UI::GlobalCanvas::UIStack().Open<PuzzleResultPresenter>(
            Nimbel::UI::GlobalCanvas::Prefabs().PuzzleResult,
            [&result](PuzzleResultPresenter& opened) { opened.Show(std::move(result)); });
        presenter = &screen;
        return screen;
    }
    const PuzzleResultView::Parts& Parts() const { return presenter->View()->GetParts(); }
    bool OkShown() const {
        engine::Button* ok = presenter.Get() ? Parts().okButton.Get() : nullptr;
        return ok && ok->GetGameObject().ActiveInHierarchy();
    }
    // Runs the sequence on until OK shows (answering nothing on the way).
    bool RunUntilOk(int maxFrames = 1200) {
        return RunUntil([this] { return OkShown(); }, maxFrames);
    }

    template <class T>
    static T* Top() {
        return dynamic_cast<T*>(Stack().Top());
    }
    template <class T>
    bool RunUntilTop(int maxFrames = 1200) {
        return RunUntil([] { return Top<T>() != nullptr; }, maxFrames);
    }
    // Runs until no animation of the top group runs, so that a press is taken.
    void FinishAnimations() { RunUntil(Nimbel::UI::testing::TopWindowAtRest, 240); }
    void PressBack() { _input.PressKey(engine::KeyCode::Escape); }
    static std::string ButtonPath(const std::string& group, const std::string& button) {
        return "GlobalCanvas/SafeArea/Container/" + group + "/Container/" + button;
    }
    // Waits for the group on top, then taps its button once it has come in.
    template <class T>
    ::testing::AssertionResult Answer(const std::string& group, const std::string& button) {
        if (!RunUntilTop<T>()) return ::testing::AssertionFailure() << group << " never came";
        FinishAnimations();
        return _input.ClickButton(ButtonPath(group, button));
    }

    // The "treasure" events sent, by their "open" flag.
    static std::vector<bool> TreasureEvents() {
        std::vector<bool> opens;
        for (const auto& event : engine::Analytics::Events()) {
            if (event.name != "treasure") continue;
            for (const auto& [name, value] : event.parameters)
                if (name == "open") opens.push_back(std::get<bool>(value));
        }
        return opens;
    }
    static UserSave Stored() { return Nimbel::LocalData::Load<UserSave>(SaveName::UserSave); }

    FakeMovies movies;
    std::shared_ptr<PuzzleResult> shown;
    engine::Ref<PuzzleResultPresenter> presenter;
};

}  // namespace puzzle::testing
