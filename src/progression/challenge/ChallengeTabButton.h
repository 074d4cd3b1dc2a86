#pragma once

#include <utility>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "progression/challenge/ChallengeTab.h"

// The look of one tab of the challenge window: its normal or its selected base.
class ChallengeTabButton final : public engine::Component {
public:
    struct Parts {
        engine::Ref<engine::Image> normalBase;
        engine::Ref<engine::Image> selectedBase;
        ChallengeTab::TabType tabType = ChallengeTab::TabType::Achievement;
    };

    explicit ChallengeTabButton(Parts parts) : _parts(std::move(parts)) {}

    ChallengeTab::TabType TabType() const { return _parts.tabType; }
    // Shows the selected base and hides the normal one, or the reverse.
    void SetSelected(bool selected) {
        if (engine::Image* image = _parts.selectedBase.Get()) image->GetGameObject().SetActive(selected);
        if (engine::Image* image = _parts.normalBase.Get()) image->GetGameObject().SetActive(!selected);
    }

private:
    Parts _parts;
};
