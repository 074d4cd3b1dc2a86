#pragma once

#include "app/screen/ScreenComponent.h"
#include "app/widgets/BadgeType.h"

// A notification dot whose object is shown exactly while the player's notification flag of its type is
// set, from its first frame until it is destroyed. A Manual badge is left to its owner.
class Badge : public ScreenComponent {
public:
    explicit Badge(BadgeType badgeType = BadgeType::Manual) : _badgeType(badgeType) {}

    BadgeType Type() const { return _badgeType; }

protected:
    void Start() override;

private:
    BadgeType _badgeType;
};
