#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/screen/BaseModel.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/task/Task.h"
#include "engine/ui/RecycledList.h"
#include "net/messages/CouponMessages.h"

// The present box's state: the presents the server holds for the player, in its order, and their
// receipt, which the server decides: only the ids its reply names leave the list, and the item state it
// answers is applied and saved, without a reward display. Each load and receipt that succeeds sets the
// home screen's present badge and redraws the list. It is the list's data source.
class CouponModel : public BaseModel, public engine::IListDataSource {
public:
    using Coupons = std::vector<std::shared_ptr<Tarka::Definition::CouponsItem>>;

    static constexpr float CellHeight = 210;

    // Loads the list without waiting.
    void Init() override;
    engine::Task<void> RequestCouponList();
    // The present at the index; an index outside the list sends nothing.
    engine::Task<void> RequestReceiveCoupon(std::int32_t index);
    // Every present of the list, in list order.
    engine::Task<void> RequestReceiveAllCoupons();
    // The history window with the received presents.
    engine::Task<void> RequestHistory();
    void ReceiveCoupon(std::int32_t index);
    // Nothing for an empty list.
    void ReceiveAll();
    void ShowHistory();

    bool IsCouponEmpty() const { return _coupons.empty(); }
    const Coupons& GetCoupons() const { return _coupons; }
    // Whether the list is empty, after each load or receipt that succeeded.
    engine::Observable<bool> OnUpdateData() const { return _onUpdateData.AsObservable(); }

    std::int32_t GetNumberOfCells(engine::RecycledList& list) override;
    float GetCellViewSize(engine::RecycledList& list, std::int32_t dataIndex) override;
    engine::ListCell& GetCellView(engine::RecycledList& list, std::int32_t dataIndex,
                                  std::int32_t cellIndex) override;
    // A new cell's receive button receives its present.
    void CellViewInstantiated(engine::RecycledList& list, engine::ListCell& cell);

private:
    engine::Task<void> Receive(std::vector<std::string> ids);
    // The home screen's badge: on while presents wait.
    void UpdateBadge();
    template <class T>
    void Start(engine::Task<T> task) {
        engine::Run(std::move(task), LifetimeToken());
    }

    Coupons _coupons;
    engine::Subject<bool> _onUpdateData;
};
