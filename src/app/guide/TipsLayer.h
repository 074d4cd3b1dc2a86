#pragma once

#include <functional>
#include <string>

#include "app/stack/TouchBlocker.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/core/Vector3.h"
#include "engine/ui/Text.h"

// A tip bubble that pops open with a text looked up by key and closes on a tap on the blocker behind it.
// While it closes, taps and new tips are ignored.
class TipsLayer final : public engine::Component {
public:
    struct Parts {
        engine::Ref<Nimbel::UI::TouchBlocker> blocker;
        // The bubble, scaled 0 while closed and 1 while open.
        engine::Ref<engine::Transform> tips;
        engine::Ref<engine::Text> body;
    };

    TipsLayer() = default;
    explicit TipsLayer(Parts parts) : _blocker(parts.blocker), _tips(parts.tips), _body(parts.body) {}

    void ShowTips(const std::string& key);
    // The bubble keeps its place; the position is not used.
    void ShowTips(const std::string& key, engine::Vector2 position);
    void Hide();
    bool IsPlaying() const { return _isPlaying; }

protected:
    void Awake() override;

private:
    void ScaleTo(float scale, std::function<void()> onComplete);

    engine::Ref<Nimbel::UI::TouchBlocker> _blocker;
    engine::Ref<engine::Transform> _tips;
    engine::Ref<engine::Text> _body;
    bool _isPlaying = false;
};
