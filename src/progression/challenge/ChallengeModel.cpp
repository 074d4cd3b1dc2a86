/*
 * Keeps the rows of the challenge tabs, feeds the current tab to the recycled list and claims
 * rewards from the server. LoadStatus rebuilds the rows from the player's save and announces the
 * tab again. A press in a cell leads through ReceiveReward to a request, whose outcome is written
 * to the save before the reward is shown; the cell's finished animation then reloads the rows.
 * Work that waits holds the token of _lifetime, so that it can tell after the wait whether the
 * model still exists.
 */
#include "progression/challenge/ChallengeModel.h"

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <utility>

#include "app/dialogs/ConnectingScope.h"
#include "app/stack/GlobalCanvas.h"
#include "app/text/TextManager.h"
#include "masterdata/MasterData.h"
#include "net/messages/ChallengeMessages.h"
#include "playerdata/ManagedItem.h"
#include "playerdata/UserManager.h"
#include "playerdata/UserSave.h"
#include "playerdata/progression/ChallengeDailySave.h"
#include "playerdata/progression/ChallengeSave.h"
#include "progression/challenge/ChallengeCell.h"
#include "progression/challenge/ChallengeHintDialog.h"
#include "progression/challenge/ChallengeReward.h"

using Tarka::Network::ApiErrorCode;
using Tarka::Network::ApiName;
using Tarka::Network::NetworkClient;
using TabType = ChallengeTab::TabType;

namespace {

// Highest first; rows of equal order keep the order they were built in.
void SortByOrder(std::vector<ChallengeCellData>& rows) {
    std::ranges::stable_sort(
        rows, [](const ChallengeCellData& a, const ChallengeCellData& b) { return a.Order > b.Order; });
}

}  // namespace

ChallengeModel::~ChallengeModel() {
    // Callbacks and tasks that captured this check the token before touching it, so it must be
    // cancelled before the members go.
    _lifetime.Cancel();
}

// The daily tab is announced at once, on a new model with no rows yet; the load that follows
// announces it again with its rows.
void ChallengeModel::Init() {
    ChangeTab(std::string(ChallengeTab::TabNameDaily));
    Reload();
}

void ChallengeModel::ChangeTab(const std::string& tabName) {
    // Set before the events go out, because GetData, and with it the list's callbacks, reads the
    // current tab. The flag sent with _onReloadData is false for an empty tab.
    _currentTab = ChallengeTab::NameToTabType(tabName);
    _onChangeTab.OnNext(tabName);
    _onReloadData.OnNext(!GetData().empty());
}

engine::Task<void> ChallengeModel::LoadStatus() {
    const engine::CancellationToken token = _lifetime.Token();
    ManagedItem& items = *UserManager::Instance().User->ManagedItem;
    // Changed items are uploaded before the rows are rebuilt. If the upload fails the old rows
    // stay and no event is sent; with nothing modified there is no wait at all.
    if (items.Modified && !co_await items.UploadSync(token)) co_return;
    // The model may have gone during the upload, and everything below uses its members.
    token.ThrowIfCancellationRequested();
    ReloadData(TabType::Achievement);
    ReloadData(TabType::Daily);
    ReloadData(TabType::Weekly);
    // The current tab is read only now, so a tab chosen during the upload stays selected.
    ChangeTab(ChallengeTab::TabTypeToName(_currentTab));
}

void ChallengeModel::ReloadData(TabType type) {
    const UserSave& user = *UserManager::Instance().User;
    const auto& table = Tarka::Setting::MasterData::Instance().Master().Challenge;
    switch (type) {
        case TabType::Achievement: {
            _achievementData.clear();
            for (const auto& row : user.Challenge->GetAvailableChallenges())
                _achievementData.emplace_back(*row);
            SortByOrder(_achievementData);
            break;
        }
        case TabType::Daily:
        case TabType::Weekly: {
            std::vector<ChallengeCellData>& rows = ListOf(type);
            rows.clear();
            const ChallengeDailySave& sets = *user.ChallengeDaily;
            for (const ChallengeDailyProgress& slot :
                 type == TabType::Daily ? sets.DailyProgresses() : sets.WeeklyProgresses()) {
                const auto row = table ? table->ByID(slot.SourceId()) : nullptr;
                // A slot without its master row, or already completed, gets no row. With slots 0,
                // 1 and 2 and slot 1 completed, two rows remain, so a row's position is not its
                // slot's place. Receiving therefore uses the row's DataIndex, not the cell index.
                if (!row || slot.Completed()) continue;
                rows.emplace_back(*row, slot);
            }
            SortByOrder(rows);
            break;
        }
        default:
            break;
    }
}

void ChallengeModel::ReceiveReward(std::int32_t cellIndex) {
    const std::vector<ChallengeCellData>& rows = GetData();
    // The index comes from a cell and is checked against the tab current now, which may have fewer
    // rows than when the cell was filled.
    if (cellIndex < 0 || static_cast<std::size_t>(cellIndex) >= rows.size()) return;
    const ChallengeCellData& row = rows[static_cast<std::size_t>(cellIndex)];
    if (row.IsClear()) AsyncReceiveReward(row, cellIndex).Forget();
}

// The row is taken by value: a reload during the request clears the list it came from. The index
// is kept only to tell subscribers which cell was pressed.
engine::Task<void> ChallengeModel::AsyncReceiveReward(ChallengeCellData data, std::int32_t index) {
    const engine::CancellationToken token = _lifetime.Token();
    RequestResult result = RequestResult::Cancel;
    // The tab is read before the first wait, so switching tabs while the request runs does not
    // change which one is sent.
    switch (_currentTab) {
        case TabType::Achievement:
            result = co_await ReceiveAchievement(data.DataId);
            break;
        case TabType::Daily:
            result = co_await ReceiveDaily(data.DataId, data.DataIndex);
            break;
        case TabType::Weekly:
            result = co_await ReceiveWeekly(data.DataId, data.DataIndex);
            break;
        default:
            co_return;
    }
    // An already completed challenge also ends here, as it arrives as ServerError: Receive has
    // marked it and shown the message, and no reward is displayed.
    if (result != RequestResult::Success || token.IsCancellationRequested()) co_return;

    UserManager& manager = UserManager::Instance();
    // The notifications are computed from the save, so they follow the request that marked the
    // challenge there.
    manager.UpdateAchievementStatus();
    manager.Notification->UpdateChallengeNotification(*manager.User->Challenge,
                                                      *manager.User->ChallengeDaily);
    manager.UpdateQuestNotification();
    // The callback may run after the model is gone. Its own copy of the token lets it find that
    // out without touching this.
    ChallengeReward::ShowItem(data.Reward, [this, token, index] {
        if (!token.IsCancellationRequested()) _onReceivedReward.OnNext(index);
    });
    _onOpenReward.OnNext(engine::Unit{});
}

engine::Task<ChallengeModel::RequestResult> ChallengeModel::ReceiveAchievement(std::int32_t challengeId) {
    // The index 0 is a filler: a total challenge is marked by its id alone.
    return Receive<Tarka::Request::ChallengeReceiveTotal, Tarka::Response::ChallengeReceiveTotal>(
        ApiName::ChallengeReceiveTotal, challengeId, ChallengeIntervalType::Total, 0);
}

engine::Task<ChallengeModel::RequestResult> ChallengeModel::ReceiveDaily(std::int32_t challengeId,
                                                                         std::int32_t challengeIndex) {
    return Receive<Tarka::Request::ChallengeReceiveDaily, Tarka::Response::ChallengeReceiveDaily>(
        ApiName::ChallengeReceiveDaily, challengeId, ChallengeIntervalType::Daily, challengeIndex);
}

engine::Task<ChallengeModel::RequestResult> ChallengeModel::ReceiveWeekly(std::int32_t challengeId,
                                                                          std::int32_t challengeIndex) {
    return Receive<Tarka::Request::ChallengeReceiveWeekly, Tarka::Response::ChallengeReceiveWeekly>(
        ApiName::ChallengeReceiveWeekly, challengeId, ChallengeIntervalType::Weekly, challengeIndex);
}

// Sends the claim and brings the save in line with the server's answer. Nothing is marked before
// the answer, so a cancelled or failed request leaves the challenge as it was. The caller gets the
// plain result and decides whether to show the reward.
template <class Request, class Response>
engine::Task<ChallengeModel::RequestResult> ChallengeModel::Receive(ApiName api, std::int32_t challengeId,
                                                                    ChallengeIntervalType type,
                                                                    std::int32_t challengeIndex) {
    const engine::CancellationToken token = _lifetime.Token();
    auto request = std::make_shared<Request>();
    request->challenge_id = challengeId;
    // The client must live until the end of the function, since the reply and the error code are
    // read from it after the wait.
    const std::unique_ptr<NetworkClient> client = NetworkClient::CreatePost(api, request);
    RequestResult result = RequestResult::Cancel;
    {
        // The block ends the connecting display before the answer is handled, so it does not
        // overlap the already-received message.
        Nimbel::UI::ConnectingScope scope;
        result = co_await client->Send(token);
    }

    UserSave& user = *UserManager::Instance().User;
    // A total challenge by its id, a slot by its place in its set: the server knows neither the slot nor
    // the set, only the challenge.
    const auto markReceived = [&] {
        if (type == ChallengeIntervalType::Total)
            user.Challenge->SetReceiveReward(challengeId);
        else
            user.ChallengeDaily->SetCompleteChallengeDaily(type, challengeIndex);
    };
    switch (result) {
        case RequestResult::Success: {
            const auto reply = client->DeserializeResponse<Response>();
            // Marked even when the reply is null, since the request itself succeeded; the items
            // then get nullptr. The save comes after both changes, so one write holds them
            // together.
            markReceived();
            user.ManagedItem->UpdateFromResponse(reply ? reply->item : nullptr);
            (void)user.Save();
            break;
        }
        case RequestResult::ServerError:
            // Only this error means that the server already counts the challenge as received, so
            // the save catches up with it. Other server errors leave without marking or saving.
            if (client->ErrorCode() != ApiErrorCode::ChallengeAlreadyCompleted) break;
            markReceived();
            ShowAlreadyReceived();
            (void)user.Save();
            break;
        default:
            (void)user.Save();
            break;
    }
    co_return result;
}

void ChallengeModel::DisplayHint(std::int32_t dataIndex) {
    const std::vector<ChallengeCellData>& rows = GetData();
    if (dataIndex < 0 || static_cast<std::size_t>(dataIndex) >= rows.size()) return;
    // Nothing waits on its answer: the dialog leaves by itself and changes nothing.
    ChallengeHintDialog::ShowAsync(rows[static_cast<std::size_t>(dataIndex)]).Forget();
}

void ChallengeModel::ShowAlreadyReceived() {
    const engine::CancellationToken token = _lifetime.Token();
    Nimbel::UI::GlobalCanvas::ShowMessage(
        "", TextManager::Get("ui_challenge_already_received"),
        [this, token](UIDialogResult) {
            // Either answer to the message reloads. A daily or weekly slot that was just marked
            // completed then drops out of the list.
            if (!token.IsCancellationRequested()) Reload();
        },
        Nimbel::UI::GlobalCanvas::PopupType::Small);
}

const std::vector<ChallengeCellData>& ChallengeModel::GetData() const {
    // The cast only lets both accessors share ListOf, which picks a list and changes nothing. The
    // reference is to the live list, so its rows must not be held across a reload.
    return const_cast<ChallengeModel*>(this)->ListOf(_currentTab);
}

std::vector<ChallengeCellData>& ChallengeModel::ListOf(TabType type) {
    switch (type) {
        case TabType::Achievement:
            return _achievementData;
        case TabType::Daily:
            return _dailyData;
        case TabType::Weekly:
            return _weeklyData;
        default:
            // Tabs outside the three above share this list, so GetData has something to return for
            // any tab.
            return _eventData;
    }
}

void ChallengeModel::Reload() {
    // Nobody awaits the load; its result reaches the screen through the events of ChangeTab.
    LoadStatus().Forget();
}

std::int32_t ChallengeModel::GetNumberOfCells(engine::RecycledList&) {
    return static_cast<std::int32_t>(GetData().size());
}

float ChallengeModel::GetCellViewSize(engine::RecycledList&, std::int32_t) {
    return CellHeight;
}

engine::ListCell& ChallengeModel::GetCellView(engine::RecycledList& list, std::int32_t dataIndex,
                                              std::int32_t) {
    engine::ListCell& view = list.GetCellView(Nimbel::UI::GlobalCanvas::Prefabs().ChallengeCellPrefab);
    auto* cell = dynamic_cast<ChallengeCell*>(&view);
    // A wrong template stops here with a clear error instead of showing unfilled rows.
    if (!cell) throw std::logic_error("the challenge cell template carries no ChallengeCell");
    // The checked access throws if the list asks for a row that a reload has removed.
    cell->SetData(GetData().at(static_cast<std::size_t>(dataIndex)));
    return view;
}

void ChallengeModel::CellViewInstantiated(engine::RecycledList&, engine::ListCell& view) {
    auto* cell = dynamic_cast<ChallengeCell*>(&view);
    if (!cell) return;
    // Subscribed when a cell is created, not in GetCellView, which runs each time a row is shown:
    // there the subscriptions would pile up and one press would send several requests. Tied to
    // both tokens, each ends with the cell or the model, whichever goes first.
    const engine::CancellationToken cellGone = cell->DestroyCancellationToken();
    const engine::CancellationToken modelGone = _lifetime.Token();
    cell->OnClickReceive()
        .Subscribe([this](std::int32_t index) { ReceiveReward(index); })
        .AddTo(cellGone)
        .AddTo(modelGone);
    cell->OnReceiveReward().Subscribe([this] { Reload(); }).AddTo(cellGone).AddTo(modelGone);
    cell->OnClickHint()
        .Subscribe([this](std::int32_t index) { DisplayHint(index); })
        .AddTo(cellGone)
        .AddTo(modelGone);
}
