/*
 * Drives a scripted walk through the challenge window. Init opens the daily tab and waits for the
 * player to pick the achievement tab; that choice brings two messages and puts a guide on the
 * first cell's hint. Opening that hint, or having no achievement at all, leads to the closing
 * message, and only after it does Close take effect. The progress value decides which input counts
 * at each step, and the same object feeds the recycled list with the cells of the current tab.
 */
#include "tutorial/screens/TutorialChallengeModel.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "app/stack/GlobalCanvas.h"
#include "app/text/Word.h"
#include "engine/task/Task.h"
#include "masterdata/MasterData.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"
#include "playerdata/progression/ChallengeDailySave.h"
#include "playerdata/progression/ChallengeSave.h"
#include "progression/challenge/ChallengeCell.h"
#include "progression/challenge/ChallengeHintDialog.h"

using Nimbel::UI::GlobalCanvas;
using TabType = ChallengeTab::TabType;

namespace {

// A one-button message from the key's title and body, with the button's text.
void ShowGuideMessage(const std::string& key, const std::string& okKey,
                      GlobalCanvas::DialogCallback onClosed) {
    GlobalCanvas::ShowMessage(Word::GetDialogText(key, okKey, ""), std::move(onClosed),
                              GlobalCanvas::PopupType::Small);
}

}  // namespace

void TutorialChallengeModel::Init() {
    _progress = TutorialProgress::GuideTab;
    // Both lists are filled before Change, because its reload signal reports whether the shown tab
    // has data.
    ReloadData(TabType::Achievement);
    ReloadData(TabType::Daily);
    Change(std::string(ChallengeTab::TabNameDaily));
    _onInitTutorial.OnNext(engine::Unit{});
}

void TutorialChallengeModel::ReloadData(TabType type) {
    const UserSave& user = *UserManager::Instance().User;
    switch (type) {
        case TabType::Achievement:
            _achievementData.clear();
            for (const auto& row : user.Challenge->GetAvailableChallenges())
                _achievementData.emplace_back(*row);
            break;
        case TabType::Daily: {
            _dailyData.clear();
            const auto& table = Tarka::Setting::MasterData::Instance().Master().Challenge;
            for (const ChallengeDailyProgress& slot : user.ChallengeDaily->DailyProgresses()) {
                const auto row = table ? table->ByID(slot.SourceId()) : nullptr;
                // A slot whose challenge is not in the master table cannot be shown, and a
                // completed one is left out, so the list can be shorter than the slots or empty.
                if (!row || slot.Completed()) continue;
                _dailyData.emplace_back(*row, slot);
            }
            // Stable, so challenges with the same Order keep the order of their slots.
            std::ranges::stable_sort(_dailyData, [](const ChallengeCellData& a, const ChallengeCellData& b) {
                return a.Order < b.Order;
            });
            break;
        }
        default:
            break;
    }
}

void TutorialChallengeModel::Change(const std::string& tabName) {
    // Set before the signals, since GetData picks its list by this tab both for the flag below and
    // for a list that reloads in response.
    _currentTab = ChallengeTab::NameToTabType(tabName);
    _onChangeSelected.OnNext(_currentTab);
    _onChangeTab.OnNext(tabName);
    _onReloadData.OnNext(!GetData().empty());
}

void TutorialChallengeModel::ChangeTab(const std::string& tabName) {
    // The one switch allowed is from the opening tab to the achievements, and only once: the
    // progress moves on below, so a second click is ignored.
    if (_progress != TutorialProgress::GuideTab || tabName != ChallengeTab::TabNameAchievement) return;
    // Must come before Change: cells built during the reload read it to decide whether to show the
    // guide.
    _progress = TutorialProgress::ShowHint;
    Change(tabName);
    _onHideGuide.OnNext(engine::Unit{});
    ShowGuideMessage("tutorial_challenge_1", "ui_ok", WhileAlive([this](UIDialogResult) {
                         ShowGuideMessage("tutorial_challenge_2", "ui_next",
                                          WhileAlive([this](UIDialogResult) {
                                              // Without a total challenge there is no hint to point at: the
                                              // walk goes on to its end, so the window can still close.
                                              if (_achievementData.empty()) ShowCloseMessage();
                                          }));
                     }));
}

void TutorialChallengeModel::DisplayHint(std::int32_t dataIndex) {
    // Hints on other cells, on the daily tab or at another step are ignored, so the walk cannot be
    // taken out of order.
    if (dataIndex != 0 || _currentTab != TabType::Achievement || _progress != TutorialProgress::ShowHint ||
        _achievementData.empty())
        return;
    engine::Run(ShowHint(_achievementData.front()), LifetimeToken());
}

// Takes the data by value, so the coroutine keeps its own copy while the dialog is open, even if
// the list is reloaded meanwhile.
engine::Task<void> TutorialChallengeModel::ShowHint(ChallengeCellData data) {
    co_await ChallengeHintDialog::ShowAsync(std::move(data), true);
    ShowCloseMessage();
}

void TutorialChallengeModel::ShowCloseMessage() {
    ShowGuideMessage("tutorial_challenge_3", "ui_ok", WhileAlive([this](UIDialogResult) { EndAtClose(); }));
}

void TutorialChallengeModel::EndAtClose() {
    // Set before the signal, so that a Close called in response is already accepted.
    _progress = TutorialProgress::Close;
    _onGuideClose.OnNext(engine::Unit{});
}

void TutorialChallengeModel::Close() {
    if (_progress == TutorialProgress::Close) _onClose.OnNext(engine::Unit{});
}

const std::vector<ChallengeCellData>& TutorialChallengeModel::GetData() const {
    // Lets the function return a reference for a tab without a list; being static, it outlives the
    // call.
    static const std::vector<ChallengeCellData> none;
    switch (_currentTab) {
        case TabType::Achievement:
            return _achievementData;
        case TabType::Daily:
            return _dailyData;
        default:
            return none;
    }
}

std::int32_t TutorialChallengeModel::GetNumberOfCells(engine::RecycledList&) {
    return static_cast<std::int32_t>(GetData().size());
}

float TutorialChallengeModel::GetCellViewSize(engine::RecycledList&, std::int32_t) {
    return CellHeight;
}

engine::ListCell& TutorialChallengeModel::GetCellView(engine::RecycledList& list, std::int32_t dataIndex,
                                                      std::int32_t) {
    engine::ListCell& view = list.GetCellView(GlobalCanvas::Prefabs().ChallengeCellPrefab);
    auto* cell = dynamic_cast<ChallengeCell*>(&view);
    if (!cell) throw std::logic_error("the challenge cell template carries no ChallengeCell");
    cell->SetData(GetData().at(static_cast<std::size_t>(dataIndex)));
    // Called with false for the other cells too, because a reused view could still show the guide
    // from an earlier row.
    cell->ShowGuide(_progress == TutorialProgress::ShowHint && dataIndex == 0);
    return view;
}

void TutorialChallengeModel::CellViewInstantiated(engine::RecycledList&, engine::ListCell& view) {
    auto* cell = dynamic_cast<ChallengeCell*>(&view);
    if (!cell) return;
    // Subscribed when the view is created, not in GetCellView, which runs again for each row a
    // view is reused for and would add a subscription every time.
    SubscribeCell(*cell, cell->OnClickHint(), [this](std::int32_t index) { DisplayHint(index); });
}
