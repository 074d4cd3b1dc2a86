#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/screen/BaseModel.h"
#include "engine/core/CancellationToken.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/task/Task.h"
#include "engine/ui/RecycledList.h"
#include "net/ApiName.h"
#include "net/NetworkClient.h"
#include "playerdata/progression/ChallengeCellData.h"
#include "progression/challenge/ChallengeTab.h"

// The challenge window's state: the rows of its three tabs, built from the user's total challenges and
// daily and weekly slots, and the claim of a reached challenge's reward through the server. It is the
// list's data source; its rows are rebuilt only by LoadStatus, so the remaining times it shows stand still
// while the window is open. Its flows end when the model goes.
class ChallengeModel : public BaseModel, public engine::IListDataSource {
public:
    using RequestResult = Tarka::Network::NetworkClient::RequestResult;

    static constexpr float CellHeight = 190;

    ChallengeModel() = default;
    ~ChallengeModel() override;

    // Opens on the Daily tab, then loads the lists without waiting.
    void Init() override;
    // Makes the named tab current (an unknown name: Achievement) and publishes it and whether it has rows.
    void ChangeTab(const std::string& tabName);
    // Uploads the item store's local changes first when it has some (a failed upload leaves the lists as
    // they were), then rebuilds the three lists and redraws the current tab.
    engine::Task<void> LoadStatus();
    // Rebuilds one list; the Event tab has nothing to build.
    void ReloadData(ChallengeTab::TabType type);
    // Claims the row of the current list when it has reached its target; nothing otherwise.
    void ReceiveReward(std::int32_t cellIndex);
    engine::Task<void> AsyncReceiveReward(ChallengeCellData data, std::int32_t index);
    // One claim each: the request with the challenge's id, and on success (or the server's word that it
    // was received already) the challenge marked received and the user save written.
    engine::Task<RequestResult> ReceiveAchievement(std::int32_t challengeId);
    engine::Task<RequestResult> ReceiveDaily(std::int32_t challengeId, std::int32_t challengeIndex);
    engine::Task<RequestResult> ReceiveWeekly(std::int32_t challengeId, std::int32_t challengeIndex);
    // The hint dialog of the row of the current list.
    void DisplayHint(std::int32_t dataIndex);
    // The message that the reward was received already; the lists reload when it closes.
    void ShowAlreadyReceived();

    ChallengeTab::TabType CurrentTab() const { return _currentTab; }
    // The current tab's rows.
    const std::vector<ChallengeCellData>& GetData() const;

    engine::Observable<std::string> OnChangeTab() const { return _onChangeTab.AsObservable(); }
    engine::Observable<bool> OnReloadData() const { return _onReloadData.AsObservable(); }
    // The data index of a claimed row, once its reward display has closed.
    engine::Observable<std::int32_t> OnReceivedReward() const { return _onReceivedReward.AsObservable(); }
    engine::Observable<engine::Unit> OnOpenReward() const { return _onOpenReward.AsObservable(); }

    std::int32_t GetNumberOfCells(engine::RecycledList& list) override;
    float GetCellViewSize(engine::RecycledList& list, std::int32_t dataIndex) override;
    engine::ListCell& GetCellView(engine::RecycledList& list, std::int32_t dataIndex,
                                  std::int32_t cellIndex) override;
    // Binds a cell the list has just made: its receive button claims, the end of its received animation
    // reloads, its hint button opens the hint.
    void CellViewInstantiated(engine::RecycledList& list, engine::ListCell& cell);

private:
    std::vector<ChallengeCellData>& ListOf(ChallengeTab::TabType type);
    template <class Request, class Response>
    engine::Task<RequestResult> Receive(Tarka::Network::ApiName api, std::int32_t challengeId,
                                        ChallengeIntervalType type, std::int32_t challengeIndex);
    // Starts LoadStatus for as long as the model lives.
    void Reload();

    std::vector<ChallengeCellData> _achievementData;
    std::vector<ChallengeCellData> _dailyData;
    std::vector<ChallengeCellData> _weeklyData;
    std::vector<ChallengeCellData> _eventData;
    ChallengeTab::TabType _currentTab = ChallengeTab::TabType::Achievement;
    engine::Subject<std::string> _onChangeTab;
    engine::Subject<bool> _onReloadData;
    engine::Subject<std::int32_t> _onReceivedReward;
    engine::Subject<engine::Unit> _onOpenReward;
    engine::CancellationSource _lifetime;
};
