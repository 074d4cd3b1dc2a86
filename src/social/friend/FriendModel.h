#pragma once

#include <memory>

#include "app/screen/BaseModel.h"
#include "app/stack/UIDialogResult.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/task/Task.h"
#include "net/ApiName.h"
#include "net/messages/ItemMessages.h"
#include "playerdata/DroppedItemEvent.h"
#include "playerdata/social/FriendManager.h"
#include "store/ItemData.h"

// A visit to a friend's town: the friend shown, the way back home and on through the visit list, and the
// opening of the friend's trunk, free while friends' trunks have free openings left and otherwise through
// the trunk dialog (a second free-style opening, or a paid one for rubies). The server decides whether an
// opening is allowed and charges it; an opening changes the player's records only once it succeeded.
class FriendModel : public BaseModel {
public:
    static constexpr std::int32_t TrunkRubyCost = 5;
    // The owner value of the trunk-opening achievement for a friend's trunk.
    static constexpr std::int32_t FriendTrunkOwner = 2;

    // The friend whose town is shown.
    std::shared_ptr<::FriendData> FriendData;

    // Publishes the friend once.
    void Init() override;
    void BackToHome();
    // Enter the next or previous friend of the visit list; the ends enter the same friend again.
    void GoToNextMap();
    void GoToPreviousMap();
    // A tap on the trunk.
    void OpenTrunk();
    engine::Task<void> RequestOpenTrunk();
    engine::Task<void> RequestOpenTrunkBuy();
    // Applies a successful opening: the reply's item set, the count of openings, the friend's trunk gone,
    // the achievement, the save, and the drop from the trunk.
    void OpenTrunkEvent(const std::shared_ptr<Tarka::Definition::Item>& item, const ItemData& itemData);

    engine::Observable<std::shared_ptr<::FriendData>> OnInit() const { return _onInit.AsObservable(); }
    engine::Observable<DroppedItemEvent> OnOpenTrunk() const { return _onOpenTrunk.AsObservable(); }

private:
    template <class Response>
    engine::Task<void> RequestOpen(Tarka::Network::ApiName api);
    void OnTrunkDialogClosed(UIDialogResult result);

    engine::Subject<std::shared_ptr<::FriendData>> _onInit;
    engine::Subject<DroppedItemEvent> _onOpenTrunk;
};
