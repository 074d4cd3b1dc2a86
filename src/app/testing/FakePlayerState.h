/*
 * Holds plain values that a test sets and the UI reads through the player state service, with one
 * reactive flag per badge type.
 */
#pragma once

#include <map>

#include "app/UIServices.h"
#include "app/widgets/BadgeType.h"
#include "engine/rx/ReactiveProperty.h"
#include "store/SettingSave.h"

namespace Nimbel::UI::testing {

// A player's save as the UI kit sees it, set by the test; filling UIServices::PlayerState while it
// lives.
class FakePlayerState : public IPlayerState {
public:
    FakePlayerState() { UIServices::PlayerState.Set(*this); }
    ~FakePlayerState() override { UIServices::PlayerState.Reset(*this); }

    bool userExists = true;
    bool tutorialFinished = true;
    SettingSave settings;
    int settingsReads = 0;

    bool IsUserExist() const override { return userExists; }
    bool IsTutorialFinished() const override { return tutorialFinished; }
    SettingSave& Settings() override {
        // Counts each access, so a test can tell whether the settings were asked for.
        ++settingsReads;
        return settings;
    }
    engine::Observable<bool> NotificationFlag(BadgeType type) override {
        // Manual badges get an empty observable and no entry in the map.
        if (type == BadgeType::Manual) return {};
        return Flag(type).AsObservable();
    }
    // The first use creates the flag; later calls return the same one, so test and observer share
    // it.
    engine::ReactiveProperty<bool>& Flag(BadgeType type) { return _flags[type]; }

private:
    std::map<BadgeType, engine::ReactiveProperty<bool>> _flags;
};

}  // namespace Nimbel::UI::testing
