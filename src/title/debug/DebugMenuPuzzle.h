#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RecycledList.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "masterdata/SpotMaster.h"
#include "masterdata/SpotStageMaster.h"
#include "playerdata/puzzle/PuzzleModeType.h"

// The debug menu's puzzle page: any level file of any spot, started in any of the three modes, with the
// stage's targets and clock or with every target and 600 s.
class DebugMenuPuzzle final : public engine::Component, public engine::IListDataSource {
public:
    // One level file of a spot, with the first stage that lists it.
    class PuzzleTestLevel {
    public:
        std::int32_t BackGroundId = 0;
        std::int32_t LevelId = 0;
        std::shared_ptr<const SpotStageMaster> StageMaster;
    };

    // One spot with its level files, each once, in the order the stages list them.
    class PuzzleTestData {
    public:
        explicit PuzzleTestData(std::shared_ptr<const SpotMaster> spot);

        std::string Title;
        const std::vector<PuzzleTestLevel>& Levels() const { return _levels; }

    private:
        std::shared_ptr<const SpotMaster> _spotMaster;
        std::vector<PuzzleTestLevel> _levels;
    };

    struct Parts {
        engine::Ref<engine::Button> startPuzzle;
        engine::Ref<engine::Button> startPuzzleSilhouette;
        engine::Ref<engine::Button> startPuzzleDark;
        engine::Ref<engine::Toggle> puzzleAllTarget;
        engine::Ref<engine::Text> levelInfo;
        engine::Ref<engine::RecycledList> scroller;
        engine::Ref<engine::GameObject> grid;
        // Templates: a level button (a DebugPuzzleGridButton) and a spot row (a DebugPuzzleSpotCell).
        std::string gridButton;
        std::string cellPrefab;
    };

    static constexpr std::int32_t AllTargetCount = 99;
    static constexpr std::int32_t AllTargetLimitTime = 600;
    static constexpr float CellSize = 120;

    // The last chosen spot row and the toggle's last state, kept for the run of the app.
    static std::int32_t selectedSpotIndex;
    static bool allTarget;

    explicit DebugMenuPuzzle(Parts parts) : _parts(std::move(parts)) {}

    void SelectSpot(std::int32_t dataIndex);
    void SelectLevel(const PuzzleTestLevel& level);
    // Nothing until a level is chosen.
    void StartPuzzle(PuzzleModeType modeType);
    engine::Observable<engine::Unit> OnStartPuzzle() const { return _onStartPuzzle.AsObservable(); }

    const std::vector<PuzzleTestData>& TestData() const { return _testData; }
    const std::optional<PuzzleTestLevel>& Level() const { return _level; }

    std::int32_t GetNumberOfCells(engine::RecycledList& scroller) override;
    float GetCellViewSize(engine::RecycledList& scroller, std::int32_t dataIndex) override;
    engine::ListCell& GetCellView(engine::RecycledList& scroller, std::int32_t dataIndex,
                                  std::int32_t cellIndex) override;

protected:
    void Awake() override;
    void Start() override;

private:
    Parts _parts;
    engine::Subject<engine::Unit> _onStartPuzzle;
    std::vector<PuzzleTestData> _testData;
    std::optional<PuzzleTestLevel> _level;
};
