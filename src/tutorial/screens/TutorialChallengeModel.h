#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/task/Task.h"
#include "engine/ui/RecycledList.h"
#include "playerdata/progression/ChallengeCellData.h"
#include "progression/challenge/ChallengeTab.h"
#include "progression/challenge/ITutorialChallengeModel.h"

// The challenge window in a tutorial step: it opens on the Daily tab with an arrow at the Achievement
// tab; that tab, then the first total challenge's hint, then the close button are the only things that
// answer, each explained by a message. Nothing is claimed or saved.
class TutorialChallengeModel final : public ITutorialChallengeModel {
public:
    enum class TutorialProgress : std::int32_t {
        GuideTab = 0,
        ShowHint = 1,
        Close = 2,
    };

    static constexpr float CellHeight = 190;

    void Init() override;
    // Only the Achievement tab, and only while the arrow points at it.
    void ChangeTab(const std::string& tabName) override;
    // Only the first row's hint on the Achievement tab, once that tab is shown.
    void DisplayHint(std::int32_t dataIndex);
    // Only at the end of the walk.
    void Close() override;
    // Makes the named tab current and publishes it and whether it has rows.
    void Change(const std::string& tabName);
    // Rebuilds the Achievement or the Daily list; other tabs have none here.
    void ReloadData(ChallengeTab::TabType type);
    // The current tab's rows.
    const std::vector<ChallengeCellData>& GetData() const;

    TutorialProgress Progress() const { return _progress; }
    ChallengeTab::TabType CurrentTab() const { return _currentTab; }

    engine::Observable<engine::Unit> OnInitTutorial() const override {
        return _onInitTutorial.AsObservable();
    }
    engine::Observable<engine::Unit> OnHideGuide() const override { return _onHideGuide.AsObservable(); }
    engine::Observable<engine::Unit> OnGuideClose() const override { return _onGuideClose.AsObservable(); }
    engine::Observable<engine::Unit> OnClose() const override { return _onClose.AsObservable(); }
    engine::Observable<std::string> OnChangeTab() const override { return _onChangeTab.AsObservable(); }
    engine::Observable<ChallengeTab::TabType> OnChangeSelected() const {
        return _onChangeSelected.AsObservable();
    }
    engine::Observable<bool> OnReloadData() const override { return _onReloadData.AsObservable(); }

    std::int32_t GetNumberOfCells(engine::RecycledList& list) override;
    float GetCellViewSize(engine::RecycledList& list, std::int32_t dataIndex) override;
    engine::ListCell& GetCellView(engine::RecycledList& list, std::int32_t dataIndex,
                                  std::int32_t cellIndex) override;
    // Binds the cell's hint button to DisplayHint.
    void CellViewInstantiated(engine::RecycledList& list, engine::ListCell& cell) override;

private:
    // The first row's hint with the arrow at its close, then the last message; then the close button.
    engine::Task<void> ShowHint(ChallengeCellData data);
    // The last message; once it has closed, the arrow points at the close button.
    void ShowCloseMessage();
    void EndAtClose();

    TutorialProgress _progress = TutorialProgress::GuideTab;
    std::vector<ChallengeCellData> _achievementData;
    std::vector<ChallengeCellData> _dailyData;
    ChallengeTab::TabType _currentTab = ChallengeTab::TabType::Achievement;
    engine::Subject<engine::Unit> _onInitTutorial;
    engine::Subject<engine::Unit> _onHideGuide;
    engine::Subject<engine::Unit> _onGuideClose;
    engine::Subject<engine::Unit> _onClose;
    engine::Subject<std::string> _onChangeTab;
    engine::Subject<ChallengeTab::TabType> _onChangeSelected;
    engine::Subject<bool> _onReloadData;
};
