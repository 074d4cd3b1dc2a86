/*
 * Declares a view that takes its buttons through the constructor, subscribes to them in Awake and
 * passes entry clicks on as typed values, with closing as a stream of its own.
 */
#pragma once

#include <cstdint>

#include "app/screen/BaseView.h"
#include "engine/core/Ref.h"
#include "engine/rx/Observable.h"
#include "engine/rx/Subject.h"
#include "engine/ui/Button.h"

// The support menu's buttons; it forwards their clicks and decides nothing.
class SupportMenuView final : public BaseView {
public:
    // A new entry needs a value here, a button in Parts and a row in the table of Awake.
    enum class SupportMenuType : int32_t {
        News = 0,
        DeviceMigration = 1,
        PrivacyPolicy = 2,
        Help = 3,
        ClearCache = 4,
        Contact = 5,
        RightNotation = 6
    };

    // Any reference may be empty; the view checks each one before using it.
    struct Parts {
        engine::Ref<engine::Button> news;
        engine::Ref<engine::Button> deviceMigration;
        engine::Ref<engine::Button> privacyPolicy;
        engine::Ref<engine::Button> help;
        engine::Ref<engine::Button> clearCache;
        engine::Ref<engine::Button> contact;
        engine::Ref<engine::Button> right;
        engine::Ref<engine::Button> close;
    };

    SupportMenuView() = default;
    explicit SupportMenuView(Parts parts) : _parts(std::move(parts)) {}

    // One value per click of an entry button.
    engine::Observable<SupportMenuType> OnClickMenu() const { return _onClickMenu.AsObservable(); }
    engine::Observable<engine::Unit> OnClickClose() const;

protected:
    void Awake() override;

private:
    Parts _parts;
    // Kept private so that only the view sends; others get the observable side.
    engine::Subject<SupportMenuType> _onClickMenu;
};
